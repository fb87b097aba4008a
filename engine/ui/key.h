// Key presses: the key's name and the text it types, for components that want the keyboard.
// A press goes to the topmost shown screen whose handler takes it; a held key presses once.
// It does not read devices (hosts do) and never opens an on-screen keyboard.
#pragma once
#include <initializer_list>
#include <string>

namespace engine {

struct KeyEvent {
    // Lower-case names: "a".."z", "0".."9", "enter", "space", "backspace", "tab", "left",
    // "right", "up", "down", "delete"; other keys carry their typed text as their name.
    std::string key;
    // What the key types with the modifiers held ("A" with shift, "é"), UTF-8; empty for keys
    // that type nothing (arrows, Enter, Backspace).
    std::string text;
    bool shift = false;
    // The digit printed at the key's place in the digit row (or the keypad) of a US layout, from the
    // key's position, whatever the layout types there: "1" for the key that types "&" on AZERTY.
    // Empty for other keys and where the host cannot tell.
    std::string digitPlace;
};

// The digit 0..9 a key answers with: the one it types, else the one at its place in the digit row;
// -1 for a key that is neither.
inline int KeyDigit(const KeyEvent& e) {
    for (const std::string* s : {&e.key, &e.digitPlace})
        if (s->size() == 1 && (*s)[0] >= '0' && (*s)[0] <= '9') return (*s)[0] - '0';
    return -1;
}

// Components on shown elements implement this to take keys. Handlers are asked topmost first
// (reverse draw order, children before their parent); the first that returns true takes the key.
struct IKeyHandler {
    virtual ~IKeyHandler() = default;
    virtual bool OnKey(const KeyEvent& e) = 0;
};

}  // namespace engine
