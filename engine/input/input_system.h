// The one pointer, the back key, the keyboard and the multi-touch switch. Hosts queue raw events in
// canvas units; the frame loop hit-tests each one on its own, in order, and sends it to the nearest
// handler. Keys go to the topmost handler that takes them, else move the focus over the buttons.
// It does not read devices: hosts do that.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/world_system.h"
#include "engine/ui/key.h"
#include "engine/ui/pointer.h"

namespace engine {

class World;
class Element;
class Component;

class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World& world) : world_(world) {}

    // Host side: queue events for the next frame, positions in canvas units. `age` is how long ago
    // the event happened, in seconds of the real clock (Time::realTime), for events the host
    // hands over late.
    void QueuePointerDown(Vec2 position, double age = 0);
    void QueuePointerMove(Vec2 position, double age = 0);
    void QueuePointerUp(Vec2 position, double age = 0);
    void QueueBack();
    // A wheel turn over `position`, in notches (y > 0 away from the user), whether or not a
    // button is held.
    void QueueScroll(Vec2 position, Vec2 notches);
    // A key went down or up. A down while the same key is held (auto-repeat) is dropped.
    void QueueKeyDown(KeyEvent key, double age = 0);
    void QueueKeyUp(const std::string& key);
    bool HasQueuedEvents() const { return !queue_.empty(); }

    // Game side: the back key (Escape, Android back) went down this frame.
    bool GetBackKeyDown() const { return backDown_; }
    // A modal layer above every scene (a full-screen advertisement) takes the back key before any
    // component sees it: when this returns true, GetBackKeyDown stays false for that press.
    std::function<bool()> backKeyCapture;
    // With multi-touch off, hosts pass only the first finger on.
    bool multiTouchEnabled = true;
    bool pointerDown() const { return pressed_; }
    // A press whose pointer strays further than this from where it went down, in points of the
    // screen (the usual touch slop), is no press: what it went down on does not click, and a drag
    // handler (a list) takes the pointer from there.
    static constexpr float kPressSlopPoints = 10;
    // Hosts: how many canvas units one point of the screen spans, where the canvas is scaled to
    // fit it. 1 until a host says otherwise.
    void SetCanvasUnitsPerPoint(float units);
    // The press slop in canvas units.
    float pressSlop() const { return kPressSlopPoints * canvasUnitsPerPoint_; }

    // The topmost raycast target under `position` (canvas units) in the drawn layers, or nullptr.
    Element* HitTest(Vec2 position) const;

    // Presses `target` as a tap on it would, through hit testing and every press rule (on its centre,
    // or a point of it that nothing covers): false, and nothing happens, when it is not shown, it is
    // wholly covered, or the pointer is held down. A target a scroll view has scrolled away is
    // scrolled into view first. Key handlers press their buttons through this.
    bool Press(Element* target);
    // Press for a button that is in play while it pops in: its own scale counts as full (where it
    // will stand) and its pop-in starts no burst, so a key reaches it from the start; covers still
    // hold it back.
    bool PressAppearing(Element* target);
    // Whether a tap could reach `e` now: shown, and some point of it under nothing else.
    bool Reachable(Element* e) const;
    // The keyboard focus: a shown button that takes a tap, moved by Tab and the arrow keys and
    // pressed by Enter or Space. It is visible only from a focus key until the next pointer down;
    // when what it is on is covered, hidden or gone, it goes onto the screen that took its place.
    Element* focused() const { return focusVisible_ ? focused_ : nullptr; }
    // Whether Enter presses `e` when no focus is shown (the main button of a result screen). Such
    // a button is also its screen's main button. The topmost shown one that takes a tap is pressed.
    void SetSubmitsOnEnter(Element* e, bool value);
    // A screen's main button (PLAY, the first open level, the first answer): where the first Tab,
    // or Enter with no focus shown, puts the focus, and where the focus goes when what it was on
    // is covered or hidden. The topmost shown one that takes a tap counts.
    void SetMainButton(Element* e, bool value);
    // Every shown element a tap on its centre would press, or would once its scroll view scrolled
    // it into view, in reading order (rows top to bottom, left to right within a row).
    std::vector<Element*> Focusable() const;
    // Bursts: when one tap swaps a set of buttons for another in the same spot, the later taps of
    // a quick burst must not press the new ones. A tap that lands within kFingerWidth of the
    // previous tap and less than kBurstSeconds after it continues that tap's burst; a key pressed
    // again within kBurstSeconds continues its burst. A burst never presses an element that was
    // shown (it, or an ancestor, shown or popped in; or a press target over it hidden) at or after
    // the burst began; every other press on a shown, uncovered button is taken at once. Times are
    // on the real clock, so a loop that rests between frames holds nothing back.
    static constexpr double kBurstSeconds = 0.5;
    static constexpr float kFingerWidth = 80;  // canvas units: about 7 mm on a phone held upright
    // Canvas units kept in view around a button a key scrolls to, for the focus ring drawn round it.
    static constexpr float kFocusRoom = 12;
    // Whether a tap on `e` now, on its centre, would be taken; what the focus and the drivers ask.
    // False for nullptr.
    bool AcceptsPressesNow(const Element* e) const;
    // Called by the world with elements leaving view (hidden, moved under a hidden parent or
    // destroyed): remembers where the press targets among them were, for the burst rule.
    void NoteHidden(const std::vector<Element*>& leaving);

    // Called by the frame loop.
    void ProcessEvents();
    // Drops every reference to an element being destroyed.
    void Forget(const Element* e);
    // What the world tells and asks its subsystems.
    void ElementsLeavingView(const std::vector<Element*>& leaving) override { NoteHidden(leaving); }
    void ElementDestroyed(const Element* e) override { Forget(e); }
    bool HasPendingWork() const override { return HasQueuedEvents(); }

private:
    enum class Kind { Down, Move, Up, Back, Scroll, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        Vec2 position;
        Vec2 notches{};
        KeyEvent key;
        double at = 0;  // real clock
    };
    // The taps or key presses of one burst: when it began, and its latest one.
    struct Burst {
        double start = -1e300, last = -1e300;
        Vec2 position;    // of the latest tap
        std::string key;  // of the latest key press
    };
    // When the burst of a tap at `p` at `at` began, were it made.
    double TapBurstStart(Vec2 p, double at) const;
    void Key(const KeyEvent& key);
    // Tab, arrows, Enter and Space when no handler took them.
    bool Navigate(const KeyEvent& key);
    // Out of view in a scroll view whose list a tap reaches, so scrolling brings it in reach;
    // `listsReached` remembers each list's answer across calls.
    bool ReachableByScrolling(Element* e, std::map<const Element*, bool>* listsReached = nullptr) const;
    // Scrolls `e`'s scroll views to show it; true when it is reachable then.
    bool BringIntoView(Element* e);
    // The topmost main button a tap reaches, or nullptr.
    Element* MainButton() const;
    // Moves a shown focus off a button that was covered or hidden, onto the top screen's main or
    // first button; called every frame.
    void FollowFocus();
    // Where a tap would press `e`: its centre, or else a point of it nothing else lies over.
    std::optional<Vec2> ReachablePoint(Element* e) const;
    // A pointer down whose presses are held back for elements shown at or after `burstStart`.
    void Down(Vec2 p, double burstStart, double at);
    void Move(Vec2 p, double at);
    void Up(Vec2 p, double at);
    // The pointer strayed past the slop: nothing it went down on is pressed any more.
    void GiveUpPress(const PointerEvent& e);
    void Scroll(Vec2 p, Vec2 notches);
    void SetHover(Component* handler, const PointerEvent& e);
    bool AcceptsPressesAt(const Element* e, const Rect& area, double burstStart) const;

    World& world_;
    std::vector<Event> queue_;
    struct Uncovered {
        Rect area;  // canvas units
        double at;  // real time of the hide
    };
    std::vector<Uncovered> uncovered_;
    Burst taps_, keys_;
    // The start of the key burst being handled, for presses key handlers make; none outside one.
    std::optional<double> keyBurstStart_;
    bool backDown_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    float travel_ = 0;  // the furthest the pointer went from the down, canvas units
    float canvasUnitsPerPoint_ = 1;
    Vec2 lastPosition_, pressPosition_;
    Element* pressElement_ = nullptr;   // the element hit by the down
    Component* downHandler_ = nullptr;
    Component* clickHandler_ = nullptr;
    Component* dragHandler_ = nullptr;
    Component* hoverHandler_ = nullptr;
    std::set<std::string> heldKeys_;
    Element* focused_ = nullptr;
    bool focusVisible_ = false;
    bool focusProvisional_ = false;  // moved by FollowFocus to a stand-in for a main button
    Vec2 lostAt_;                    // the centre of the focused button while it was in reach
    std::vector<Element*> submitsOnEnter_;
    std::vector<Element*> mainButtons_;  // besides those that submit on Enter
};

}  // namespace engine
