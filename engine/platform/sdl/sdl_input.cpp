/*
 * Turns SDL mouse, touch, wheel and key events into pointer, scroll and back entries queued on the
 * input system. Positions are converted from window points to canvas coordinates with the values
 * last given to SetMapping, so those must be current before Handle is called. Handle returns true
 * for an event it queued and false for one it left alone. The mouse position and the held button
 * or finger are kept between calls, so that later events can be matched to them.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "engine/input/input_system.h"

namespace engine {

// The values are stored, not asked of SDL, so this has to be called again whenever the window's
// size or pixel density changes.
void SdlInput::SetMapping(const Letterbox& box, Vec2 pixelsPerPoint, Vec2 windowSize) {
    box_ = box;
    pixelsPerPoint_ = pixelsPerPoint;
    windowSize_ = windowSize;
}

Vec2 SdlInput::WindowToCanvas(Vec2 window) const {
    // At 2 pixels per point, a click at window point (100, 50) enters the letterbox as pixel (200,
    // 100).
    return box_.ToCanvas({window.x * pixelsPerPoint_.x, window.y * pixelsPerPoint_.y});
}

void SdlInput::Report(const char* what, Vec2 p) const {
    if (!onEvent) return;
    char line[64];
    // Rounded first because %.0f alone takes halves to the even number: 2.5 would print as 2,
    // while std::round makes it 3.
    std::snprintf(line, sizeof line, "%s %.0f %.0f", what, std::round(p.x), std::round(p.y));
    onEvent(line);
}

bool SdlInput::Handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also send a touch as a mouse event marked SDL_TOUCH_MOUSEID; taking both
            // would queue one tap twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            Vec2 p = WindowToCanvas({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
            mouse_ = p;
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            // A release whose press was not seen here is dropped, so the game gets no up without a
            // down.
            if (!down && !mouseDown_) return false;
            mouseDown_ = down;
            if (down) input_.QueuePointerDown(p); else input_.QueuePointerUp(p);
            Report(down ? "down" : "up", p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            // With no button held this moves the hover; with one, it drags.
            Vec2 p = WindowToCanvas({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
            mouse_ = p;
            input_.QueuePointerMove(p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vec2 p = WindowToCanvas({ev.tfinger.x * windowSize_.x, ev.tfinger.y * windowSize_.y});
            int64_t id = static_cast<int64_t>(ev.tfinger.fingerId);
            // With multi-touch off, the first finger owns the pointer until it lifts: while it is
            // down, a second finger's down, moves and up all return false.
            if (!input_.multiTouchEnabled) {
                if (ev.type == SDL_FINGERDOWN) {
                    if (fingerActive_) return false;  // a second finger while the first is down
                    fingerActive_ = true;
                    finger_ = id;
                } else if (!fingerActive_ || id != finger_) {
                    return false;
                } else if (ev.type == SDL_FINGERUP) {
                    fingerActive_ = false;
                }
            }
            if (ev.type == SDL_FINGERDOWN) input_.QueuePointerDown(p);
            else if (ev.type == SDL_FINGERUP) input_.QueuePointerUp(p);
            else input_.QueuePointerMove(p);
            if (ev.type != SDL_FINGERMOTION) Report(ev.type == SDL_FINGERDOWN ? "down" : "up", p);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return false;
            Vec2 notches{static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
            // Taken as SDL reports them, so a system set to "natural" scrolling keeps its sense here.
            if (notches.x == 0 && notches.y == 0) return false;
            // The scroll goes to where the last mouse button or motion event left the pointer.
            input_.QueueScroll(mouse_, notches);
            Report("wheel", mouse_);
            return true;
        }
        case SDL_KEYDOWN:
            // A held key makes SDL repeat the event; one press must give one step back.
            if (ev.key.repeat) return false;
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                input_.QueueBack();
                if (onEvent) onEvent("back");
                return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace engine
