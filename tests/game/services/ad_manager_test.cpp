// The advertising manager over a recording SDK: what it asks of the SDK at start, on offers, on
// the closed event and on RemoveAds, with the progress file it saves.
#include "game/services/ad_manager.h"

#include <gtest/gtest.h>

#include <span>

#include "engine/ads/recording_ad_sdk.h"
#include "game/data/game_data_manager.h"
#include "game/data/user_data_file.h"
#include "game/settings.h"
#include "tests/game/data/data_host.h"

namespace {

using trivium::AdManager;
using trivium::GameDataManager;
using Ops = std::vector<std::string>;
namespace data = trivium::testing_data;

// Runs the real managers in a scene reduced to these two, with the recording SDK put in through
// the static sdkOverride. A test may store a progress file first, then calls Start() and reads the
// SDK's recorded calls. `env` is declared before `sdk` because the SDK is built with a pointer to
// the clock of env's world.
class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() : sdk(&env.host.world().time()) {
        env.host.world().scenes().Register("MenuScene", [](engine::World& world) {
            world.Create("GameDataManager")->Add<GameDataManager>();
            world.Create("AdManager")->Add<AdManager>();
        });
        AdManager::sdkOverride = &sdk;
    }
    // The override is static and would otherwise still point to this fixture's destroyed SDK when
    // the next test begins.
    ~AdManagerTest() override { AdManager::sdkOverride = nullptr; }

    // Stores a progress file whose showAds is `showAds`, as an earlier run would have left it.
    void StoreShowAds(bool showAds) {
        // Starts from the default data so that showAds is the one value changed. Must be called
        // before Start() to have an effect on the loaded progress.
        trivium::UserData stored = trivium::DefaultUserData();
        stored.showAds = showAds;
        auto bytes = trivium::EncodeUserData(stored);
        data::WriteBytes(env.UserDataPath(), std::string(bytes.begin(), bytes.end()));
    }
    AdManager* Start() {
        env.Start();
        return AdManager::Instance;
    }
    trivium::UserData SavedFile() {
        std::string bytes = data::ReadBytes(env.UserDataPath());
        auto decoded = trivium::DecodeUserData(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        // Not fatal, as the function returns a value. If decoding fails the test is marked failed
        // and an empty UserData is returned instead of reading the value of an error.
        EXPECT_TRUE(decoded.IsOk()) << decoded.ErrorMessage();
        return decoded.IsOk() ? decoded.Value() : trivium::UserData{};
    }
    // The times of the SDK's ShowInterstitial calls.
    std::vector<double> ShowTimes() const {
        std::vector<double> times;
        for (const auto& c : sdk.calls())
            if (c.operation == "ShowInterstitial") times.push_back(c.time);
        return times;
    }

    data::DataHost env;
    engine::RecordingAdSdk sdk;
};

TEST_F(AdManagerTest, WithAdvertisingOffNoSdkOperationIsEverCalled) {
    StoreShowAds(false);
    AdManager* ads = Start();
    ASSERT_NE(ads, nullptr);
    // Three offers, because the third is the one that would show an advertisement if advertising
    // were on; the second that follows covers the delay before showing.
    ads->ShowInterstitial();
    ads->ShowInterstitial();
    ads->ShowInterstitial();
    env.host.Advance(1);
    EXPECT_EQ(sdk.Operations(), Ops{});
    EXPECT_EQ(ads->sdk(), nullptr);
}

TEST_F(AdManagerTest, RemoveAdsWithoutABannerStillTurnsAdvertisingOffAndSaves) {
    StoreShowAds(false);
    AdManager* ads = Start();
    // showAds is already false in the stored file, so reading false back would not prove that
    // anything was written.
    GameDataManager::Instance->credits = 55;  // a change only a save can carry to the file
    ads->RemoveAds();
    trivium::UserData saved = SavedFile();
    EXPECT_EQ(saved.showAds, std::optional<bool>(false));
    EXPECT_EQ(saved.credits, std::optional<int>(55)) << "RemoveAds saves the progress";
    EXPECT_EQ(sdk.Operations(), Ops{});
}

TEST_F(AdManagerTest, StartInitialisesLoadsTheBannerAndRequestsAnInterstitialWithTheTestDevices) {
    Start();
    EXPECT_EQ(sdk.Operations(), (Ops{"Initialize", "CreateBanner", "BuildRequest", "LoadBanner",
                                     "CreateInterstitial", "SubscribeClosed", "BuildRequest", "LoadInterstitial"}));
    const auto& calls = sdk.calls();
    // Fatal, since the checks below index into the list. The positions follow the order above: 3
    // is LoadBanner, 4 CreateInterstitial and 7 LoadInterstitial.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].argument, trivium::settings::kAdAppId);
    EXPECT_EQ(calls[1].argument, trivium::settings::kBannerAdUnitId);
    EXPECT_EQ(calls[4].argument, trivium::settings::kInterstitialAdUnitId);
    std::string devices = std::string(trivium::settings::kAdTestDevices[0]) + "," +
                          std::string(trivium::settings::kAdTestDevices[1]);
    EXPECT_EQ(calls[3].argument, devices) << "the banner's request names both test devices";
    EXPECT_EQ(calls[7].argument, devices) << "the interstitial's request names both test devices";
    // The interstitial that is loaded must be the one created and subscribed to just before.
    EXPECT_EQ(calls[7].id, calls[4].id);
}

TEST_F(AdManagerTest, EveryThirdReadyOfferShowsTheAdvertisementAQuarterSecondLater) {
    AdManager* ads = Start();
    const bool shows[] = {false, false, true, false, false, true, false, false, true};
    for (size_t i = 0; i < std::size(shows); ++i) {
        SCOPED_TRACE("offer " + std::to_string(i + 1));
        // Clearing in each round limits ShowTimes() to the current offer.
        sdk.ClearCalls();
        double offeredAt = env.host.world().time().time();
        ads->ShowInterstitial();
        EXPECT_EQ(ShowTimes(), std::vector<double>{}) << "never at the offer itself";
        env.host.Advance(0.5);
        std::vector<double> times = ShowTimes();
        if (!shows[i]) {
            EXPECT_EQ(times, std::vector<double>{});
            continue;
        }
        ASSERT_EQ(times.size(), 1u);
        // Half a frame allows for rounding in the clock but not for showing a whole frame early or
        // late.
        EXPECT_NEAR(times[0], offeredAt + AdManager::kInterstitialShowDelay, env.host.step() / 2);
        ASSERT_TRUE(sdk.Close());  // a fresh interstitial is loaded and, with fill, ready at once
    }
}

TEST_F(AdManagerTest, OffersThatFindNoAdvertisementReadyOnlyRequestOneAndDoNotCount) {
    // Without fill a load brings no advertisement, so every offer finds nothing ready and the
    // counter must stay at its full value.
    sdk.fill = false;
    AdManager* ads = Start();
    for (int i = 0; i < 4; ++i) {
        sdk.ClearCalls();
        ads->ShowInterstitial();
        EXPECT_EQ(sdk.Operations(), (Ops{"BuildRequest", "LoadInterstitial"}));
    }
    EXPECT_EQ(ads->interstitialCounter, AdManager::kOffersBetweenInterstitials);

    // Marks the current interstitial as ready by hand, since fill is still off. Had the four
    // earlier offers counted, one of the next two would already show an advertisement.
    sdk.SetLoaded(ads->interstitial, true);
    sdk.ClearCalls();
    ads->ShowInterstitial();
    ads->ShowInterstitial();
    env.host.Advance(0.5);
    EXPECT_EQ(ShowTimes(), std::vector<double>{}) << "the first two ready offers still pass";
    ads->ShowInterstitial();
    env.host.Advance(0.5);
    EXPECT_EQ(ShowTimes().size(), 1u) << "the third ready offer shows one";
}

TEST_F(AdManagerTest, ClosingTheAdvertisementReplacesAndRequestsAFreshOne) {
    AdManager* ads = Start();
    for (int i = 0; i < 3; ++i) ads->ShowInterstitial();
    env.host.Advance(0.5);
    // Remembered before closing, because the manager's id changes to the new interstitial. The old
    // one must be destroyed first, and the new one subscribed to before it is loaded.
    engine::InterstitialId shown = ads->interstitial;
    ASSERT_EQ(sdk.shown(), shown);
    sdk.ClearCalls();
    ASSERT_TRUE(sdk.Close());
    EXPECT_EQ(sdk.Operations(),
              (Ops{"DestroyInterstitial", "CreateInterstitial", "SubscribeClosed", "BuildRequest", "LoadInterstitial"}));
    EXPECT_EQ(sdk.calls()[0].id, shown);
    EXPECT_NE(ads->interstitial, shown);
    EXPECT_EQ(sdk.calls()[4].id, ads->interstitial);
}

TEST_F(AdManagerTest, RemoveAdsTakesTheBannerAwaySavesAndStopsEveryLaterOffer) {
    AdManager* ads = Start();
    engine::BannerId banner = ads->bannerView;
    sdk.ClearCalls();
    ads->RemoveAds();
    ASSERT_EQ(sdk.Operations(), Ops{"DestroyBanner"});
    EXPECT_EQ(sdk.calls()[0].id, banner);
    EXPECT_EQ(SavedFile().showAds, std::optional<bool>(false));

    sdk.ClearCalls();
    // Six offers make two full rounds of three, so both the third and the sixth would show one if
    // offers still counted.
    for (int i = 0; i < 6; ++i) ads->ShowInterstitial();
    env.host.Advance(1);
    EXPECT_EQ(sdk.Operations(), Ops{}) << "the interstitial is never shown after RemoveAds";
}

TEST_F(AdManagerTest, MenuSceneLoadedAgainKeepsTheFirstManagerAndItsAdvertising) {
    AdManager* first = Start();
    sdk.ClearCalls();
    env.host.world().scenes().LoadScene("MenuScene");
    // The steps let the second load take place and give its new objects time to start. The first
    // manager must stay the Instance, and no SDK call may be added.
    env.host.Step();
    env.host.Step();
    EXPECT_EQ(AdManager::Instance, first);
    EXPECT_EQ(sdk.Operations(), Ops{}) << "the copy made by the second load never starts advertising";
}

}  // namespace
