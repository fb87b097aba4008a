// The desktop loop on its real clock. While nothing moves it sleeps for events and its game clock
// stands still; a screen that appears without animation (the advertisement, the rate prompt's
// second step) must still take the player's one tap, as a finger makes it, at once.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "app/scenes.h"
#include "engine/core/log.h"
#include "engine/hosts/sdl/sdl_desktop_host.h"
#include "engine/ui/layout.h"

namespace {

struct TapStep {
    const char* button;  // tapped once, with the loop at rest
    const char* shows;   // shown after the tap (or nullptr)
    const char* hides;   // gone after the tap (or nullptr)
};

struct RestCase {
    const char* name;
    const char* scene;
    const char* firstShown;
    std::vector<TapStep> taps;
};

#define RATE "Canvas/RatePopupLayer/"
const RestCase kCases[] = {
    {"AdvertisementCloses", "RoundPreviewAdvertisement", "AdCloseButton", {{"AdCloseButton", "AnswerResult", "AdInterstitial"}}},
    {"RatePromptRateLater", "RoundPreviewRate", "LikeYesButton",
     {{"LikeYesButton", "RateLaterButton", nullptr}, {"RateLaterButton", nullptr, RATE "UntouchableOverlay"}}},
    {"RatePromptFeedbackCloses", "RoundPreviewRate", "LikeNoButton",
     {{"LikeNoButton", RATE "RatePopup/Body/SorryButtonsPanel/CloseButton", nullptr},
      {RATE "RatePopup/Body/SorryButtonsPanel/CloseButton", nullptr, RATE "UntouchableOverlay"}}},
    {"NotEnoughCreditsCloses", "PanelChoiceLowCredits", "TextABCD/HintButton",
     {{"TextABCD/HintButton", "TextABCD/ConfirmPopup/Card/CloseButton", nullptr},
      {"TextABCD/ConfirmPopup/Card/CloseButton", nullptr, "TextABCD/ConfirmPopup/Card"}}},
    {"NewLevelPanelLeads", "RoundPreviewNewLevel", "NewUnlockedPanel/NewUnlockedArea/NewUnlockedCard/Body/MenuButton",
     {{"NewUnlockedPanel/NewUnlockedArea/NewUnlockedCard/Body/MenuButton", nullptr, "NewUnlockedPanel"}}},
};
#undef RATE

// One finger event at a canvas point, as SDL would queue it (the 450 x 800 window shows the whole
// canvas).
void PushFinger(Uint32 type, engine::Vec2 canvas) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.touchId = 1;
    ev.tfinger.fingerId = 1;
    ev.tfinger.x = canvas.x / 720;
    ev.tfinger.y = 1 - canvas.y / 1280;
    SDL_PushEvent(&ev);
}

class RestingLoop : public ::testing::TestWithParam<RestCase> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::SetEcho(false);
        host = std::make_unique<engine::DesktopHost>(engine::DesktopOptions{
            .assetRoot = TRIVIUM_ASSETS, .dataFolder = ::testing::TempDir() + "resting_loop_" + GetParam().name});
        std::string error;
        if (!host->Open(&error)) GTEST_SKIP() << "no window with the dummy driver: " << error;
        app::RegisterScenes(host->world());
        ASSERT_TRUE(host->Start(GetParam().scene));
    }
    void TearDown() override {
        host.reset();
        engine::Log::SetEcho(true);
    }
    bool Shown(const char* name) {
        engine::Element* e = host->world().Find(name);
        return e && engine::IsShown(e);
    }
    // Runs the real loop until it rests with `name` shown, for at most `seconds` of real time.
    bool RestWith(const char* name, double seconds = 20) {
        const uint64_t until = SDL_GetTicks64() + static_cast<uint64_t>(seconds * 1000);
        while (SDL_GetTicks64() < until)
            if (host->Step(true) == engine::DesktopHost::StepResult::Idle && Shown(name)) return true;
        return false;
    }
    // A finger's tap on the centre of `name` (the 450 x 800 window shows the whole canvas).
    void FingerTap(const char* name) {
        engine::Element* e = host->world().Find(name);
        ASSERT_NE(e, nullptr) << name;
        engine::ApplyLayoutGroups(host->world());
        engine::Vec2 c = engine::ComputeFrame(e).CanvasRect().Center();
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) PushFinger(type, c);
    }
    std::unique_ptr<engine::DesktopHost> host;
};

TEST_P(RestingLoop, OneTapOnAScreenThatAppearedWithoutAnimationIsTaken) {
    const RestCase& c = GetParam();
    ASSERT_TRUE(RestWith(c.firstShown)) << c.firstShown << " never came to rest";
    for (const TapStep& step : c.taps) {
        SCOPED_TRACE(step.button);
        ASSERT_TRUE(RestWith(step.button)) << "the loop never rested with " << step.button << " shown";
        // A player's pause: the loop sleeps a second with nothing to do, its game clock still.
        ASSERT_EQ(host->Step(true), engine::DesktopHost::StepResult::Idle);
        FingerTap(step.button);
        if (step.shows) {
            EXPECT_TRUE(RestWith(step.shows, 5)) << step.shows << " did not show after one tap";
        }
        if (step.hides) {
            const uint64_t until = SDL_GetTicks64() + 5000;
            while (Shown(step.hides) && SDL_GetTicks64() < until) host->Step(true);
            EXPECT_FALSE(Shown(step.hides)) << step.hides << " is still shown after one tap";
        }
    }
}

// A finger's swipe up the level list on the real loop: the list flies on after the finger lifts,
// the loop stays awake while it moves and rests once it stops.
TEST(RestingLoopFling, AFlingOnTheLevelListMovesOnAfterTheFingerLiftsThenTheLoopRests) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetEcho(false);
    auto host = std::make_unique<engine::DesktopHost>(
        engine::DesktopOptions{.assetRoot = TRIVIUM_ASSETS, .dataFolder = ::testing::TempDir() + "resting_loop_fling"});
    std::string error;
    if (!host->Open(&error)) GTEST_SKIP() << "no window with the dummy driver: " << error;
    app::RegisterScenes(host->world());
    ASSERT_TRUE(host->Start("MenuScene"));
    engine::World& world = host->world();
    auto restWith = [&](const char* name) {
        const uint64_t until = SDL_GetTicks64() + 20000;
        while (SDL_GetTicks64() < until) {
            engine::Element* e = world.Find(name);
            if (host->Step(true) == engine::DesktopHost::StepResult::Idle && e && engine::IsShown(e)) return true;
        }
        return false;
    };
    auto finger = PushFinger;
    auto centre = [&](const char* name) {
        engine::ApplyLayoutGroups(world);
        return engine::ComputeFrame(world.Find(name)).CanvasRect().Center();
    };
    ASSERT_TRUE(restWith("StartButton"));
    const engine::Vec2 start = centre("StartButton");
    finger(SDL_FINGERDOWN, start);
    finger(SDL_FINGERUP, start);
    // The level list is up once its last level has come in and the loop has gone to sleep.
    ASSERT_TRUE(restWith("MixedLevelChoice/LevelScroll"));
    engine::Element* content = world.Find("MixedLevelChoice/LevelScroll/LevelButtonParent");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->rect.anchoredPosition.y, 0);

    // Up the screen, 20 canvas units every 16 ms (1,250 a second), lifted while still moving: fast
    // enough to fling even when a loaded machine makes each frame several times longer.
    engine::Vec2 at = centre("MixedLevelChoice/LevelScroll");
    finger(SDL_FINGERDOWN, at);
    host->Step(true);
    for (int i = 0; i < 6; ++i) {
        SDL_Delay(16);
        at.y += 20;
        finger(SDL_FINGERMOTION, at);
        host->Step(true);
    }
    finger(SDL_FINGERUP, at);
    host->Step(true);
    const float lifted = content->rect.anchoredPosition.y;
    // The fling's first step may already have run in the frame that took the lift.
    EXPECT_GE(lifted, 110) << "the list did not follow the finger";
    int framesAfter = 0;
    const uint64_t until = SDL_GetTicks64() + 5000;
    while (host->Step(true) == engine::DesktopHost::StepResult::Ran && SDL_GetTicks64() < until) ++framesAfter;
    EXPECT_GT(content->rect.anchoredPosition.y, lifted + 40) << "the list stopped dead when the finger lifted";
    EXPECT_GT(framesAfter, 5) << "the loop slept through the fling";
    EXPECT_EQ(host->Step(true), engine::DesktopHost::StepResult::Idle) << "the loop never came to rest";
    host.reset();
    engine::Log::SetEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Screens, RestingLoop, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
