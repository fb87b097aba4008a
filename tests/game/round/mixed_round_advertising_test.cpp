// Full-screen advertising offered by the round: the points boundary, and the house advertisement
// shown over the game, closed by its button or the back key without leaving the round.
#include <gtest/gtest.h>

#include "engine/ads/house_ads.h"
#include "engine/input/input_system.h"
#include "engine/ui/layout.h"
#include "tests/game/round/round_host.h"

namespace {

using trivium::AdManager;
using trivium::testing_round::RoundHost;

// Each comparison adds 1 or 0, so other SDK calls leave the count alone.
int Shows(const engine::RecordingAdSdk& sdk) {
    int n = 0;
    for (const auto& c : sdk.calls()) n += c.operation == "ShowInterstitial";
    return n;
}

// With 3 points an answer the sum goes 3, 6, 6, 6: no offer, then three offers in a row, since a
// wrong answer adds nothing but still offers. The counter is compared before the next button is
// tapped, so the offer belongs to the answer itself.
TEST(RoundAdvertising, OffersBeginOnceOverallPointsPlusTheRoundsExceedThree) {
    RoundHost env({{.id = "level", .pointsPerAnswer = 3, .questions = 8}});
    env.StartMenu();
    env.StartRound("level");
    AdManager* ads = AdManager::Instance;
    ASSERT_NE(ads, nullptr);
    const int start = ads->interstitialCounter;

    struct Step {
        bool correct;
        int counterAfter;  // offers made so far count down from the start
        const char* why;
    };
    const Step steps[] = {
        {true, start, "3 is not greater than 3: no offer"},
        {true, start - 1, "6 > 3: an offer"},
        {false, start - 2, "a wrong answer offers too once the sum exceeds 3"},
    };
    for (const Step& s : steps) {
        if (s.correct)
            env.AnswerCorrect();
        else
            env.AnswerWrong();
        EXPECT_EQ(ads->interstitialCounter, s.counterAfter) << s.why;
        env.Tap("AnswerResult/AnswerResultCard/NextButton");
    }
    env.AnswerWrong();
    env.driver.Advance(0.3);
    EXPECT_EQ(Shows(env.sdk), 1) << "the third offer shows the advertisement";
}

// The 3 stored points lie under "general", not under the id of the level played, and still count.
// A wrong first answer leaves the sum at 3, and the right one after it makes 4, which gives the
// first offer.
TEST(RoundAdvertising, StoredPointsCountTowardsTheOfferFromTheFirstAnswer) {
    RoundHost env({{.id = "level", .pointsPerAnswer = 1, .questions = 8}});
    trivium::UserData stored = trivium::DefaultUserData();
    stored.categoryPoints["general"] = 3;
    env.StoreProgress(stored);
    env.StartMenu();
    env.StartRound("level");
    const int start = AdManager::Instance->interstitialCounter;
    env.AnswerWrong();
    EXPECT_EQ(AdManager::Instance->interstitialCounter, start) << "3 + 0 is not greater than 3";
    env.Tap("AnswerResult/AnswerResultCard/NextButton");
    env.AnswerCorrect();
    EXPECT_EQ(AdManager::Instance->interstitialCounter, start - 1) << "3 + 1 is";
}

// The shipped house advertisements instead of the recording SDK.
class HouseAdvertisingTest : public ::testing::Test {
protected:
    // The override is cleared after RoundHost is built and before SetUp starts the menu, so the
    // advertising started there runs on the house advertisements.
    HouseAdvertisingTest() : env({{.id = "level", .pointsPerAnswer = 10, .questions = 8}}) {
        AdManager::sdkOverride = nullptr;
    }
    // At 10 points an answer all three answers make an offer, and the third brings up the
    // advertisement. The result of that answer is not dismissed, so its next button is still there
    // underneath, with 6 of 8 questions left.
    void SetUp() override {
        env.StartMenu();
        env.driver.Advance(0.2);  // the banner and the first advertisement load
        env.StartRound("level");
        for (int i = 0; i < 2; ++i) {
            env.AnswerCorrect();
            env.Tap("AnswerResult/AnswerResultCard/NextButton");
        }
        env.AnswerCorrect();
        env.driver.Advance(0.3);
    }
    engine::Element* Interstitial() { return env.driver.Find("AdManager/AdInterstitial"); }
    RoundHost env;
};

TEST_F(HouseAdvertisingTest, BannerSitsBelowTheScenesAndTheAdvertisementOverEverything) {
    engine::Element* banner = env.driver.Find("AdManager/AdBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(engine::IsShown(banner));
    EXPECT_FLOAT_EQ(engine::ComputeFrame(banner).CanvasRect().h, engine::HouseAds::kBannerHeight);

    ASSERT_NE(Interstitial(), nullptr) << "the third offer shows the advertisement";
    // The probes lie at three heights; a hit on the advertisement or on an element inside it
    // counts as covered.
    for (engine::Vec2 p : {engine::Vec2{360, 300}, engine::Vec2{360, 1000}, engine::Vec2{360, 50}}) {
        engine::Element* hit = env.driver.world().input().HitTest(p);
        EXPECT_TRUE(hit && (hit == Interstitial() || hit->IsChildOf(Interstitial())))
            << "(" << p.x << ", " << p.y << ") reaches " << (hit ? hit->Path() : "nothing");
    }
    env.driver.TapText("Next question");
    EXPECT_EQ(env.round()->questionsLeft().size(), 6u) << "the game under the advertisement takes no tap";

    // Once the advertisement is closed, the next button that took no tap before works again: 6
    // questions left become 5.
    env.Tap("AdManager/AdInterstitial/AdCloseButton");
    env.driver.Step();
    EXPECT_EQ(Interstitial(), nullptr);
    env.Tap("AnswerResult/AnswerResultCard/NextButton");
    EXPECT_EQ(env.round()->questionsLeft().size(), 5u);
}

// The first press must be used up by the advertisement. If it also reached the game, the scene
// would already be the menu at the first scene check; the second press is the one that leaves the
// round.
TEST_F(HouseAdvertisingTest, BackKeyClosesTheAdvertisementAndStaysInTheRound) {
    ASSERT_NE(Interstitial(), nullptr);
    env.driver.Back();
    env.driver.Step();
    EXPECT_EQ(Interstitial(), nullptr);
    EXPECT_EQ(env.scene(), "GameScene") << "the back key that closed the advertisement is not the game's";
    env.driver.Back();
    env.driver.Step();
    EXPECT_EQ(env.scene(), "MenuScene");
    EXPECT_TRUE(engine::IsShown(env.driver.Find("AdManager/AdBanner"))) << "the banner stays over the menu scene";
}

}  // namespace
