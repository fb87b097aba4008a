// The rate prompt over the score panel at the end of rounds: its countdown, its three panels and
// texts, and the answers after which it never opens again (saved at once).
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "game/menus/rate_popup_controller.h"
#include "game/settings.h"
#include "tests/game/round/round_host.h"

namespace {

using trivium::RatePopupController;
using trivium::testing_round::RoundHost;

const std::string kPopup = "RatePopupLayer/RatePopup";
// Built from kPopup, which must stay defined above it: constants like these are initialised in the
// order they stand in the file.
const std::string kBody = kPopup + "/Body/";

// Holds a game whose only level has one question worth one point, so a single right answer ends a
// round. A test calls Begin once, then EndRound for each round, with PlayAgain between rounds to
// leave the score panel.
class RatePopupTest : public ::testing::Test {
protected:
    RatePopupTest() : env({{.id = "level", .pointsPerAnswer = 1, .questions = 1}}) {}

    // Without a counter nothing is stored and the game starts as a fresh install. A given counter
    // is stored before StartMenu, so that the game starts from that progress.
    void Begin(std::optional<int> storedCounter = std::nullopt) {
        if (storedCounter) {
            trivium::UserData stored = trivium::DefaultUserData();
            stored.showRatePopupCounter = *storedCounter;
            env.StoreProgress(stored);
        }
        env.StartMenu();
        env.StartRound("level");
    }
    // Plays the one-question round to its end; returns whether the prompt opened over the score.
    bool EndRound() {
        env.AnswerCorrect();
        env.Tap("AnswerResult/AnswerResultCard/NextButton");
        env.WaitForCard();
        return env.driver.IsVisible(kPopup);
    }
    void PlayAgain() { env.Tap("ScorePanel/ScoreArea/ScoreCard/Body/NextButton"); }
    // This is the counter in memory. SavedProgress gives the stored one, and the two differ until
    // the next save, which several tests rely on.
    int Counter() { return env.data().showRatePopupCounter; }
    void TapButton(const std::string& panelAndButton) {
        // Old sounds are dropped first, so the comparison demands exactly one click from this tap.
        env.driver.host().audio().ClearRecords();
        env.Tap(kBody + panelAndButton);
        EXPECT_EQ(env.driver.SoundNames(), std::vector<std::string>{"menu_click"}) << panelAndButton << " clicks";
    }
    RatePopupController* Prompt() { return env.driver.Find(kPopup)->Get<RatePopupController>(); }

    RoundHost env;
};

TEST_F(RatePopupTest, FreshInstallOpensAtTheThirdRoundsEndThenLaterBringsItBackSixRoundsOn) {
    Begin();
    const bool opensAt[] = {false, false, true};
    // A counter above 0 goes down by one at a round's end; at 0 the prompt opens and the counter
    // is set to 5. The first two rounds therefore leave 1 and 0, and the third opens the prompt.
    const int counterAfter[] = {1, 0, 5};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        // The prompt is pushed out of place before each round, so a round's end that did not
        // position it would leave y at 7 instead of 100.
        env.driver.Find(kPopup)->rect.anchoredPosition = {7, 7};
        EXPECT_EQ(EndRound(), opensAt[round]);
        EXPECT_EQ(Counter(), counterAfter[round]);
        EXPECT_EQ(env.driver.Find(kPopup)->rect.anchoredPosition.y, 100) << "every call puts the prompt in place";
        if (!opensAt[round]) PlayAgain();
    }
    EXPECT_TRUE(env.driver.IsVisible("RatePopupLayer/UntouchableOverlay"));
    EXPECT_TRUE(env.driver.IsVisible(kBody + "LikeButtonsPanel"));
    EXPECT_FALSE(env.driver.IsVisible(kBody + "RateButtonsPanel"));
    EXPECT_FALSE(env.driver.IsVisible(kBody + "SorryButtonsPanel"));
    EXPECT_EQ(env.SavedProgress().showRatePopupCounter, std::optional<int>(0))
        << "the round saved before the prompt counted; opening it saves nothing";

    TapButton("LikeButtonsPanel/LikeYesButton");
    EXPECT_EQ(env.Text(kBody + "QuestionText"), RatePopupController::kRateQuestion);
    EXPECT_TRUE(env.driver.IsVisible(kBody + "RateButtonsPanel"));
    EXPECT_FALSE(env.driver.IsVisible(kBody + "LikeButtonsPanel"));
    TapButton("RateButtonsPanel/RateLaterButton");
    EXPECT_FALSE(env.driver.IsVisible("RatePopupLayer/UntouchableOverlay"));
    EXPECT_EQ(Counter(), 5);
    EXPECT_EQ(env.SavedProgress().showRatePopupCounter, std::optional<int>(0)) << "later saves nothing";
    env.driver.Advance(0.4);
    EXPECT_FALSE(env.driver.IsVisible(kPopup)) << "shrunk out of view";

    // The counter starts at 5 here. Rounds 4 to 8 take it down to 0 without opening the prompt,
    // and round 9 finds it at 0.
    for (int round = 4; round <= 9; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        PlayAgain();
        EXPECT_EQ(EndRound(), round == 9);
    }
}

TEST_F(RatePopupTest, CounterZeroLoadedFromTheFileOpensAtTheNextRoundsEnd) {
    Begin(0);
    EXPECT_TRUE(EndRound());
    EXPECT_EQ(Counter(), 5);
}

struct NeverAgainCase {
    const char* name;
    std::vector<std::string> taps;  // after the prompt opened
    // Whether the taps lead to the store page; if not, no link at all may have been opened.
    bool linkOpened;
};

class RatePopupNeverAgain : public RatePopupTest, public ::testing::WithParamInterface<NeverAgainCase> {};

TEST_P(RatePopupNeverAgain, SetsMinusOneSavesAtOnceAndNeverOpensAgain) {
    Begin(0);
    ASSERT_TRUE(EndRound());
    for (const std::string& tap : GetParam().taps) TapButton(tap);
    EXPECT_EQ(Counter(), -1);
    EXPECT_EQ(env.SavedProgress().showRatePopupCounter, std::optional<int>(-1))
        << "saved at once, so closing the game now keeps the answer";
    EXPECT_FALSE(env.driver.IsVisible("RatePopupLayer/UntouchableOverlay")) << "the prompt has closed";
    std::vector<std::string> links = env.host().platform().openedLinks();
    if (GetParam().linkOpened)
        EXPECT_EQ(links, std::vector<std::string>{"market://details?id=" +
                                                  std::string(trivium::settings::kPackageIdentifier)});
    else
        EXPECT_EQ(links, std::vector<std::string>{});

    env.driver.Advance(0.4);
    // After "later" the prompt would be back at the sixth round's end, so seven rounds go past
    // that point. The counter must also stay at -1 rather than be counted down further.
    for (int round = 0; round < 7; ++round) {
        PlayAgain();
        EXPECT_FALSE(EndRound()) << "round " << round + 1 << " after the answer";
        EXPECT_EQ(Counter(), -1);
    }
}

const NeverAgainCase kNeverAgain[] = {
    {"rate_now", {"LikeButtonsPanel/LikeYesButton", "RateButtonsPanel/RateYesButton"}, true},
    {"never", {"LikeButtonsPanel/LikeYesButton", "RateButtonsPanel/RateNeverButton"}, false},
    {"no_then_close", {"LikeButtonsPanel/LikeNoButton", "SorryButtonsPanel/CloseButton"}, false},
};
// The case names become part of the test names, where googletest wants them unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, RatePopupNeverAgain, ::testing::ValuesIn(kNeverAgain),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatePopupTest, NoShowsTheFeedbackMessageWithTheAddressInASmallerFont) {
    Begin(0);
    ASSERT_TRUE(EndRound());
    TapButton("LikeButtonsPanel/LikeNoButton");
    const std::string expected =
        "We're very sorry to hear that!\n\nPlease let us know what we can improve. It's very important to us!\n\n" +
        std::string(trivium::settings::kFeedbackEmail);
    EXPECT_EQ(env.Text(kBody + "QuestionText"), expected);
    EXPECT_EQ(Prompt()->QuestionText->fontSize, 30);
    EXPECT_TRUE(env.driver.IsVisible(kBody + "SorryButtonsPanel"));
    EXPECT_FALSE(env.driver.IsVisible(kBody + "LikeButtonsPanel"));
    EXPECT_TRUE(env.driver.IsVisible("RatePopupLayer/UntouchableOverlay")) << "the message stays until closed";

    // Earlier animations are dropped, so the last one recorded below must come from closing the
    // prompt.
    env.driver.host().ClearRecords();
    TapButton("SorryButtonsPanel/CloseButton");
    EXPECT_FALSE(env.driver.IsVisible("RatePopupLayer/UntouchableOverlay"));
    auto played = env.driver.Animations();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().state, "shrink");
    // Recorded paths start at the root Canvas, which the driver's lookups leave out.
    EXPECT_EQ(played.back().path, "Canvas/" + kPopup);
}

}  // namespace

// The closing prompt shrinks for a moment and stays in reach: a quick second tap on the button
// just pressed, or on another closing button, must not act again.
struct SecondTapCase {
    const char* name;
    std::vector<std::string> opening;  // the taps that reach the closing button
    std::string closing;
};

class RatePopupSecondTap : public RatePopupTest, public ::testing::WithParamInterface<SecondTapCase> {};

TEST_P(RatePopupSecondTap, OnTheShrinkingPromptDoesNothing) {
    Begin(0);
    ASSERT_TRUE(EndRound());
    for (const std::string& tap : GetParam().opening) TapButton(tap);
    TapButton(GetParam().closing);
    // The state is taken after the first closing tap and compared with itself later, because each
    // case ends differently: "later" leaves 5, "never" leaves -1 and "rate_now" has also opened a
    // link.
    const int counter = Counter();
    const auto links = env.host().platform().openedLinks();
    const std::string& closing = GetParam().closing;
    // Keeps the panel's name with its slash: in "RateButtonsPanel/RateYesButton" the slash is at
    // index 16, so the first 17 characters remain.
    const std::string panel = closing.substr(0, closing.find('/') + 1);
    // Advance is called only after this loop, so the taps come before the prompt has had its time
    // to shrink. All the closing buttons are tried, since a second tap may hit a neighbour of the
    // one just pressed.
    for (const char* button : {"RateYesButton", "RateLaterButton", "RateNeverButton", "CloseButton"}) {
        env.driver.host().audio().ClearRecords();
        env.driver.Tap(kBody + panel + button);  // a miss is fine: the button is not on this panel
        EXPECT_TRUE(env.driver.SoundNames().empty()) << button << " clicked " << env.driver.SoundNames().size() << " time(s)";
    }
    EXPECT_EQ(Counter(), counter);
    EXPECT_EQ(env.host().platform().openedLinks(), links);
    env.driver.Advance(0.4);
    EXPECT_FALSE(env.driver.IsVisible(kPopup)) << "shrunk out of view";
}

const SecondTapCase kSecondTaps[] = {
    {"rate_now", {"LikeButtonsPanel/LikeYesButton"}, "RateButtonsPanel/RateYesButton"},
    {"later", {"LikeButtonsPanel/LikeYesButton"}, "RateButtonsPanel/RateLaterButton"},
    {"never", {"LikeButtonsPanel/LikeYesButton"}, "RateButtonsPanel/RateNeverButton"},
    {"close", {"LikeButtonsPanel/LikeNoButton"}, "SorryButtonsPanel/CloseButton"},
};
INSTANTIATE_TEST_SUITE_P(Buttons, RatePopupSecondTap, ::testing::ValuesIn(kSecondTaps),
                         [](const auto& info) { return std::string(info.param.name); });

// One tap swaps the prompt's first question for the next panel in the same spot: the rest of a
// quick burst must not press the new panel's buttons.
struct BurstCase {
    const char* name;
    std::string first;
    // Ends with a slash, so it can be appended to kBody for the visibility checks and also be
    // searched for in the path of the element under the spot.
    std::string shownPanel;
    std::vector<std::string> shownButtons;
};

class RatePopupBurst : public RatePopupTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(RatePopupBurst, TheNextPanelTakesNoTapOfTheSameBurst) {
    const BurstCase& c = GetParam();
    Begin(0);
    ASSERT_TRUE(EndRound());
    // The centre has to be read before the tap, which hides the panel that this button belongs to.
    const engine::Vec2 spot = *env.driver.CenterOf(kBody + c.first);
    TapButton(c.first);
    const int counter = Counter();
    ASSERT_TRUE(env.driver.IsVisible(kBody + c.shownPanel));
    engine::Element* under = env.driver.world().input().HitTest(spot);
    ASSERT_TRUE(under && under->Path().find(c.shownPanel) != std::string::npos)
        << "no button of the new panel lies under the first: the burst would test nothing";
    // A triple tap and then some: taps 0.1 s apart in the first button's spot.
    env.driver.host().audio().ClearRecords();
    // These taps land about 0.1, 0.2, 0.3 and 0.4 s after the one that swapped the panels. None
    // may click, change the counter or open a link.
    for (int i = 0; i < 4; ++i) {
        env.driver.Advance(0.1);
        env.driver.TapAt(spot);
    }
    EXPECT_TRUE(env.driver.SoundNames().empty()) << "a button of the new panel clicked";
    EXPECT_TRUE(env.driver.IsVisible(kBody + c.shownPanel));
    EXPECT_EQ(Counter(), counter);
    EXPECT_TRUE(env.host().platform().openedLinks().empty());

    // Waiting for the input system's own constant keeps the pause long enough if that value
    // changes. The tap after it shows that the new panel was only ignoring the burst and does take
    // taps.
    env.driver.Advance(engine::InputSystem::kBurstSeconds);
    env.driver.host().audio().ClearRecords();
    env.driver.TapAt(spot);  // a tap after a pause is a burst of its own: it clicks at once
    // Only the click is checked, because the button under the spot is a different one in each
    // case.
    EXPECT_EQ(env.driver.SoundNames(), std::vector<std::string>{"menu_click"});
}

// The two answers to the first question, each leading to a different panel in the same spot.
const BurstCase kBursts[] = {
    {"yes_then_rate_question", "LikeButtonsPanel/LikeYesButton", "RateButtonsPanel/",
     {"RateYesButton", "RateLaterButton", "RateNeverButton"}},
    {"not_really_then_feedback", "LikeButtonsPanel/LikeNoButton", "SorryButtonsPanel/", {"CloseButton"}},
};
INSTANTIATE_TEST_SUITE_P(Swaps, RatePopupBurst, ::testing::ValuesIn(kBursts),
                         [](const auto& info) { return std::string(info.param.name); });
