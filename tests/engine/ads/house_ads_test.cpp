// The house advertisements on a persistent overlay canvas, played through real frames and taps.
#include "engine/ads/house_ads.h"

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "tests/support/engine_host.h"

namespace {

using engine::Element;
using engine::HouseAds;
using engine::InterstitialId;

// Counts the back key as a scene's own controller sees it.
struct BackWatcher : engine::Component {
    // Stays at 0 for a back key that was used up before this component could see it.
    int presses = 0;
    void Update() override {
        if (world().input().GetBackKeyDown()) ++presses;
    }
};

class HouseAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.StartScene([this](Element* canvas) {
            // The button fills the scene's whole canvas, so a tap that gets past an advertisement
            // is counted in sceneClicks wherever it lands.
            Element* button = canvas->CreateChild("SceneButton");
            button->rect = engine::RectTransform::Stretch();
            button->Add<engine::Image>();
            button->Add<engine::Button>()->AddListener([this] { ++sceneClicks; });
            // Set again each time the scene is built, because the component belongs to that
            // scene's canvas.
            watcher = canvas->Add<BackWatcher>();
        });
        // The overlay is created outside the scene's builder and kept across loads, so the
        // advertisements outlive a scene change. Its order of 100 puts it above the scene's canvas
        // for drawing and for taps.
        Element* overlay = env.world().Create("Overlay");
        overlay->Add<engine::Canvas>(100);
        env.world().DontDestroyOnLoad(overlay);
        ads = overlay->Add<HouseAds>();
        ads->Initialize("app");
        env.driver.Step();
    }

    // Creates, subscribes and loads an interstitial, then waits for it to be ready.
    InterstitialId ReadyInterstitial() {
        InterstitialId id = ads->CreateInterstitial("unit");
        // Records which interstitial was closed, so a test can check both the sender and that the
        // event came exactly once.
        ads->SubscribeClosed(id, [this](InterstitialId sender, const engine::AdEventArgs&) { closed.push_back(sender); });
        ads->LoadInterstitial(id, ads->BuildRequest({"device"}));
        // Runs loadFrames + 1 steps: the load does not finish in the first step, and the remaining
        // loadFrames complete it. With a loadFrames of 3, for example, that would be 4 steps.
        for (int i = 0; i <= ads->loadFrames; ++i) env.driver.Step();
        return id;
    }

    testing_support::EngineHost env;
    // These two pointers are borrowed: the components live in env's world and must not be deleted
    // here.
    HouseAds* ads = nullptr;
    BackWatcher* watcher = nullptr;
    int sceneClicks = 0;
    std::vector<InterstitialId> closed;
};

TEST_F(HouseAdsTest, BannerShowsAFewFramesAfterItsLoadAtTheBottomAboveTheScene) {
    engine::BannerId banner = ads->CreateBanner("unit", engine::AdSize::FullWidth, engine::AdPosition::Bottom);
    ads->LoadBanner(banner, ads->BuildRequest({}));
    // The element exists as soon as the load is asked for, hidden until the load is done, so the
    // test can hold it and watch it appear.
    Element* e = ads->BannerElement(banner);
    ASSERT_NE(e, nullptr);
    env.driver.Step();
    EXPECT_FALSE(engine::IsShown(e)) << "a load never completes within the frame it was asked in";
    for (int i = 0; i < ads->loadFrames; ++i) env.driver.Step();
    ASSERT_TRUE(engine::IsShown(e));

    // Canvas coordinates start at the bottom left with y going up, so a corner at 0, 0 and a width
    // of 720 mean a full-width strip along the bottom edge.
    engine::Rect r = engine::ComputeFrame(e).CanvasRect();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.w, 720);
    EXPECT_FLOAT_EQ(r.h, HouseAds::kBannerHeight);
    // The two points lie on either side of the banner's top edge: y 50 is inside it and y 150 is
    // above it.
    EXPECT_EQ(env.world().input().HitTest({360, 50}), e) << "the banner is above the scene's canvas";
    EXPECT_NE(env.world().input().HitTest({360, 150}), e);

    env.world().scenes().LoadScene("Test");
    env.driver.Step();
    EXPECT_TRUE(engine::IsShown(e)) << "the banner stays over a newly loaded scene";

    // After this the pointer e must not be used, so the check that follows looks the banner up by
    // path instead.
    ads->DestroyBanner(banner);
    env.driver.Step();
    EXPECT_EQ(env.world().Find("Overlay/AdBanner"), nullptr);
}

TEST_F(HouseAdsTest, InterstitialIsReadyOnlyAfterItsLoadAndShowsOnce) {
    InterstitialId id = ads->CreateInterstitial("unit");
    EXPECT_FALSE(ads->IsLoaded(id));
    // Asking too early does nothing, and the request is not remembered: the interstitial has to be
    // shown again after its load.
    ads->ShowInterstitial(id);
    EXPECT_EQ(ads->ShownInterstitialElement(), nullptr) << "an interstitial that is not loaded does not show";

    ads->LoadInterstitial(id, ads->BuildRequest({}));
    env.driver.Step();
    EXPECT_FALSE(ads->IsLoaded(id));
    for (int i = 0; i < ads->loadFrames; ++i) env.driver.Step();
    EXPECT_TRUE(ads->IsLoaded(id));

    ads->ShowInterstitial(id);
    EXPECT_NE(ads->ShownInterstitialElement(), nullptr);
    EXPECT_FALSE(ads->IsLoaded(id)) << "a shown advertisement is used up";
}

TEST_F(HouseAdsTest, ShownInterstitialTakesEveryTapUntilItsCloseButtonRaisesClosed) {
    InterstitialId id = ReadyInterstitial();
    ads->ShowInterstitial(id);
    // A button may be on screen before it accepts a press, so the test steps until it does. A tap
    // sent sooner could be lost for a reason that has nothing to do with what is tested.
    ASSERT_TRUE(env.driver.StepUntilTakesPresses("AdCloseButton")) << env.driver.lastError();

    // The middle and two corners on the left, all away from the close button, so none of these
    // taps may close the advertisement.
    for (engine::Vec2 p : {engine::Vec2{360, 640}, engine::Vec2{20, 20}, engine::Vec2{40, 1260}})
        env.driver.TapAt(p);
    EXPECT_EQ(sceneClicks, 0) << "no tap reaches the scene under the advertisement";
    EXPECT_TRUE(closed.empty());

    // The point is kept now because the button goes away with the advertisement, and the later
    // taps must land on the same spot.
    const engine::Vec2 x = *env.driver.CenterOf("AdCloseButton");
    ASSERT_TRUE(env.driver.Tap("AdCloseButton")) << env.driver.lastError();
    EXPECT_EQ(closed, std::vector<InterstitialId>{id});
    EXPECT_EQ(env.world().Find("Overlay/AdInterstitial"), nullptr);
    // No time has passed since the closing tap, so this one counts as part of the same burst and
    // is dropped, although the scene's button is now uncovered. Once kBurstSeconds have gone by,
    // the same tap gets through.
    env.driver.TapAt(x);
    EXPECT_EQ(sceneClicks, 0) << "the second tap of a burst on the close button stays off the scene";
    env.driver.Advance(engine::InputSystem::kBurstSeconds);
    env.driver.TapAt(x);
    EXPECT_EQ(sceneClicks, 1) << "the scene takes taps again once the advertisement is closed";
}

TEST_F(HouseAdsTest, ATapOnTheBannerOrTheArtworkOpensTheAdvertisedLinkAndOnlyTheCloseButtonCloses) {
    // A reference to the platform's own list, not a copy, so links opened later show up in it.
    const std::vector<std::string>& links = env.host.platform().openedLinks();
    ads->advertisedLink = "market://details?id=example.game";
    engine::BannerId banner = ads->CreateBanner("unit", engine::AdSize::FullWidth, engine::AdPosition::Bottom);
    ads->LoadBanner(banner, ads->BuildRequest({}));
    for (int i = 0; i <= ads->loadFrames; ++i) env.driver.Step();
    ASSERT_TRUE(env.driver.StepUntilTakesPresses("AdBanner")) << env.driver.lastError();
    env.driver.TapAt({600, 50});  // where the artwork draws its "INSTALL"
    EXPECT_EQ(links, std::vector<std::string>{"market://details?id=example.game"});
    EXPECT_EQ(sceneClicks, 0);

    InterstitialId id = ReadyInterstitial();
    ads->ShowInterstitial(id);
    ASSERT_TRUE(env.driver.StepUntilTakesPresses("AdCloseButton")) << env.driver.lastError();
    env.driver.TapAt({360, 240});  // the artwork's "PLAY FREE"
    // One link came from the banner and one from the artwork: each tap opens the link once.
    EXPECT_EQ(links.size(), 2u);
    EXPECT_NE(ads->ShownInterstitialElement(), nullptr) << "the advertisement stays until it is closed";
    // Lets the burst window of the artwork tap run out, so the tap on the close button is taken as
    // a new one.
    env.driver.Advance(engine::InputSystem::kBurstSeconds);
    ASSERT_TRUE(env.driver.Tap("AdCloseButton")) << env.driver.lastError();
    EXPECT_EQ(closed, std::vector<InterstitialId>{id});
    EXPECT_EQ(links.size(), 2u) << "closing opened the link";
}

TEST_F(HouseAdsTest, BackKeyClosesTheShownInterstitialWithoutReachingTheScene) {
    InterstitialId id = ReadyInterstitial();
    ads->ShowInterstitial(id);
    // The overlay has to take the key before the scene's components read it in the same frame;
    // otherwise one press would close the advertisement and also act on the scene.
    env.driver.Back();
    EXPECT_EQ(closed, std::vector<InterstitialId>{id});
    EXPECT_EQ(watcher->presses, 0) << "the back key that closes the advertisement is not the scene's";

    env.driver.Back();
    EXPECT_EQ(watcher->presses, 1) << "with no advertisement shown the scene has the back key";
}

TEST_F(HouseAdsTest, ClosedHandlerMayReplaceTheInterstitialItWasToldAbout) {
    InterstitialId first = ads->CreateInterstitial("unit");
    InterstitialId second = 0;
    // The handler destroys the very interstitial whose event is being raised and starts another,
    // so the code raising the event must not depend on the old one once the handler returns. The
    // captured variable second lives in this test's scope, which outlasts the callback.
    ads->SubscribeClosed(first, [&](InterstitialId sender, const engine::AdEventArgs&) {
        ads->DestroyInterstitial(sender);
        second = ads->CreateInterstitial("unit");
        ads->LoadInterstitial(second, ads->BuildRequest({}));
    });
    ads->LoadInterstitial(first, ads->BuildRequest({}));
    for (int i = 0; i <= ads->loadFrames; ++i) env.driver.Step();
    ads->ShowInterstitial(first);
    env.driver.Back();
    // A value other than 0 shows that the handler ran, since second starts at 0 and is set nowhere
    // else.
    ASSERT_NE(second, 0);
    for (int i = 0; i <= ads->loadFrames; ++i) env.driver.Step();
    // An id that has been destroyed may still be asked about and answers that it is not loaded.
    EXPECT_FALSE(ads->IsLoaded(first));
    EXPECT_TRUE(ads->IsLoaded(second));
}

}  // namespace

// An idle host sleeps while nothing is timed; a load counted in frames must keep it awake, or the
// banner would wait for the player's next touch.
TEST_F(HouseAdsTest, AdsStillLoadingKeepAnIdleHostStepping) {
    engine::BannerId banner = ads->CreateBanner("unit", engine::AdSize::FullWidth, engine::AdPosition::Bottom);
    ads->LoadBanner(banner, ads->BuildRequest({}));
    engine::InterstitialId ad = ads->CreateInterstitial("unit");
    ads->LoadInterstitial(ad, ads->BuildRequest({}));
    int steps = 0;
    // Steps only while the world says it has work, as a sleeping host would. If a load were not
    // reported, the loop would end too soon and the checks below would find it unfinished. The
    // limit of 1000 turns work that never ends into a failure instead of a hang.
    while (env.world().HasPendingWork() && steps < 1000) {
        env.driver.Step();
        ++steps;
    }
    EXPECT_TRUE(engine::IsShown(ads->BannerElement(banner)));
    EXPECT_TRUE(ads->IsLoaded(ad));
    EXPECT_LT(steps, 1000);
}

namespace {

// The full-screen artwork is decoded when its advertisement shows: decoded at load, it would be
// held from the first menu on for an advertisement that may never show.
TEST(HouseAdsArtworkTest, TheInterstitialArtworkIsDecodedWhenItShowsNotWhenItLoads) {
    engine::Log::SetEcho(false);
    // This test builds its own host on the real asset folder, so there is artwork to decode and
    // the decode counter has something to count.
    engine::HeadlessHost host({TRIVIUM_ASSETS, ::testing::TempDir()});
    engine::TestDriver driver(host);
    host.world().scenes().Register("Test", [](engine::World& w) { w.Create("Canvas")->Add<engine::Canvas>(); });
    driver.Start("Test");
    Element* overlay = host.world().Create("Overlay");
    overlay->Add<engine::Canvas>(100);
    host.world().DontDestroyOnLoad(overlay);
    HouseAds* ads = overlay->Add<HouseAds>();
    ads->Initialize("app");
    driver.Step();

    const engine::Platform& platform = *host.world().platform();
    InterstitialId id = ads->CreateInterstitial("unit");
    ads->LoadInterstitial(id, ads->BuildRequest({}));
    // The counter is compared with this starting value, because setting up the scene and the
    // overlay may already have decoded pictures.
    const int before = platform.resourceDecodes();
    for (int i = 0; i <= ads->loadFrames; ++i) driver.Step();
    ASSERT_TRUE(ads->IsLoaded(id));
    EXPECT_EQ(platform.resourceDecodes(), before) << "the artwork was decoded when the advertisement loaded";

    ads->ShowInterstitial(id);
    ASSERT_NE(ads->ShownInterstitialElement(), nullptr);
    // The counter has to rise within ShowInterstitial itself, as no step runs between the call and
    // this check.
    EXPECT_GT(platform.resourceDecodes(), before) << "the shown advertisement has no artwork";
    // The echo setting is shared by the whole process, so it is turned back on for the tests that
    // follow.
    engine::Log::SetEcho(true);
}

}  // namespace
