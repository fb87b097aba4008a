// The desktop host: a resizable portrait window with the canvas letterboxed, real sound, and a loop
// that sleeps in SDL_WaitEventTimeout while nothing is timed and otherwise runs one frame per
// refresh. It does not parse options or know the scenes.
#pragma once
#include <functional>
#include <memory>
#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/world.h"
#include "engine/loop/frame_loop.h"
#include "engine/hosts/sdl/letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlSession;
class FontSet;
class SdlAudioDevice;
class SdlPlatform;
class SdlRenderer;
class SdlTextMeasurer;
class SdlInput;

struct DesktopOptions {
    std::string assetRoot;   // the assets/ folder
    std::string dataFolder;  // the per-user folder, created when missing
    int width = 450, height = 800;
    std::string title = "Trivium";
    // Prints what happens (ready, pointer events in canvas units, back, quit) to stdout, a line each.
    bool logEvents = false;
    // The bars beside the canvas where the window's shape differs from it.
    Color barColor = Color::Black();
};

class DesktopHost {
public:
    explicit DesktopHost(DesktopOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Starts SDL, opens the window, renderer, fonts and sound; false with `error` filled on failure
    // (sound failing is not one: the game then runs muted).
    bool Open(std::string* error);
    World& world() { return *world_; }
    SdlPlatform& platform() { return *platform_; }
    // The window, for tests that read back what was drawn; nullptr before Open.
    SDL_Window* window() const { return window_; }

    // Builds `firstScene` and runs until the player quits; returns the exit status.
    int Run(const std::string& firstScene);
    // Runs `host` as this platform runs a game: on the desktop until the player quits (returning
    // the exit status); in a browser the page's frames drive it and this returns at once.
    static int RunOwned(std::unique_ptr<DesktopHost> host, const std::string& firstScene);

    // The loop in pieces, for hosts whose frames are paced by someone else (a browser):
    // Start builds the scene (false when there is none of that name), Step runs at most one frame,
    // Finish runs `beforeExit`. Step may sleep for events only when `mayWait`.
    enum class StepResult { Ran, Idle, Finished };
    bool Start(const std::string& firstScene);
    StepResult Step(bool mayWait);
    void Finish();
    // The next frame starts the clock afresh (after the page was hidden, say).
    void RestartClock();
    // The next Step draws even when nothing changed.
    void RequestRedraw();
    // Called once, after the first frame was presented.
    std::function<void()> onFirstFrame;
    SdlAudioDevice& audio() { return *audio_; }
    // Called once after the loop ends, before anything is torn down (for a dump of the tree).
    std::function<void(World&)> beforeExit;

    // The longest step the clock takes in one frame, so a stall does not skip the game ahead.
    static constexpr double kMaxStep = 0.1;

private:
    void HandleEvent(const SDL_Event& ev);
    void UpdateMapping();
    void UseSystemTicksForSeeds();
    void Log(const std::string& line) const;

    DesktopOptions options_;
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SdlPlatform> platform_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    std::unique_ptr<World> world_;
    std::unique_ptr<FrameLoop> loop_;
    std::unique_ptr<SdlInput> input_;
    Letterbox box_;
    bool quit_ = false;
    bool redraw_ = true;
    bool minimized_ = false;
    bool firstFrame_ = true;
    bool clockStale_ = false;
    uint64_t last_ = 0;
    double framePeriod_ = 1.0 / 60;
};

}  // namespace engine
