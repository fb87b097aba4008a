// The layers of the game scene: every feedback panel is a full-screen cover over the answer
// panels from the frame it is shown, so no answer panel can report twice for one question.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "tests/game/round/round_host.h"

namespace {

using engine::Element;
using trivium::testing_round::RoundHost;

class LayersTest : public ::testing::Test {
protected:
    LayersTest() : env({{.id = "level", .pointsPerAnswer = 10, .questions = 8}}) {}
    void SetUp() override {
        env.StartMenu();
        env.StartRound("level");
        env.driver.Advance(1);  // the answer panel's own entry has run
    }
    Element* HitAt(engine::Vec2 p) {
        engine::ApplyLayoutGroups(env.driver.world());
        return env.driver.world().input().HitTest(p);
    }
    // The centres of the answer panel's shown buttons.
    std::vector<engine::Vec2> AnswerPanelButtons() {
        std::vector<engine::Vec2> centres;
        for (auto* b : env.driver.Find("TextABCD")->GetAllInChildren<engine::Button>())
            if (engine::IsShown(b->element())) centres.push_back(engine::ComputeFrame(b->element()).CanvasRect().Center());
        return centres;
    }
    // Every point of a coarse grid over the scene above the banner, and the answer buttons.
    std::vector<engine::Vec2> ProbePoints() {
        std::vector<engine::Vec2> points = AnswerPanelButtons();
        for (float x = 30; x < 720; x += 110)
            for (float y = 130; y < 1280; y += 110) points.push_back({x, y});
        return points;
    }
    // Whatever each probe point hits is `layer` or inside it, unless it is one of `except`'s buttons.
    void ExpectEveryTapTakenBy(const std::string& layer) {
        Element* cover = env.driver.Find(layer);
        ASSERT_NE(cover, nullptr);
        for (engine::Vec2 p : ProbePoints()) {
            Element* hit = HitAt(p);
            ASSERT_NE(hit, nullptr) << "(" << p.x << ", " << p.y << ") hits nothing";
            EXPECT_TRUE(hit == cover || hit->IsChildOf(cover))
                << "(" << p.x << ", " << p.y << ") reaches " << hit->Path() << " past " << layer;
        }
    }
    size_t IndexOf(const std::string& path) { return env.driver.Find(path)->GetSiblingIndex(); }

    RoundHost env;
};

TEST_F(LayersTest, FeedbackLayersLieAboveTheAnswerPanelsAndTheRoundsCoverInOrder) {
    const char* bottomToTop[] = {"Canvas/TextABCD", "Canvas/ArrangeEvents", "Canvas/GameplayMixedRoundController",
                                 "Canvas/AnswerResult", "Canvas/ScorePanel", "Canvas/NewUnlockedPanel",
                                 "Canvas/RatePopupLayer"};
    for (size_t i = 1; i < std::size(bottomToTop); ++i)
        EXPECT_LT(IndexOf(bottomToTop[i - 1]), IndexOf(bottomToTop[i])) << bottomToTop[i - 1] << " under " << bottomToTop[i];
    EXPECT_LT(IndexOf("RatePopupLayer/UntouchableOverlay"), IndexOf("RatePopupLayer/RatePopup"));
    ASSERT_FALSE(AnswerPanelButtons().empty()) << "the question's panel shows its answers";
}

TEST_F(LayersTest, AnswerResultTakesEveryTapFromTheFrameItIsShown) {
    env.game()->Correct();  // no frame has run since the verdict
    Element* result = env.driver.Find("AnswerResult");
    EXPECT_EQ(engine::AccumulatedScale(result).x, 1) << "it fades in at full size";
    ExpectEveryTapTakenBy("Canvas/AnswerResult");

    int taps = 0;
    for (engine::Vec2 p : ProbePoints())
        if (HitAt(p) == result) {  // not the result's own buttons
            env.driver.TapAt(p);
            ++taps;
        }
    ASSERT_GT(taps, 0);
    EXPECT_EQ(env.round()->GetCurrentRoundPoints(), 10) << "no tap reached the answer panel a second time";
    EXPECT_EQ(env.round()->questionsLeft().size(), 8u);
    EXPECT_EQ(env.Text("AnswerResult/AnswerResultCard/QuestionIndexText"), "Question 1/8");
}

TEST_F(LayersTest, WithTheRoundsCoverUpTheResultsNextAndRetryButtonsStillWork) {
    env.game()->SetGameplayEnabled(false);  // the panel blocked touches while it showed its verdict
    env.AnswerWrong(/*tryAgain=*/true);
    ExpectEveryTapTakenBy("Canvas/AnswerResult");
    env.Tap("AnswerResult/AnswerResultCard/RetryButton");
    EXPECT_FALSE(env.driver.IsVisible("GameplayMixedRoundController/UntouchableOverlay"));
    EXPECT_FALSE(env.driver.IsVisible("AnswerResult"));

    env.game()->SetGameplayEnabled(false);
    env.AnswerCorrect();
    env.Tap("AnswerResult/AnswerResultCard/NextButton");
    EXPECT_FALSE(env.driver.IsVisible("GameplayMixedRoundController/UntouchableOverlay"));
    EXPECT_EQ(env.round()->questionsLeft().size(), 7u);
}

TEST_F(LayersTest, ScoreAndNewLevelPanelsAndTheOpenRatePromptEachTakeEveryTap) {
    trivium::GameDataManager::Instance->showRatePopupCounter = 1;
    env.PlayOut(true);
    ExpectEveryTapTakenBy("Canvas/ScorePanel");

    env.Tap("ScorePanel/ScoreArea/ScoreCard/Body/NextButton");  // a new round: the rate prompt's turn next
    env.PlayOut(true);
    ASSERT_TRUE(env.driver.IsVisible("RatePopupLayer/RatePopup"));
    ExpectEveryTapTakenBy("Canvas/RatePopupLayer");
    env.Tap("RatePopupLayer/RatePopup/Body/LikeButtonsPanel/LikeYesButton");
    env.Tap("RatePopupLayer/RatePopup/Body/RateButtonsPanel/RateLaterButton");
    EXPECT_FALSE(env.driver.IsVisible("RatePopupLayer/UntouchableOverlay"));
    env.driver.Advance(0.4);  // "shrink" has taken the prompt out of view
    ExpectEveryTapTakenBy("Canvas/ScorePanel");
}

TEST(Layers, NewLevelPanelTakesEveryTap) {
    RoundHost env({{.id = "play", .pointsPerAnswer = 10, .questions = 1}, {.id = "next", .pointsNeeded = 10, .questions = 1}});
    env.StartMenu();
    env.StartRound("play");
    env.PlayOut(true);
    env.Tap("ScorePanel/ScoreArea/ScoreCard/Body/NextButton");
    env.WaitForCard();
    Element* panel = env.driver.Find("Canvas/NewUnlockedPanel");
    for (float y = 130; y < 1280; y += 150) {
        Element* hit = env.driver.world().input().HitTest({60, y});
        EXPECT_TRUE(hit == panel || (hit && hit->IsChildOf(panel))) << "at y " << y;
    }
}

}  // namespace
