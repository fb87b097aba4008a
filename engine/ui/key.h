// Key presses: the key's name and the text it types, for components that want the keyboard.
// A press goes to the topmost shown screen whose handler takes it; a held key presses once.
// It does not read devices (hosts do) and never opens an on-screen keyboard.
#pragma once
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
};

// Components on shown elements implement this to take keys. Handlers are asked topmost first
// (reverse draw order, children before their parent); the first that returns true takes the key.
struct IKeyHandler {
    virtual ~IKeyHandler() = default;
    virtual bool OnKey(const KeyEvent& e) = 0;
};

}  // namespace engine
