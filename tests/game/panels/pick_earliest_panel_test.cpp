// The pick-earliest panel in the game scene: the fixed question, the two events, the pop-in
// timeline and the verdict at once, for "correctAnswer" 0, 1 and another value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_host.h"
#include "game/panels/pick_earliest_controller.h"

namespace trivium::choice_test {
namespace {

// The fields earlier and later hold the names of button elements, not the texts of the events;
// only event1 is compared with what the panel shows.
struct Pair {
    const char* uuid;
    const char* event1;
    const char* earlier;  // the button of the earlier event
    const char* later;
};

class PickEarliestPairs : public ::testing::TestWithParam<Pair> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(h.StartPanels()); }
    ChoiceHost h;
};

TEST_P(PickEarliestPairs, ShowsBothEventsThenJudgesTheTapAtOnce) {
    const Pair& p = GetParam();
    // Show returns the time at which the question appeared, and Since turns the recorded times
    // into distances from it.
    double t0 = h.Show(p.uuid);
    EXPECT_EQ(h.driver.TextOf("Canvas/PickEarliest/QuestionCircle"), "Which came first?");
    EXPECT_EQ(h.driver.TextOf("Canvas/PickEarliest/Button1/Button1Text"), p.event1);
    EXPECT_FALSE(h.driver.IsVisible("Canvas/PickEarliest/Button1"));
    EXPECT_FALSE(h.driver.IsVisible("Canvas/PickEarliest/Button2"));
    // Half a second covers the whole timeline: the question at 0 and both buttons at 0.2.
    h.driver.Advance(0.5);
    EXPECT_EQ(Since(t0, h.PlaysOf("PickEarliest/QuestionCircle", "enlarge")), (std::vector<double>{0}));
    EXPECT_EQ(Since(t0, h.PlaysOf("PickEarliest/Button1", "not-visible")), (std::vector<double>{0}));
    EXPECT_EQ(Since(t0, h.PlaysOf("PickEarliest/Button2", "not-visible")), (std::vector<double>{0}));
    EXPECT_EQ(Since(t0, h.PlaysOf("PickEarliest/Button1", "enlarge-horizontal")), (std::vector<double>{0.2}));
    EXPECT_EQ(Since(t0, h.PlaysOf("PickEarliest/Button2", "enlarge-horizontal")), (std::vector<double>{0.2}));

    double tap = h.now();
    ASSERT_TRUE(h.driver.Tap(std::string("Canvas/PickEarliest/") + p.earlier)) << h.driver.lastError();
    ASSERT_EQ(h.round->reports.size(), 1u);
    EXPECT_TRUE(h.round->reports[0].correct);
    // No time is advanced between the tap and this check, so a verdict that waited for an
    // animation would not be there yet.
    EXPECT_NEAR(h.round->reports[0].time, tap, 1e-6);
    EXPECT_EQ(Since(tap, h.SoundsOf("correct")), (std::vector<double>{0}));

    // Shows the same question again in the same scene, so the panel must become answerable a
    // second time. The reports add up, which makes the wrong answer number 1 in the list.
    h.Show(p.uuid);
    h.driver.Advance(0.5);
    tap = h.now();
    ASSERT_TRUE(h.driver.Tap(std::string("Canvas/PickEarliest/") + p.later)) << h.driver.lastError();
    ASSERT_EQ(h.round->reports.size(), 2u);
    EXPECT_FALSE(h.round->reports[1].correct);
    EXPECT_TRUE(h.round->reports[1].parameters.empty());
    EXPECT_NEAR(h.round->reports[1].time, tap, 1e-6);
    EXPECT_EQ(Since(tap, h.SoundsOf("wrong")), (std::vector<double>{0}));
}

// "pick-first" has Button1 as the earlier event and "pick-second" has Button2. "pick-other" stands
// for a correctAnswer that is neither 0 nor 1, and it is judged like 1, so Button2 is right there
// too.
INSTANTIATE_TEST_SUITE_P(CorrectAnswers, PickEarliestPairs,
                         ::testing::Values(Pair{"pick-first", "The first Moon landing", "Button1", "Button2"},
                                           Pair{"pick-second", "The invention of the telephone", "Button2", "Button1"},
                                           Pair{"pick-other", "The opening of the Suez Canal", "Button2", "Button1"}),
                         [](const auto& info) {
                             // Test names may not contain hyphens, so "pick-first" becomes
                             // "pick_first".
                             std::string name = info.param.uuid;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace trivium::choice_test
