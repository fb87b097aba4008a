/*
 * Turns element names, texts and key names into queued input, then steps the host so that a frame
 * handles it. Actions on an element look it up, bring the layout up to date, take the centre of
 * its canvas rectangle and send the input to that point, so hit testing decides who receives it.
 * Failures return false and store a reason in error_, which a later success does not clear: read
 * lastError right after a false result.
 */
#include "engine/hosts/headless/test_driver.h"

#include <functional>

#include "engine/core/element.h"
#include "engine/input/input_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/shown_tree.h"
#include "engine/ui/text.h"

namespace engine {

bool TestDriver::Start(const std::string& scene) {
    if (!host_.StartScene(scene)) {
        error_ = "no scene " + scene;
        return false;
    }
    // Building the scene runs no frame, so this step is what starts components waiting for their
    // first one.
    host_.Step();
    return true;
}

std::optional<Vec2> TestDriver::CenterOf(const std::string& pathOrName) const {
    Element* e = Find(pathOrName);
    if (!e) return std::nullopt;
    // Layout groups may move the element, so they are applied before its rectangle is read.
    // Whether it is shown is not checked here; Drag and Wheel ask IsVisible for that.
    ApplyLayoutGroups(host_.world());
    return ComputeFrame(e).CanvasRect().Center();
}

bool TestDriver::Tap(const std::string& pathOrName) {
    Element* e = Find(pathOrName);
    if (!e) {
        error_ = "no element \"" + pathOrName + "\"";
        return false;
    }
    ApplyLayoutGroups(host_.world());
    if (!IsShown(e)) {
        error_ = "element \"" + e->Path() + "\" is not shown";
        return false;
    }
    TapAt(ComputeFrame(e).CanvasRect().Center());
    return true;
}

bool TestDriver::StepUntilTakesPresses(const std::string& pathOrName) {
    auto& input = host_.world().input();
    // The first check comes before any step, so an element that is ready costs no frame. At 1/60 s
    // a step, the 61st and last check falls 1 s after the first.
    for (int frame = 0; frame <= 60; ++frame) {
        // Looked up again on each pass, because the frame just run may have destroyed the element
        // and left an old pointer dangling.
        Element* e = Find(pathOrName);
        if (!e) {
            error_ = "no element \"" + pathOrName + "\"";
            return false;
        }
        ApplyLayoutGroups(host_.world());
        if (input.AcceptsPressesNow(e)) return true;
        host_.Step();
    }
    error_ = "element \"" + pathOrName + "\" still takes no presses after 1 s";
    return false;
}

void TestDriver::TapAt(Vec2 point) {
    auto& input = host_.world().input();
    input.QueuePointerDown(point);
    input.QueuePointerUp(point);
    host_.Step();
}

bool TestDriver::TapText(const std::string& text) {
    Element* e = FindByText(text);
    if (!e) {
        error_ = "no shown element with the text \"" + text + "\"";
        return false;
    }
    // FindByText has just applied the layout and no frame has run since, so the rectangle is
    // current.
    TapAt(ComputeFrame(e).CanvasRect().Center());
    return true;
}

bool TestDriver::Drag(const std::string& pathOrName, float dx, float dy, int steps) {
    auto c = CenterOf(pathOrName);
    if (!c || !IsVisible(pathOrName)) {
        error_ = "element \"" + pathOrName + "\" is missing or not shown";
        return false;
    }
    DragAt(*c, *c + Vec2{dx, dy}, steps);
    return true;
}

bool TestDriver::Wheel(const std::string& pathOrName, float notches) {
    auto c = CenterOf(pathOrName);
    if (!c || !IsVisible(pathOrName)) {
        error_ = "element \"" + pathOrName + "\" is missing or not shown";
        return false;
    }
    host_.world().input().QueueScroll(*c, {0, notches});
    host_.Step();
    return true;
}

// Takes steps + 2 frames: one for the press, one per move, one for the release. A drag of 100
// units in 4 steps moves to 25, 50, 75 and 100, so the pointer is already at the end point when it
// is released.
void TestDriver::DragAt(Vec2 from, Vec2 to, int steps) {
    auto& input = host_.world().input();
    input.QueuePointerDown(from);
    host_.Step();
    // At least one move is sent, which also keeps the division below from dividing by 0.
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        input.QueuePointerMove(from + (to - from) * t);
        host_.Step();
    }
    input.QueuePointerUp(to);
    host_.Step();
}

void TestDriver::Back() {
    host_.world().input().QueueBack();
    host_.Step();
}

// Splits a name into the key, the Shift state and the text it types. Both "A" and "shift+a" give
// key "a" with Shift and text "A"; "enter" gives a key with no text.
std::optional<KeyEvent> TestDriver::KeyNamed(const std::string& name) {
    static const char* const kNamed[] = {"enter", "space", "backspace", "delete", "tab", "left", "right", "up", "down"};
    KeyEvent e;
    std::string rest = name;
    if (rest.rfind("shift+", 0) == 0) {
        e.shift = true;
        rest = rest.substr(6);
    }
    for (const char* n : kNamed)
        if (rest == n) {
            e.key = rest;
            // A character, not a one-letter string: g++ 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) on those.
            if (rest == "space") e.text = ' ';
            return e;
        }
    // One character (one UTF-8 code point): the key that types it.
    size_t length = rest.empty() ? 0 : (static_cast<unsigned char>(rest[0]) < 0x80 ? 1 : 0);
    if (!length && !rest.empty()) {
        unsigned char lead = static_cast<unsigned char>(rest[0]);
        // The lead byte tells the length of a UTF-8 sequence: 0xC3 means 2 bytes. A continuation
        // byte (0x80 to 0xBF) cannot start one and gives 0, which is refused below.
        length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    }
    // The length must cover the whole name, so "ab" is refused (1 against 2). A blank is refused
    // too, since that key goes by the name "space".
    if (length == 0 || length != rest.size() || rest[0] == ' ') return std::nullopt;
    char c = rest[0];
    if (c >= 'A' && c <= 'Z') {
        e.shift = true;
        c = static_cast<char>(c - 'A' + 'a');
    }
    e.key = length == 1 ? std::string(1, c) : rest;
    // Shift changes the text of the letters a to z alone; other characters, multi-byte ones
    // included, type themselves.
    e.text = e.shift && c >= 'a' && c <= 'z' ? std::string(1, static_cast<char>(c - 'a' + 'A')) : e.key;
    return e;
}

bool TestDriver::Key(const std::string& name) {
    if (name == "escape" || name == "back") {
        Back();
        return true;
    }
    auto e = KeyNamed(name);
    if (!e) {
        error_ = "no key \"" + name + "\"";
        return false;
    }
    auto& input = host_.world().input();
    // Copied first, because the event is moved into the queue on the next line and the key-up
    // still needs the name.
    std::string key = e->key;
    input.QueueKeyDown(std::move(*e));
    input.QueueKeyUp(key);
    host_.Step();
    return true;
}

void TestDriver::Type(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // A stray continuation byte counts as 1 so that the loop moves on; Key then refuses it
        // without running a frame, and typing continues with the next character.
        size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::string ch = text.substr(i, n);
        i += n;
        Key(ch == " " ? "space" : ch == "\n" ? "enter" : ch);
    }
}

std::optional<std::string> TestDriver::TextOf(const std::string& pathOrName) const {
    Element* e = Find(pathOrName);
    if (!e) return std::nullopt;
    // The element's own text wins; each wider search runs only when the one before found nothing.
    if (auto* t = e->Get<Text>()) return t->plainText();
    if (auto* t = e->GetInChildren<Text>()) return t->plainText();
    if (auto* t = e->GetInChildren<Text>(true)) return t->plainText();
    return std::nullopt;
}

bool TestDriver::IsVisible(const std::string& pathOrName) const {
    ApplyLayoutGroups(host_.world());
    return IsShown(Find(pathOrName));
}

Element* TestDriver::FindByText(const std::string& text) const {
    ApplyLayoutGroups(host_.world());
    Element* found = nullptr;
    // Draw order: the last match drawn is the topmost.
    std::function<void(Element*)> visit = [&](Element* e) {
        // Returning here skips the whole subtree of an inactive element.
        if (!e->activeSelf()) return;
        if (auto* t = e->Get<Text>(); t && t->plainText() == text && IsShown(e)) found = e;
        for (auto& ch : e->children()) visit(ch.get());
    };
    for (Element* root : CanvasRootsInOrder(host_.world())) visit(root);
    return found;
}

std::string TestDriver::Dump() const { return DumpShownTree(host_.world()); }

std::vector<std::string> TestDriver::SoundNames() const {
    std::vector<std::string> names;
    for (auto& s : Sounds()) names.push_back(s.clip);
    return names;
}

// Returns copies, so the result stays valid after the host's records are cleared.
std::vector<AnimationPlayRecord> TestDriver::Animations() const {
    std::vector<AnimationPlayRecord> out;
    for (auto& r : host_.animationRecords())
        if (!r.entry) out.push_back(r);
    return out;
}

}  // namespace engine
