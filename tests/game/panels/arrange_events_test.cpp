// The arrange-events panel played by dragging: the drop distance, pushing an occupant out,
// picking a placed event up, judging once all four slots are filled, the one retry, the drag
// under the finger at any scale, and releases outside the board.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/input_system.h"
#include "game/panels/arrange_events_answer_button.h"
#include "game/panels/arrange_events_answer_place.h"
#include "keyboard_panel_host.h"

namespace trivium::testing_panels {
namespace {

// Plays the arrange-events panel through simulated drags and taps and checks what comes out of it:
// slot contents, button size and position, sounds and verdicts. Each test builds its own
// ArrangeHost, shows a question, moves events with DragTo, DropOn or raw pointer input, then reads
// the panel back, so nothing carries over between tests. The events are dealt in an order the
// tests do not assume, so a test that cares about the verdict finds a button by its text. The list
// below stands in the order judged correct: slot k wants entry k.
const std::vector<std::string> kEvents{"Battle of Hastings", "Shakespeare is born", "Napoleon crowned", "Moon landing"};

struct ArrangeHost : PanelHost {
    ArrangeEventsAnswerButton* Button(size_t i) const { return arrange()->AnswerButtons[i]->Get<ArrangeEventsAnswerButton>(); }
    engine::Element* Place(size_t i) const { return arrange()->AnswerPlaces[i]; }
    // The button showing `text` (the first one, when two show it).
    engine::Element* ButtonShowing(const std::string& text) const {
        // With duplicate texts this returns the earlier button in AnswerButtons, whatever slot it
        // already lies in, so a test with two equal texts has to pick its buttons itself.
        for (engine::Element* e : arrange()->AnswerButtons)
            if (e->Get<ArrangeEventsAnswerButton>()->GetAnswerText() == text) return e;
        return nullptr;
    }
    engine::Vec2 Centre(engine::Element* e) {
        // Layout groups are applied first because the frame is computed from the positions they
        // set.
        engine::ApplyLayoutGroups(host.world());
        return engine::ComputeFrame(e).CanvasRect().Center();
    }
    // Drags `button` so that its position ends at `target` (layout units), in one move.
    void DragTo(engine::Element* button, engine::Vec2 target) {
        engine::Vec2 from = Centre(button);
        // Pointer positions are in canvas units and anchoredPosition is in the parent's layout
        // units, so the distance is multiplied by the parent's scale. At scale 0.5 a move of 100
        // layout units is a pointer move of 50.
        engine::Vec2 scale = engine::AccumulatedScale(button->parent());
        // Only the difference is used, so the gap between the button's centre and its
        // anchoredPosition cancels out.
        engine::Vec2 by = target - button->rect.anchoredPosition;
        driver.DragAt(from, from + engine::Vec2{by.x * scale.x, by.y * scale.y}, 1);
    }
    // Uses the slot's position as the button's target, which holds only while slots and buttons
    // measure anchoredPosition from the same origin.
    void DropOn(engine::Element* button, size_t place) { DragTo(button, Place(place)->rect.anchoredPosition); }
    engine::Element* Held(size_t place) const { return Place(place)->Get<ArrangeEventsAnswerPlace>()->GetAnswerButtonFilled(); }
};

// A free event is 320 x 120 with font 20 and belongs to no slot. The other two looks are 300 x 100
// with font 16 in a slot, and 352 x 132 with font 22 while held or lifted, a tenth larger than
// free.
void ExpectFree(ArrangeHost& h, engine::Element* button) {
    EXPECT_EQ(button->rect.sizeDelta, engine::Vec2(320, 120)) << button->Path();
    EXPECT_EQ(button->Get<ArrangeEventsAnswerButton>()->answerText->fontSize, 20) << button->Path();
    EXPECT_EQ(button->Get<ArrangeEventsAnswerButton>()->GetAnswerPlaceFilled(), nullptr) << button->Path();
    (void)h;
}

TEST(ArrangeEvents, ShowQuestionDealsTheEventsOntoTheHomeRows) {
    ArrangeHost h;
    Question q = ArrangeQuestion(kEvents);
    // Calls the controller directly, so the time read next is the moment of showing, before the
    // test runs a frame.
    h.game->ShowQuestion(q);
    const double shown = h.driver.Now();
    // A multiset ignores the dealt order but still notices an event dealt twice or left out.
    std::multiset<std::string> dealt;
    for (size_t i = 0; i < 4; ++i) {
        engine::Element* b = h.arrange()->AnswerButtons[i];
        // The home rows lie 140 units apart going down: 0, -140, -280 and -420.
        EXPECT_EQ(b->rect.anchoredPosition, engine::Vec2(0, -140.f * static_cast<float>(i)));
        ExpectFree(h, b);
        dealt.insert(h.Button(i)->GetAnswerText());
        EXPECT_EQ(h.Held(i), nullptr);
    }
    EXPECT_EQ(dealt, std::multiset<std::string>(kEvents.begin(), kEvents.end()));
    EXPECT_EQ(h.driver.TextOf("ArrangeEvents/QuestionBox/QuestionText"), kArrangeEventsQuestion);

    h.driver.Advance(1.0);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(h.TimesOf(h.Place(i)->Path(), "enlarge"), std::vector<double>{shown}) << "slot " << i;
        auto pops = h.TimesOf(h.arrange()->AnswerButtons[i]->Path(), "enlarge");
        ASSERT_EQ(pops.size(), 1u);
        // The buttons follow the slots one after another, at 0.2, 0.3, 0.4 and 0.5 seconds after
        // showing, so the one second advanced above covers the last of them.
        EXPECT_NEAR(pops[0] - shown, 0.2 + 0.1 * static_cast<double>(i), 1e-6) << "button " << i;
    }
}

// Released `distance` units right of the first slot (left of it when negative). Left of the slots
// lies the board's edge: a button released past it is pulled back inside, but only after the
// drop was judged where it was let go.
struct DropCase {
    float distance;
    // Whether the slot holds the event after the release.
    bool fills;
};

class ArrangeDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(ArrangeDrop, FillsOnlyStrictlyWithinReach) {
    ArrangeHost h;
    Question q = ArrangeQuestion(kEvents);
    h.Show(q);
    engine::Element* b = h.arrange()->AnswerButtons[0];
    // The offset is purely horizontal, so its absolute value is the whole distance from the slot.
    engine::Vec2 target = h.Place(0)->rect.anchoredPosition + engine::Vec2{GetParam().distance, 0};
    // Clears what was recorded while the question was shown, so the sound checks below see the
    // drop alone.
    h.host.ClearRecords();
    h.DragTo(b, target);
    if (GetParam().fills) {
        EXPECT_EQ(h.Held(0), b);
        // A filled slot snaps the event onto its own position, so the 79 units of offset are gone.
        EXPECT_EQ(b->rect.anchoredPosition, h.Place(0)->rect.anchoredPosition);
        EXPECT_EQ(b->rect.sizeDelta, engine::Vec2(300, 100));
        EXPECT_EQ(h.Button(0)->answerText->fontSize, 16);
        EXPECT_EQ(h.driver.SoundNames(), std::vector<std::string>{"slot_fill"});
    } else {
        EXPECT_EQ(h.Held(0), nullptr);
        // A miss on the right stays exactly where it was let go. On the left the board's edge may
        // have moved the event since, so its final position is not compared.
        if (GetParam().distance > 0) {
            EXPECT_EQ(b->rect.anchoredPosition, target);
        }
        ExpectFree(h, b);
        EXPECT_TRUE(h.driver.Sounds().empty());
    }
}

// 79 and 80 bracket the reach on both sides: 79 fills and 80 does not, so the limit itself is
// outside. At -140 the release is farther out still, and being pulled back inside must not turn
// the miss into a fill.
INSTANTIATE_TEST_SUITE_P(Distances, ArrangeDrop, ::testing::Values(DropCase{79, true}, DropCase{80, false}, DropCase{-79, true},
                                           DropCase{-80, false}, DropCase{-140, false}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the minus sign becomes a word: -80 gives "LeftAt80" and
                             // 79 gives "At79".
                             int d = static_cast<int>(info.param.distance);
                             return (d < 0 ? "LeftAt" : "At") + std::to_string(d < 0 ? -d : d);
                         });

TEST(ArrangeEvents, DropOnAnOccupiedSlotPushesTheOccupantOut) {
    ArrangeHost h;
    Question q = ArrangeQuestion(kEvents);
    h.Show(q);
    engine::Element* first = h.arrange()->AnswerButtons[0];
    engine::Element* second = h.arrange()->AnswerButtons[1];
    h.DropOn(first, 2);
    h.host.ClearRecords();
    h.DropOn(second, 2);
    EXPECT_EQ(h.Held(2), second);
    // The push-out sound replaces "slot_fill" here; a drop that pushes an occupant out plays one
    // sound, not two.
    EXPECT_EQ(h.driver.SoundNames(), std::vector<std::string>{"slot_unfill"});
    // The occupant lands about 158 units from the slot, beyond the reach of 80, so it does not lie
    // where a release would fill the slot again.
    EXPECT_EQ(first->rect.anchoredPosition, h.Place(2)->rect.anchoredPosition + engine::Vec2(150, -50));
    ExpectFree(h, first);
    EXPECT_EQ(first->parent()->children().back().get(), first) << "the pushed-out event is drawn in front";
}

TEST(ArrangeEvents, PickingAPlacedEventUpEmptiesItsSlotAndDroppingItBackFillsItAgain) {
    ArrangeHost h;
    Question q = ArrangeQuestion(kEvents);
    h.Show(q);
    // Three filled slots leave one empty, which keeps the panel from judging while the pick-up is
    // examined.
    for (size_t i = 0; i < 3; ++i) h.DropOn(h.arrange()->AnswerButtons[i], i);
    engine::Element* b = h.arrange()->AnswerButtons[1];

    // Held: the slot is empty at once, silently, and the event grows under the finger.
    h.host.ClearRecords();
    // The press is queued by hand because a complete drag would also release. Queued input takes
    // effect in the next Step, which leaves the event held for the checks.
    h.host.world().input().QueuePointerDown(h.Centre(b));
    h.driver.Step();
    EXPECT_EQ(h.Held(1), nullptr);
    EXPECT_EQ(b->rect.sizeDelta, engine::Vec2(352, 132));
    EXPECT_EQ(h.Button(1)->answerText->fontSize, 22);
    EXPECT_TRUE(h.driver.Sounds().empty());
    h.host.world().input().QueuePointerUp(h.Centre(b));
    h.driver.Step();
    EXPECT_EQ(h.Held(1), b) << "a plain tap drops it back into its slot";
    EXPECT_EQ(h.driver.SoundNames(), std::vector<std::string>{"slot_fill"});
    EXPECT_TRUE(h.verdicts.empty()) << "three filled slots are never judged";

    // The dealt order is unknown, so this arrangement may be right or wrong; only the number of
    // verdicts is checked.
    h.DropOn(h.arrange()->AnswerButtons[3], 3);
    EXPECT_EQ(h.verdicts.size(), 1u) << "the fourth slot is judged at once";
}

TEST(ArrangeEvents, JudgesTheShownTextsWithOneRetry) {
    ArrangeHost h;
    Question q = ArrangeQuestion(kEvents);
    auto arrange = [&](std::vector<size_t> order) {  // order[k]: the event dropped into slot k
        for (size_t k = 0; k < 4; ++k) h.DropOn(h.ButtonShowing(kEvents[order[k]]), k);
    };

    h.Show(q);
    // Swaps the two middle events, which is enough to make the order wrong. The first failure
    // carries "try_again".
    arrange({0, 2, 1, 3});
    ASSERT_EQ(h.verdicts.size(), 1u);
    EXPECT_FALSE(h.verdicts[0].correct);
    EXPECT_EQ(h.verdicts[0].parameters, std::vector<std::string>{"try_again"});
    EXPECT_EQ(h.Count("wrong"), 1u);

    h.game->SetGameplayEnabled(true);
    h.Show(q);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(h.Held(i), nullptr) << "slot " << i << " is emptied for the retry";
    // The reversed order fails a second time, and the empty parameters show that the retry has
    // been spent.
    arrange({3, 2, 1, 0});
    ASSERT_EQ(h.verdicts.size(), 2u);
    EXPECT_TRUE(h.verdicts[1].parameters.empty());

    // Another question is shown in between before the first one returns. Its two earlier failures
    // must not stop a right order from being judged correct.
    Question other = ArrangeQuestion({"A", "B", "C", "D"});
    h.game->SetGameplayEnabled(true);
    h.Show(other);
    h.game->SetGameplayEnabled(true);
    h.Show(q);
    arrange({0, 1, 2, 3});
    ASSERT_EQ(h.verdicts.size(), 3u);
    EXPECT_TRUE(h.verdicts[2].correct);
    EXPECT_EQ(h.Count("correct"), 1u);

}

TEST(ArrangeEvents, IdenticalTextsAreInterchangeable) {
    ArrangeHost h;
    Question q = ArrangeQuestion({"Same", "Same", "Third", "Fourth"});
    h.Show(q);
    std::vector<engine::Element*> same;
    for (engine::Element* e : h.arrange()->AnswerButtons)
        if (e->Get<ArrangeEventsAnswerButton>()->GetAnswerText() == "Same") same.push_back(e);
    // Guards the two index accesses that follow.
    ASSERT_EQ(same.size(), 2u);
    // The pair goes in against its button order. Slot 0 only needs the text "Same", so the verdict
    // is correct whichever of the two buttons brings it.
    h.DropOn(same[1], 0);
    h.DropOn(same[0], 1);
    h.DropOn(h.ButtonShowing("Third"), 2);
    h.DropOn(h.ButtonShowing("Fourth"), 3);
    ASSERT_EQ(h.verdicts.size(), 1u);
    EXPECT_TRUE(h.verdicts[0].correct);
}

TEST(ArrangeEvents, OneReportPerQuestion) {
    ArrangeHost h;
    Question q = ArrangeQuestion(kEvents);
    h.Show(q);
    // Shifts each event by one place, so the slots receive events 1, 2, 3 and 0 and none is right.
    for (size_t k = 0; k < 4; ++k) h.DropOn(h.ButtonShowing(kEvents[(k + 1) % 4]), k);
    ASSERT_EQ(h.verdicts.size(), 1u);
    // Picking the event in slot 0 up and putting it back, or moving another, counts nothing now.
    h.DropOn(h.Held(0), 0);
    // Moves the event from slot 1 onto the occupied slot 0, after the drop above has already
    // filled the board once more.
    h.DropOn(h.Held(1), 0);
    // Gives a delayed second report a full second to show up before the counts are compared.
    h.driver.Advance(1.0);
    EXPECT_EQ(h.verdicts.size(), 1u);
    EXPECT_EQ(h.Count("wrong"), 1u);
}

TEST(ArrangeEvents, DraggedEventStaysUnderTheFingerAtAnyScale) {
    for (float scale : {1.0f, 0.5f, 1.5f}) {
        SCOPED_TRACE("panel scale " + std::to_string(scale));
        ArrangeHost h;
        Question q = ArrangeQuestion(kEvents);
        h.Show(q);
        // The scale changes after the question is shown, so the drag has to use the scale in force
        // when the finger moves, not one stored at showing.
        h.arrangePanel->rect.localScale = {scale, scale};
        engine::Element* b = h.arrange()->AnswerButtons[0];
        engine::Vec2 from = h.Centre(b);
        engine::Vec2 to = from + engine::Vec2{-90, -130};
        auto& input = h.host.world().input();
        input.QueuePointerDown(from);
        h.driver.Step();
        // Three partial moves instead of one, so an error made at each step would add up and show
        // in the final position.
        for (int i = 1; i <= 3; ++i) {
            input.QueuePointerMove(from + (to - from) * (static_cast<float>(i) / 3));
            h.driver.Step();
        }
        // Measured before the release, which could snap the event or pull it inside. At scale 0.5
        // the pointer's -90 must become -180 layout units for the centre to match.
        engine::Vec2 under = h.Centre(b);
        EXPECT_NEAR(under.x, to.x, 0.01);
        EXPECT_NEAR(under.y, to.y, 0.01);
        input.QueuePointerUp(to);
        h.driver.Step();
    }
}

TEST(ArrangeEvents, EventReleasedOutsideTheBoardComesBackInside) {
    ArrangeHost h;
    Question q = ArrangeQuestion(kEvents);
    h.Show(q);
    engine::Element* board = h.arrangePanel->Find("Board");
    const engine::Rect area = engine::ComputeFrame(board).CanvasRect();
    // The releases go past the right edge, past the bottom, and past the left and top edges
    // together, since y grows upwards.
    for (engine::Vec2 by : {engine::Vec2{600, 0}, engine::Vec2{0, -900}, engine::Vec2{-900, 700}}) {
        engine::Element* b = h.arrange()->AnswerButtons[3];
        engine::Vec2 from = h.Centre(b);
        h.driver.DragAt(from, from + by, 2);
        const engine::Rect r = engine::ComputeFrame(b).CanvasRect();
        EXPECT_GE(r.x, area.x - 0.01f);
        EXPECT_GE(r.y, area.y - 0.01f);
        EXPECT_LE(r.x + r.w, area.x + area.w + 0.01f);
        EXPECT_LE(r.y + r.h, area.y + area.h + 0.01f);
        // And it can be picked up again from where it lies.
        h.DropOn(b, 3);
        EXPECT_EQ(h.Held(3), b);
        // Takes the event out of slot 3 and back to its home row at -420, so the next release
        // starts from the same place.
        h.DragTo(b, {0, -420});
    }
}

// Tap-to-place: events are put in order by taps alone, a lifted event shows raised and a second
// tap on it puts it down, and an event tapped in a slot while another is lifted gives way to it.
TEST(ArrangeEvents, TapsAlonePlaceTheEventsWithTheSoundsAndPushOutOfADrop) {
    ArrangeHost h;
    Question q = ArrangeQuestion(kEvents);
    h.Show(q);
    // Finds the centre afresh for each tap, because events move as they are placed and pushed out.
    auto tap = [&](engine::Element* e) { h.driver.TapAt(h.Centre(e)); };

    engine::Element* first = h.ButtonShowing(kEvents[0]);
    tap(first);
    EXPECT_EQ(h.arrange()->liftedButton(), first);
    EXPECT_EQ(first->rect.sizeDelta, engine::Vec2(352, 132)) << "lifted: raised";
    tap(first);
    EXPECT_EQ(h.arrange()->liftedButton(), nullptr) << "a second tap puts it down";
    EXPECT_EQ(first->rect.sizeDelta, engine::Vec2(320, 120));

    // The wrong event into slot 0 first, then the right one tapped onto it pushes it out.
    engine::Element* second = h.ButtonShowing(kEvents[1]);
    // The first tap lifts the event and the tap on the slot places it.
    tap(second);
    tap(h.Place(0));
    EXPECT_EQ(h.Held(0), second);
    tap(first);
    h.host.ClearRecords();
    tap(second);  // the event in slot 0, while the first is lifted
    EXPECT_EQ(h.Held(0), first);
    EXPECT_EQ(second->Get<ArrangeEventsAnswerButton>()->GetAnswerPlaceFilled(), nullptr);
    EXPECT_EQ(second->rect.anchoredPosition, h.Place(0)->rect.anchoredPosition + ArrangeEventsAnswerButton::kPushOut);
    // Only the last sound is compared, so sounds played earlier in the same tap do not matter.
    EXPECT_EQ(h.driver.SoundNames().back(), "slot_unfill");

    // Starts at 1 because slot 0 already holds its right event. The first round picks up the event
    // just pushed out, from where it landed.
    for (size_t k = 1; k < 4; ++k) {
        tap(h.ButtonShowing(kEvents[k]));
        tap(h.Place(k));
    }
    ASSERT_EQ(h.verdicts.size(), 1u);
    EXPECT_TRUE(h.verdicts[0].correct);
}

}  // namespace
}  // namespace trivium::testing_panels
