// Plays the game as a person would, for tests and scripts: taps and drags through real hit testing,
// the back key, key presses, typing, and the virtual clock; reads texts, visibility, sounds and animation records.
// Every action that sends input runs one frame (1/60 s) so the input is handled.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/key.h"
#include "engine/hosts/headless/headless_host.h"

namespace engine {

class TestDriver {
public:
    explicit TestDriver(HeadlessHost& host) : host_(host) {}

    HeadlessHost& host() { return host_; }
    World& world() { return host_.world(); }

    // Builds the scene and runs its first frame.
    bool Start(const std::string& scene);
    void Advance(double seconds) { host_.Advance(seconds); }
    void Step() { host_.Step(); }
    double Now() const { return const_cast<HeadlessHost&>(host_).world().time().time(); }

    // Taps the centre of a shown element: down and up in one frame. False (see lastError) when the
    // element is missing or not shown. What the tap hits is decided by hit testing, so a covered
    // element's cover gets it.
    bool Tap(const std::string& pathOrName);
    // Runs frames until the element takes presses again (see InputSystem's burst rule), as a person
    // who looks before tapping. False (see lastError) when it is missing or still held back after 1 s.
    bool StepUntilTakesPresses(const std::string& pathOrName);
    // Taps a point in canvas units.
    void TapAt(Vec2 point);
    // Taps the topmost shown element whose text (markup removed) equals `text`.
    bool TapText(const std::string& text);
    // Presses on the element's centre, moves by (dx, dy) canvas units over `steps` frames, releases.
    bool Drag(const std::string& pathOrName, float dx, float dy, int steps = 4);
    void DragAt(Vec2 from, Vec2 to, int steps = 4);
    // Turns the mouse wheel over the element's centre by `notches` (> 0 away from the user).
    bool Wheel(const std::string& pathOrName, float notches);
    void Back();
    // Presses and releases a key, in one frame: a name of KeyEvent ("enter", "tab", "left", "1",
    // "a"), "shift+" before one for Shift held, or "escape" / "back" for the back key. False (see
    // lastError) for a name the keyboard has no key for.
    bool Key(const std::string& name);
    // Types `text` one character a frame, as its keys would: an upper-case letter with Shift, a
    // space as "space", a line break as "enter".
    void Type(const std::string& text);
    // The event a key name stands for (see Key); none for an unknown name.
    static std::optional<KeyEvent> KeyNamed(const std::string& name);

    // Nullptr when there is no such element.
    Element* Find(const std::string& pathOrName) const { return host_.world().Find(pathOrName); }
    // The element's text (its own Text, or the first shown one below it), markup removed; none when
    // it has no text.
    std::optional<std::string> TextOf(const std::string& pathOrName) const;
    bool IsVisible(const std::string& pathOrName) const;
    // The centre of the element in canvas units.
    std::optional<Vec2> CenterOf(const std::string& pathOrName) const;
    // The topmost shown element showing `text`, or nullptr.
    Element* FindByText(const std::string& text) const;
    // The shown tree, one element a line, with texts.
    std::string Dump() const;

    const std::vector<SoundRecord>& Sounds() const { return host_.audio().records(); }
    // Names of the clips played, in order.
    std::vector<std::string> SoundNames() const;
    // Animation states played explicitly (not the automatic returns to entry states).
    std::vector<AnimationPlayRecord> Animations() const;
    const std::string& lastError() const { return error_; }

private:
    HeadlessHost& host_;
    std::string error_;
};

}  // namespace engine
