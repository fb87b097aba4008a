// The desktop host's frames driven by the browser's animation frames. The loop pauses itself
// while nothing is timed (an idle game draws nothing and uses no CPU) and any SDL event wakes it.
// A hidden page pauses the clock and the sound and starts a storage copy. After every frame that
// ran, the accessibility tree is rebuilt and, when it changed, handed to the page's mirror. A
// player who asked the system for less motion gets fades for slides.
#include <SDL.h>
#include <emscripten.h>

#include <memory>

#include "engine/anim/animation_library.h"
#include "engine/hosts/sdl/sdl_audio.h"
#include "engine/hosts/sdl/sdl_desktop_host.h"
#include "engine/hosts/web/accessible_nodes_json.h"
#include "engine/hosts/web/browser.h"
#include "engine/input/accessibility_tree.h"
#include "engine/input/input_system.h"
#include "engine/ui/notice.h"
#include "engine/ui/shown_tree.h"

namespace engine {
namespace {

DesktopHost* host = nullptr;  // the page's one game; it lives as long as the page
bool paused = false;
bool hidden = false;
AccessibilityTree* accessibility = nullptr;
bool recheckArmed = false;

void PublishAccessibility();

// A button shown by a tap is held back for the rest of the tap's burst, on the real clock, and
// the resting loop runs no frame when that runs out: the list is looked at again then.
void Recheck(void*) {
    recheckArmed = false;
    PublishAccessibility();
}

void PublishAccessibility() {
    if (!accessibility) return;
    if (accessibility->Update()) browser::MirrorAccessibleNodes(browser::AccessibleNodesJson(accessibility->nodes()));
    bool heldBack = false;
    for (const AccessibleNode& n : accessibility->nodes())
        if (n.heldBack) heldBack = true;
    if (heldBack && !recheckArmed) {
        recheckArmed = true;
        emscripten_async_call(Recheck, nullptr, static_cast<int>(InputSystem::kBurstSeconds * 1000) + 20);
    }
}

void Wake() {
    if (paused && !hidden) {
        paused = false;
        host->audio().ResumeOutput();
        emscripten_resume_main_loop();
    }
}

void StepFrame() {
    if (hidden) return;
    DesktopHost::StepResult step = host->Step(false);
    if (step == DesktopHost::StepResult::Ran) PublishAccessibility();
    if (step == DesktopHost::StepResult::Idle) {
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
    accessibility = new AccessibilityTree(host->world());  // lives as long as the page, as the host
    host->world().animations().SetReducedMotion(browser::PrefersReducedMotion());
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

// The page's mirror: a screen reader activated or focused the node `id` (see AccessibleNodesJson).
// Both go through the input system in the next frame, which this wakes.
extern "C" EMSCRIPTEN_KEEPALIVE void trivium_press(double id) {
    if (!engine::accessibility) return;
    engine::host->world().input().QueuePress(engine::accessibility->Find(static_cast<uint64_t>(id)));
    engine::Wake();
}
extern "C" EMSCRIPTEN_KEEPALIVE void trivium_focus(double id) {
    if (!engine::accessibility) return;
    engine::host->world().input().QueueFocus(engine::accessibility->Find(static_cast<uint64_t>(id)));
    engine::Wake();
}

// Whether the loop rests until an event comes (for tests of what a resting loop does).
extern "C" EMSCRIPTEN_KEEPALIVE int trivium_resting() { return engine::paused ? 1 : 0; }

// What is on screen, with each element's place on the canvas (for tests that aim real taps).
extern "C" EMSCRIPTEN_KEEPALIVE const char* trivium_shown_tree() {
    static std::string text;
    text = engine::host ? engine::DumpShownTreeWithPlaces(engine::host->world()) : std::string();
    return text.c_str();
}
