// The back key in the game scene: a popup open over the round takes it (and closes as its close or
// "Later" button would); with none open it leaves for the menu.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "tests/game/round/round_host.h"

namespace {

using trivium::testing_round::RoundHost;

std::string StateOf(engine::Element* e) { return e->Get<engine::Animator>()->currentState(); }

TEST(BackKey, ClosesTheNotEnoughCreditsPopupBeforeItLeavesTheRound) {
    RoundHost env({{.id = "level", .questions = 2}});
    env.StartMenu();
    env.StartRound("level");
    // With no credits the hint can't be paid for, so tapping it opens the popup instead of giving
    // the hint.
    env.data().credits = 0;
    env.driver.Advance(1);
    env.Tap("TextABCD/HintButton");
    env.driver.Advance(0.5);
    engine::Element* popup = env.driver.Find("TextABCD/ConfirmPopup");
    ASSERT_EQ(StateOf(popup), "enlarge");

    env.driver.Back();
    // The popup is already closing right after the key, but the scene is checked only half a
    // second later, so that a late change to the menu would be noticed too.
    EXPECT_EQ(StateOf(popup), "shrink");
    env.driver.Advance(0.5);
    EXPECT_EQ(env.scene(), "GameScene") << "the back meant for the popup left the round";

    env.driver.Back();
    // The scene is read after one more step, which gives the change to the menu a frame to happen.
    env.driver.Step();
    EXPECT_EQ(env.scene(), "MenuScene");
}

TEST(BackKey, OnTheRatePromptActsAsLaterWhicheverPanelItShows) {
    // The empty string leaves the prompt on its first panel. The other entry taps the Yes button
    // first, so Back is pressed on the panel that follows.
    for (const char* first : {"", "LikeButtonsPanel/LikeYesButton"}) {
        SCOPED_TRACE(std::string("after \"") + first + "\"");
        RoundHost env({{.id = "level", .pointsPerAnswer = 1, .questions = 1}});
        trivium::UserData stored = trivium::DefaultUserData();
        // The countdown has to be stored at 0 before the menu starts, so that the prompt is due
        // after this one-question round.
        stored.showRatePopupCounter = 0;
        env.StoreProgress(stored);
        env.StartMenu();
        env.StartRound("level");
        env.AnswerCorrect();
        env.Tap("AnswerResult/AnswerResultCard/NextButton");
        env.WaitForCard();
        ASSERT_TRUE(env.driver.IsVisible("RatePopupLayer/RatePopup"));
        if (*first) env.Tap(std::string("RatePopupLayer/RatePopup/Body/") + first);
        // Read after the optional tap on Yes, so the comparison below shows only what the back key
        // does to the countdown.
        const int counter = env.data().showRatePopupCounter;

        env.driver.Back();
        env.driver.Advance(0.5);
        EXPECT_FALSE(env.driver.IsVisible("RatePopupLayer/RatePopup"));
        EXPECT_EQ(env.scene(), "GameScene");
        EXPECT_EQ(env.data().showRatePopupCounter, counter) << "Later keeps the countdown";
        // Back must not count as agreeing to rate, which would show up here as an opened link.
        EXPECT_TRUE(env.host().platform().openedLinks().empty());

        // With the prompt gone, the same key now leaves the round.
        env.driver.Back();
        env.driver.Step();
        EXPECT_EQ(env.scene(), "MenuScene");
    }
}

}  // namespace
