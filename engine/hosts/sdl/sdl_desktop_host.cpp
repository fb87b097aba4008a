#include "engine/hosts/sdl/sdl_desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/anim/animation_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/hosts/sdl/letterbox.h"
#include "engine/hosts/sdl/sdl_audio.h"
#include "engine/hosts/sdl/sdl_fonts.h"
#include "engine/hosts/sdl/sdl_input.h"
#include "engine/hosts/sdl/sdl_picture.h"
#include "engine/hosts/sdl/sdl_platform.h"
#include "engine/hosts/sdl/sdl_renderer.h"
#include "engine/hosts/sdl/sdl_session.h"
#include "engine/hosts/sdl/sdl_text_measurer.h"
#include "engine/scene/scene_manager.h"

namespace engine {

DesktopHost::DesktopHost(DesktopOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    // The world first: its sources release channels and its pictures leave the caches.
    if (world_ && World::Current() == world_.get()) World::SetCurrent(nullptr);
    world_.reset();
    loop_.reset();
    input_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    measurer_.reset();
    fonts_.reset();
    audio_.reset();
    session_.reset();
}

void DesktopHost::Log(const std::string& line) const {
    if (!options_.logEvents) return;
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

bool DesktopHost::Open(std::string* error) {
    session_ = SdlSession::Open(SdlSession::Kind::Desktop, error);
    if (!session_) return false;
    InstallSdlPictureDecoder();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // The page draws through WebGL: a window made for it from the start is not made again by the
    // renderer, and each remaking resizes the canvas's drawing buffer twice.
    flags |= SDL_WINDOW_OPENGL;
#endif
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
        framePeriod_ = 1.0 / mode.refresh_rate;

    fonts_ = std::make_unique<FontSet>(options_.assetRoot + "/fonts");
    measurer_ = std::make_unique<SdlTextMeasurer>(*fonts_);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, *fonts_);
    renderer_->barColor = options_.barColor;
    audio_ = std::make_unique<SdlAudioDevice>();
    SdlPlatform::EnsureFolder(options_.dataFolder);
    platform_ = MakeHostPlatform(options_.assetRoot, options_.dataFolder);
    platform_->SetWindow(window_);
    // Without its fonts the game would run with no text at all.
    if (auto problem = fonts_->Problem()) platform_->Fatal(*problem);

    world_ = std::make_unique<World>();
    loop_ = std::make_unique<FrameLoop>(*world_);
    World::SetCurrent(world_.get());
    // Taps are timed on a clock that runs while the loop sleeps, the game clock does not.
    world_->time().SetRealClock(SdlRealTime);
    UseSystemTicksForSeeds();
    world_->SetPlatform(platform_.get());
    world_->SetAudio(audio_.get());
    world_->SetTextMeasurer(measurer_.get());
    audio_->SetMasterVolume(AudioListener::volume());
    input_ = std::make_unique<SdlInput>(world_->input());
    if (options_.logEvents) input_->onEvent = [this](const std::string& line) { Log(line); };
    // Without its states the game would run with every screen shown at once, one over another.
    if (auto err = world_->animations().LoadFile(options_.assetRoot + "/animations.json")) platform_->Fatal(*err);
    UpdateMapping();
    return true;
}

void DesktopHost::UseSystemTicksForSeeds() {
    // The game clock stands still while the program sleeps between events; the system's tick count
    // does not, so how long the player waits changes the shuffles. Headless hosts keep the game
    // clock, so their runs repeat.
    Random::SetTickSource([] { return static_cast<uint32_t>(SDL_GetTicks()); });
}

void DesktopHost::UpdateMapping() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 ratio{ww > 0 ? static_cast<float>(ow) / ww : 1.f, wh > 0 ? static_cast<float>(oh) / wh : 1.f};
    box_ = Letterbox::Fit(ow, oh);
    input_->SetMapping(box_, ratio, {static_cast<float>(ww), static_cast<float>(wh)});
}

void DesktopHost::HandleEvent(const SDL_Event& ev) {
    if (ev.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (ev.type == SDL_WINDOWEVENT) {
        switch (ev.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateMapping(); redraw_ = true; break;
            case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: minimized_ = false; redraw_ = true; break;
            case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
            default: break;
        }
        return;
    }
    if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) {
        // The textures' contents are gone; they are made again on the next draw.
        renderer_->pictures().Clear();
        renderer_->composed().Clear();
        renderer_->texts().Clear();
        redraw_ = true;
        return;
    }
    input_->Handle(ev);
}

bool DesktopHost::Start(const std::string& firstScene) {
    World& world = *world_;
    World::SetCurrent(&world);
    UseSystemTicksForSeeds();
    if (!world.scenes().LoadSceneNow(firstScene)) {
        std::fprintf(stderr, "trivium: no scene named %s; the scenes are: %s\n", firstScene.c_str(),
                     world.scenes().RegisteredNames().c_str());
        return false;
    }
    last_ = SDL_GetPerformanceCounter();
    return true;
}

DesktopHost::StepResult DesktopHost::Step(bool mayWait) {
    World& world = *world_;
    World::SetCurrent(&world);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    SDL_Event ev;
    bool waited = false;
    if (mayWait && !world.HasPendingWork() && !redraw_) {
        // Nothing is timed: sleep until something happens. The timeout only bounds the sleep.
        if (SDL_WaitEventTimeout(&ev, 1000)) HandleEvent(ev);
        waited = true;
    }
    while (SDL_PollEvent(&ev)) HandleEvent(ev);
    if (quit_ || platform_->quitRequested()) return StepResult::Finished;
    if (!world.HasPendingWork() && !redraw_) {
        clockStale_ = true;
        return StepResult::Idle;
    }
    // Time spent asleep is not game time: the frame after a wait starts the clock afresh.
    if (waited || clockStale_) last_ = SDL_GetPerformanceCounter();
    clockStale_ = false;

    loop_->Frame();
    if (platform_->quitRequested()) return StepResult::Finished;
    if (!minimized_) {
        renderer_->RenderFrame(world, box_);
        SDL_RenderPresent(sdlRenderer_);
    }
    redraw_ = false;
    if (firstFrame_) {
        Log("ready");
        firstFrame_ = false;
        if (onFirstFrame) onFirstFrame();
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = (now - last_) / freq;
    // Where vsync does not hold the frame (minimised, or a display that ignores it), wait out
    // the refresh period so an animation does not spin a core. A browser paces frames itself.
    if (mayWait && elapsed < framePeriod_ * 0.9) {
        SDL_Delay(static_cast<Uint32>((framePeriod_ - elapsed) * 1000));
        now = SDL_GetPerformanceCounter();
        elapsed = (now - last_) / freq;
    }
    last_ = now;
    world.time().Advance(std::clamp(elapsed, 0.0, kMaxStep));
    return StepResult::Ran;
}

void DesktopHost::Finish() {
    Log("quit");
    if (beforeExit) beforeExit(*world_);
}

void DesktopHost::RestartClock() { clockStale_ = true; }

void DesktopHost::RequestRedraw() { redraw_ = true; }

int DesktopHost::Run(const std::string& firstScene) {
    if (!Start(firstScene)) return 1;
    while (Step(true) != StepResult::Finished) {
    }
    Finish();
    return 0;
}

#ifndef __EMSCRIPTEN__
int DesktopHost::RunOwned(std::unique_ptr<DesktopHost> host, const std::string& firstScene) {
    return host->Run(firstScene);
}
#endif

}  // namespace engine
