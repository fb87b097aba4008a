// Turns SDL events into the one pointer (mouse or first finger, through the letterbox, without
// SDL's mouse copies of touches), the mouse wheel, the back key (Escape, Android back) and key
// presses (repeats dropped). It does not poll SDL and never starts text input.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/ui/key.h"
#include "engine/hosts/sdl/letterbox.h"

union SDL_Event;

namespace engine {

class InputSystem;

// The key event of an SDL key (an SDL_Keycode, SDL_Keymod and SDL_Scancode): its name, the text it
// types and, from the scancode, its place in the digit row; an empty name for keys the game has no
// use for (modifiers, function keys).
KeyEvent SdlKeyEvent(int32_t sym, uint16_t mod, int32_t scancode = 0);
// SDL's clock in seconds (SDL_GetTicks64): the real clock of the SDL hosts, which runs on while
// their loops rest.
double SdlRealTime();
// How long ago, in seconds, an event stamped `timestamp` (SDL_GetTicks, 32 bits) happened.
double SdlEventAge(uint32_t timestamp);

class SdlInput {
public:
    explicit SdlInput(InputSystem& input) : input_(input) {}

    // Sets how window coordinates map to the canvas: the letterbox over the output pixels, and the
    // output's pixels per window point (above 1 on high-density displays).
    void SetMapping(const Letterbox& box, Vec2 pixelsPerPoint, Vec2 windowSize);
    // Queues what `event` means for the game; true when it was a pointer, back or key event.
    bool Handle(const SDL_Event& event);
    // A window position (points) in canvas units.
    Vec2 WindowToCanvas(Vec2 window) const;

    // Called with a short description of each queued event ("down 360 640", "back").
    std::function<void(const std::string&)> onEvent;

private:
    void Report(const char* what, Vec2 p) const;

    InputSystem& input_;
    Letterbox box_;
    Vec2 pixelsPerPoint_{1, 1};
    Vec2 windowSize_{720, 1280};
    bool mouseDown_ = false;
    Vec2 mouse_{-1, -1};  // canvas units; the wheel event itself carries no position in older SDLs
    bool fingerActive_ = false;
    int64_t finger_ = 0;
};

}  // namespace engine
