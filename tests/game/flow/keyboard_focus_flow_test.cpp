// A keyboard player's session on the real scenes: Enter starts from the main menu, the first Tab
// lands on each screen's main button, and the focus follows the screen that covers the one it was on.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_system.h"
#include "game/menus/mixed_level_button.h"
#include "game/panels/text_abcd_controller.h"
#include "tests/game/round/round_host.h"

namespace {

using trivium::testing_round::RoundHost;

std::string FocusedPath(RoundHost& env) {
    engine::Element* e = env.driver.world().input().focused();
    return e ? e->Path() : "<no focus>";
}

TEST(KeyboardFocusFlow, EnterStartsARoundAndTheFirstTabOfEachScreenLandsOnItsMainButton) {
    RoundHost env({{.id = "locked", .pointsNeeded = 500, .questions = 2}, {.id = "open", .questions = 2}});
    env.StartMenu();
    env.driver.Advance(1);
    ASSERT_TRUE(env.driver.Key("enter"));
    env.driver.Advance(1.5);
    ASSERT_TRUE(env.driver.IsVisible("MixedLevelChoice")) << "Enter on the main menu did not start";

    ASSERT_TRUE(env.driver.Key("tab"));
    engine::Element* focused = env.driver.world().input().focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_NE(focused->Path().find("LevelButton"), std::string::npos) << "focus on " << focused->Path();
    auto* level = focused->parent()->Get<trivium::MixedLevelButton>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->nameText->text(), "open") << "not the first open level";
    ASSERT_TRUE(env.driver.Key("enter"));
    env.driver.Advance(2);
    ASSERT_EQ(env.scene(), "GameScene");
    // Until the first question's answers have popped in.
    trivium::TextABCDController* panel = nullptr;
    for (int i = 0; i < 50 && !(panel && !panel->answerButtonGameObjects.empty()); ++i) {
        env.driver.Advance(0.1);
        engine::Element* e = env.driver.Find("TextABCD");
        panel = e ? e->Get<trivium::TextABCDController>() : nullptr;
    }
    ASSERT_TRUE(panel && !panel->answerButtonGameObjects.empty()) << "no question came";
    env.driver.Advance(1);
    EXPECT_EQ(env.driver.world().input().focused(), panel->answerButtonGameObjects[0])
        << "the ring did not follow onto the question's first answer; focus on " << FocusedPath(env);

    // A tap on the question, which presses nothing, hides the ring.
    env.driver.TapAt(*env.driver.CenterOf("TextABCD/QuestionScrollView"));
    ASSERT_EQ(env.driver.world().input().focused(), nullptr);
    ASSERT_TRUE(env.driver.Key("tab"));
    EXPECT_EQ(env.driver.world().input().focused(), panel->answerButtonGameObjects[0]) << "focus on " << FocusedPath(env);
}

TEST(KeyboardFocusFlow, TheFocusGoesOntoTheCardOrPopupThatCoversTheButtonItWasOn) {
    RoundHost env({{.id = "level", .questions = 2}});
    env.StartMenu();
    env.StartRound("level");
    env.driver.Advance(1);
    ASSERT_TRUE(env.driver.Key("tab"));
    ASSERT_TRUE(env.driver.Key("enter"));  // answers with the first answer
    env.driver.Advance(2.5);
    ASSERT_TRUE(env.driver.IsVisible("AnswerResult"));
    EXPECT_EQ(FocusedPath(env).find("AnswerResult/AnswerResultCard/NextButton") != std::string::npos, true)
        << "focus on " << FocusedPath(env);
    ASSERT_TRUE(env.driver.Key("enter"));
    env.driver.Advance(1.5);

    // HINT with no credits opens a popup over the panel: the focus moves onto it.
    env.data().credits = 0;
    for (int i = 0; i < 12 && FocusedPath(env).find("HintButton") == std::string::npos; ++i) env.driver.Key("tab");
    ASSERT_NE(FocusedPath(env).find("HintButton"), std::string::npos) << "no Tab reaches HINT";
    ASSERT_TRUE(env.driver.Key("enter"));
    env.driver.Advance(0.6);
    EXPECT_NE(FocusedPath(env).find("ConfirmPopup"), std::string::npos) << "focus on " << FocusedPath(env);
}

}  // namespace
