// The desktop host's frames driven by the browser's animation frames. The loop pauses itself
// while nothing is timed (an idle game draws nothing and uses no CPU) and any SDL event wakes it.
// A hidden page pauses the clock and the sound and starts a storage copy.
#include <SDL.h>
#include <emscripten.h>

#include <memory>

#include "engine/hosts/sdl/sdl_audio.h"
#include "engine/hosts/sdl/sdl_desktop_host.h"
#include "engine/hosts/web/browser.h"
#include "engine/ui/notice.h"
#include "engine/ui/shown_tree.h"

namespace engine {
namespace {

DesktopHost* host = nullptr;  // the page's one game; it lives as long as the page
bool paused = false;
bool hidden = false;

void Wake() {
    if (paused && !hidden) {
        paused = false;
        host->audio().ResumeOutput();
        emscripten_resume_main_loop();
    }
}

void StepFrame() {
    if (hidden) return;
    if (host->Step(false) == DesktopHost::StepResult::Idle) {
        paused = true;
        host->audio().PauseOutputIfSilent();
        emscripten_pause_main_loop();
    }
}

// Runs inside the browser's event handlers, so it also sees events while the loop is paused.
int WatchEvent(void*, SDL_Event* ev) {
    if (ev->type == SDL_WINDOWEVENT && ev->window.event == SDL_WINDOWEVENT_HIDDEN) {
        hidden = true;
        host->audio().SetPaused(true);
        browser::StartStorageSync();
        return 0;
    }
    if (ev->type == SDL_WINDOWEVENT && ev->window.event == SDL_WINDOWEVENT_SHOWN && hidden) {
        hidden = false;
        host->audio().SetPaused(false);
        host->RestartClock();
        host->RequestRedraw();
        paused = true;  // whatever the loop did while hidden, run it again now
    }
    Wake();
    return 0;
}

}  // namespace

int DesktopHost::RunOwned(std::unique_ptr<DesktopHost> owned, const std::string& firstScene) {
    if (!owned->Start(firstScene)) return 1;
    host = owned.release();
    std::string reason;
    if (!browser::StorageWritable(&reason)) Notice::Show("Progress made here will not be kept: " + reason);
    // Told as the game tells a damaged progress file it keeps aside.
    std::string kept = browser::KeptAside();
    if (!kept.empty()) Notice::Show("Progress could not be read; the damaged file was kept as " + kept);
    host->onFirstFrame = [] { browser::MarkFirstFrame(); };
    SDL_AddEventWatch(WatchEvent, nullptr);
    emscripten_set_main_loop(StepFrame, 0, EM_FALSE);
    // The first frame is drawn now rather than at the next animation frame.
    StepFrame();
    return 0;
}

}  // namespace engine

// Called by the page.
extern "C" {

// The browser's back button: the game's back key.
EMSCRIPTEN_KEEPALIVE void trivium_back() {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_AC_BACK;
    ev.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&ev);
}

}

// Whether the loop rests until an event comes (for tests of what a resting loop does).
extern "C" EMSCRIPTEN_KEEPALIVE int trivium_resting() { return engine::paused ? 1 : 0; }

// What is on screen, with each element's place on the canvas (for tests that aim real taps).
extern "C" EMSCRIPTEN_KEEPALIVE const char* trivium_shown_tree() {
    static std::string text;
    text = engine::host ? engine::DumpShownTreeWithPlaces(engine::host->world()) : std::string();
    return text.c_str();
}
