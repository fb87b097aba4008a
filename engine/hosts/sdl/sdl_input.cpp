#include "engine/hosts/sdl/sdl_input.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "engine/input/input_system.h"

namespace engine {
namespace {

std::string Utf8(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

double SdlEventAge(uint32_t timestamp) {
    // 32-bit milliseconds that wrap; a stamp that is none (zero, or from the future) is new.
    const uint32_t lag = static_cast<uint32_t>(SDL_GetTicks64()) - timestamp;
    return timestamp == 0 || lag > 60000u ? 0.0 : lag / 1000.0;
}

double SdlRealTime() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

KeyEvent SdlKeyEvent(int32_t sym, uint16_t mod, int32_t scancode) {
    KeyEvent e;
    e.shift = (mod & KMOD_SHIFT) != 0;
    // Layouts such as AZERTY type symbols on the digit row unless Shift is held; the place stays.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        e.digitPlace = std::string(1, scancode == SDL_SCANCODE_0 ? '0' : static_cast<char>('1' + (scancode - SDL_SCANCODE_1)));
    else if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0)
        e.digitPlace = std::string(1, scancode == SDL_SCANCODE_KP_0 ? '0' : static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1)));
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: e.key = "enter"; return e;
        case SDLK_BACKSPACE: e.key = "backspace"; return e;
        case SDLK_DELETE: e.key = "delete"; return e;
        case SDLK_TAB: e.key = "tab"; return e;
        case SDLK_LEFT: e.key = "left"; return e;
        case SDLK_RIGHT: e.key = "right"; return e;
        case SDLK_UP: e.key = "up"; return e;
        case SDLK_DOWN: e.key = "down"; return e;
        // A character, not a one-letter string: g++ 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) on those.
        case SDLK_SPACE: e.key = "space"; e.text = ' '; return e;
        default: break;
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) sym = '1' + (sym - SDLK_KP_1);
    if (sym == SDLK_KP_0) sym = '0';
    // Printable keys carry the code point they type without modifiers; text comes from the key
    // itself, since text input events would open an on-screen keyboard on phones.
    if (sym < 0x20 || sym == 0x7F || (sym & SDLK_SCANCODE_MASK) != 0) {
        // A key that types nothing here, but sits in the digit row, still answers by its digit.
        if (!e.digitPlace.empty()) e.key = e.digitPlace;
        return e;
    }
    uint32_t cp = static_cast<uint32_t>(sym);
    e.key = Utf8(cp);
    if (e.shift && cp >= 'a' && cp <= 'z') cp = cp - 'a' + 'A';
    e.text = Utf8(cp);
    return e;
}

void SdlInput::SetMapping(const Letterbox& box, Vec2 pixelsPerPoint, Vec2 windowSize) {
    box_ = box;
    pixelsPerPoint_ = pixelsPerPoint;
    windowSize_ = windowSize;
    // The press slop is in points of the screen, whatever the canvas's scale on it.
    if (box.scale > 0) input_.SetCanvasUnitsPerPoint(pixelsPerPoint.y / box.scale);
}

Vec2 SdlInput::WindowToCanvas(Vec2 window) const {
    return box_.ToCanvas({window.x * pixelsPerPoint_.x, window.y * pixelsPerPoint_.y});
}

void SdlInput::Report(const char* what, Vec2 p) const {
    if (!onEvent) return;
    char line[64];
    std::snprintf(line, sizeof line, "%s %.0f %.0f", what, std::round(p.x), std::round(p.y));
    onEvent(line);
}

bool SdlInput::Handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            Vec2 p = WindowToCanvas({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
            mouse_ = p;
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            if (!down && !mouseDown_) return false;
            mouseDown_ = down;
            if (down) input_.QueuePointerDown(p, SdlEventAge(ev.button.timestamp));
            else input_.QueuePointerUp(p, SdlEventAge(ev.button.timestamp));
            Report(down ? "down" : "up", p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            // With no button held this moves the hover; with one, it drags.
            Vec2 p = WindowToCanvas({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
            mouse_ = p;
            input_.QueuePointerMove(p, SdlEventAge(ev.motion.timestamp));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vec2 p = WindowToCanvas({ev.tfinger.x * windowSize_.x, ev.tfinger.y * windowSize_.y});
            int64_t id = static_cast<int64_t>(ev.tfinger.fingerId);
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
            if (ev.type == SDL_FINGERDOWN) input_.QueuePointerDown(p, SdlEventAge(ev.tfinger.timestamp));
            else if (ev.type == SDL_FINGERUP) input_.QueuePointerUp(p, SdlEventAge(ev.tfinger.timestamp));
            else input_.QueuePointerMove(p, SdlEventAge(ev.tfinger.timestamp));
            if (ev.type != SDL_FINGERMOTION) Report(ev.type == SDL_FINGERDOWN ? "down" : "up", p);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return false;
            Vec2 notches{static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
            // Taken as SDL reports them, so a system set to "natural" scrolling keeps its sense here.
            if (notches.x == 0 && notches.y == 0) return false;
            input_.QueueScroll(mouse_, notches);
            Report("wheel", mouse_);
            return true;
        }
        case SDL_KEYDOWN:
            if (ev.key.repeat) return false;
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                input_.QueueBack();
                if (onEvent) onEvent("back");
                return true;
            } else {
                KeyEvent key = SdlKeyEvent(ev.key.keysym.sym, ev.key.keysym.mod, ev.key.keysym.scancode);
                if (key.key.empty()) return false;
                if (onEvent) onEvent("key " + key.key);
                input_.QueueKeyDown(std::move(key), SdlEventAge(ev.key.timestamp));
                return true;
            }
        case SDL_KEYUP: {
            KeyEvent key = SdlKeyEvent(ev.key.keysym.sym, ev.key.keysym.mod, ev.key.keysym.scancode);
            if (key.key.empty()) return false;
            input_.QueueKeyUp(key.key);
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
