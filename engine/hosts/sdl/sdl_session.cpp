#include "engine/hosts/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace engine {

std::unique_ptr<SdlSession> SdlSession::Open(Kind kind, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (kind == Kind::Headless) {
        // Without these SDL looks for an offscreen GL driver or a sound card and may fail.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<SdlSession> session(new SdlSession(kind));
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL cannot start");
    if (kind == Kind::Desktop && !std::getenv("SDL_VIDEODRIVER")) {
        // With no display SDL falls back to a driver nobody can see; say so instead of running blind.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
            if (error) *error = "no display found (SDL chose the \"" + driver + "\" video driver); run under a desktop session, or use --headless";
            return nullptr;
        }
    }
    if (TTF_Init() != 0) return fail("SDL_ttf cannot start");
    session->ttf_ = true;
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);  // loads lazily anyway; a missing codec shows per picture
    session->img_ = true;
    return session;
}

SdlSession::~SdlSession() {
    if (img_) IMG_Quit();
    if (ttf_) TTF_Quit();
    SDL_Quit();
}

std::string SdlSession::ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string out = base;
    SDL_free(base);
    return out;
}

}  // namespace engine

