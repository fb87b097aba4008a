// The keyboard's hints and give-up: prices and refusals, which letters are useless, how many
// slots the fill-in hint locks and where it takes the letters from, and the two popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "keyboard_panel_host.h"

namespace trivium::testing_panels {
namespace {

// Checks the answer keyboard's two paid hints, its popups and the back key, on questions shown by
// a PanelHost. The hints are bought by tapping through the popup or run by calling the keyboard
// directly. GetButtonsToRemove lists what the removal may take, while the fill-in locks right
// letters into slots and returns wrong ones to the letter area. A test that needs an exact layout
// calls Show, then SetLetters, then Type. The hints choose at random, so a test either builds a
// layout with one outcome or accepts each possible one.
enum class Hint { RemoveUseless, FillIn };

// The credits in balance are set before the popup opens, and taken tells whether they buy the
// hint. The cases lie on both sides of each price: 10 buys the removal and 9 does not, 15 buys the
// fill-in and 14 does not.
struct PriceCase {
    const char* name;
    Hint hint;
    int balance;
    bool taken;
};

class HintPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(HintPrice, ChargesAndSavesOrRefusesSilently) {
    const PriceCase& c = GetParam();
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    h.data_manager()->credits = c.balance;
    h.TapNamed("HintButton");
    EXPECT_EQ(h.driver.TextOf("HintPopupCreditsText"), "Your credits: " + std::to_string(c.balance));
    h.driver.Advance(0.5);
    const std::string before = h.SlotTexts();
    h.TapNamed(c.hint == Hint::RemoveUseless ? "RemoveUselessButton" : "FillInButton");

    const int cost = c.hint == Hint::RemoveUseless ? 10 : 15;
    EXPECT_EQ(h.data_manager()->credits, c.taken ? c.balance - cost : c.balance);
    EXPECT_EQ(h.StateOf(h.keyboard()->HintPopup), c.taken ? "shrink" : "enlarge");
    if (c.taken) {
        EXPECT_EQ(h.SavedCredits(), c.balance - cost) << "the charge is saved at once";
    } else {
        EXPECT_EQ(h.SlotTexts(), before);
    }
    if (c.taken && c.hint == Hint::FillIn) {
        EXPECT_NE(h.SlotTexts(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, HintPrice,
                         ::testing::Values(PriceCase{"RemoveUselessAt10", Hint::RemoveUseless, 10, true},
                                           PriceCase{"RemoveUselessAt9", Hint::RemoveUseless, 9, false},
                                           PriceCase{"FillInAt15", Hint::FillIn, 15, true},
                                           PriceCase{"FillInAt14", Hint::FillIn, 14, false}),
                         [](const auto& info) { return std::string(info.param.name); });

size_t InteractableLetters(PanelHost& h) {
    size_t n = 0;
    for (engine::Element* e : h.keyboard()->availableButtonGameObjects) n += e->Get<KeyboardAvailableButton>()->interactable();
    return n;
}

TEST(RemoveUseless, FiveLetterAnswerHasNineUselessLettersAndLosesThree) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    SCOPED_TRACE("seed " + std::to_string(engine::Random::CurrentSeed()));
    auto candidates = h.keyboard()->GetButtonsToRemove();
    EXPECT_EQ(candidates.size(), 9u);
    for (auto& c : candidates) EXPECT_EQ(c.Second, "available");

    h.data_manager()->credits = 100;
    h.keyboard()->OnClickHintRemoveUseless();
    EXPECT_EQ(h.data_manager()->credits, 90);
    // The 5 letters of PARIS and the 9 useless ones make 14, and 11 left means that 3 were hidden.
    EXPECT_EQ(InteractableLetters(h), 11u);
    // Every letter of the answer can still be typed.
    h.RecordVerdicts();
    h.Type("PARIS");
    EXPECT_EQ(h.SlotTexts(), "PARIS");
}

TEST(RemoveUseless, NothingUselessCostsNothing) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    // Hiding the nine useless letters by hand leaves just the five of the answer. The 50 credits
    // set next would cover the price, so the refusal can only come from having nothing to remove.
    for (auto& c : h.keyboard()->GetButtonsToRemove()) c.First->Get<KeyboardAvailableButton>()->HideButton();
    h.data_manager()->credits = 50;
    h.TapNamed("HintButton");
    h.driver.Advance(0.5);
    h.TapNamed("RemoveUselessButton");
    EXPECT_EQ(h.data_manager()->credits, 50);
    EXPECT_EQ(h.StateOf(h.keyboard()->HintPopup), "enlarge");
    EXPECT_EQ(InteractableLetters(h), 5u);
}

TEST(KeyboardHints, ASecondTapOnTheClosingPopupBuysNothing) {
    for (const char* button : {"RemoveUselessButton", "FillInButton"}) {
        SCOPED_TRACE(button);
        PanelHost h;
        Question q = GuessQuestion("Paris");
        h.Show(q);
        // Enough to pay for either hint twice, so an unchanged balance after the second tap is not
        // a lack of credits.
        h.data_manager()->credits = 100;
        h.TapNamed("HintButton");
        h.driver.Advance(0.5);
        h.TapNamed(button);
        const int afterOne = h.data_manager()->credits;
        EXPECT_LT(afterOne, 100);
        h.TapNamed(button);  // the popup is still shrinking under the finger
        EXPECT_EQ(h.data_manager()->credits, afterOne);
        EXPECT_EQ(h.StateOf(h.keyboard()->HintPopup), "shrink");
    }
}

TEST(RemoveUseless, SlotWithALetterNotInTheAnswerIsEmptiedForGood) {
    PanelHost h;
    Question q = GuessQuestion("ABCDE");
    h.Show(q);
    h.SetLetters("ABCDEVWXYZQRST");
    h.Type("X");
    // Leave the slot's letter as the only useless one.
    for (auto& c : h.keyboard()->GetButtonsToRemove())
        if (c.Second == "available") c.First->Get<KeyboardAvailableButton>()->HideButton();
    auto candidates = h.keyboard()->GetButtonsToRemove();
    ASSERT_EQ(candidates.size(), 1u);
    // An "answer" entry points at the slot, an "available" one at the letter in the letter area.
    EXPECT_EQ(candidates[0].Second, "answer");
    EXPECT_EQ(candidates[0].First, h.Slot(0)->element());
    KeyboardAvailableButton* x = h.Slot(0)->GetAvailableButton();

    h.data_manager()->credits = 10;
    h.keyboard()->OnClickHintRemoveUseless();
    EXPECT_EQ(h.data_manager()->credits, 0);
    EXPECT_EQ(h.SlotTexts(), ".....");
    EXPECT_TRUE(h.Slot(0)->interactable());
    // A letter taken out of a slot could come back to the letter area; after a second of animation
    // the X must still be hidden, or it could be typed again.
    h.driver.Advance(1.0);
    EXPECT_FALSE(x->interactable());
    EXPECT_EQ(h.StateOf(x->element()), "shrink");
}

TEST(RemoveUseless, ALaterCopyIsUselessOnceASlotHoldsTheFirstEvenMisplaced) {
    PanelHost h;
    Question q = GuessQuestion("ABCDE");
    h.Show(q);
    h.SetLetters("ABCDEAVWXYZQRS");
    // B lands in slot 0 and A in slot 1. The useless ones are then the second A and V, W, X, Y, Z,
    // Q, R and S, nine in all, while C, D and E are still needed.
    h.Type("BA");  // both misplaced, both needed
    auto candidates = h.keyboard()->GetButtonsToRemove();
    std::set<std::string> letters;
    for (auto& c : candidates) {
        EXPECT_EQ(c.Second, "available");
        letters.insert(c.First->Get<KeyboardAvailableButton>()->letter());
    }
    EXPECT_EQ(candidates.size(), 9u);
    EXPECT_TRUE(letters.count("A")) << "the second A is useless";
    EXPECT_FALSE(letters.count("B"));
}

TEST(RemoveUseless, ASlotLockedByTheFillInStaysWhenASpareCopySitsInAnEarlierSlot) {
    PanelHost h;
    Question q = GuessQuestion("ABCDE");
    h.Show(q);
    h.SetLetters("ABCDEEVWXYZQRS");
    h.Type("E");  // the first E, misplaced in slot 0
    KeyboardAvailableButton* spare = h.Letter("E");
    ASSERT_NE(spare, nullptr);
    h.Slot(4)->SetCorrectAvailableButton(spare);  // as the fill-in hint locks the last slot
    spare->HideButton();
    ASSERT_FALSE(h.Slot(4)->interactable());

    bool slotZero = false;
    // The answer has one E, and the locked slot provides it. Going through the slots from the left
    // and keeping the first E found would spare slot 0 and offer the locked slot for removal
    // instead.
    for (auto& c : h.keyboard()->GetButtonsToRemove()) {
        EXPECT_NE(c.First, h.Slot(4)->element()) << "the locked slot is a removal candidate";
        slotZero |= c.First == h.Slot(0)->element();
    }
    EXPECT_TRUE(slotZero) << "the spare E in slot 0 is the useless copy";

    // Whatever the hint picks, the locked E stays and the question can still be answered.
    h.data_manager()->credits = 100;
    h.keyboard()->OnClickHintRemoveUseless();
    EXPECT_EQ(h.Slot(4)->text(), "E");
    EXPECT_FALSE(h.Slot(4)->interactable());
}

struct FillCountCase {
    std::string answer;
    size_t locked;
};

class FillInCount : public ::testing::TestWithParam<FillCountCase> {};

// Nothing is typed beforehand, so a filled slot is one the hint has filled. Which slots it picks
// is random, so the test checks each filled one for the right letter, the lock and the mark, and
// compares only their number with the case.
TEST_P(FillInCount, LocksAQuarterOfTheSlotsHalvesToEven) {
    PanelHost h;
    Question q = GuessQuestion(GetParam().answer);
    h.Show(q);
    h.RecordVerdicts();
    h.keyboard()->FillInSomeLetters();
    const std::u32string answer = NormaliseAnswer(GetParam().answer);
    size_t locked = 0;
    for (size_t i = 0; i < answer.size(); ++i) {
        KeyboardAnswerButton* slot = h.Slot(i);
        if (slot->text().empty()) continue;
        ++locked;
        EXPECT_EQ(slot->text(), EncodeUtf8(answer[i])) << "slot " << i;
        EXPECT_FALSE(slot->interactable()) << "slot " << i;
        EXPECT_EQ(h.StateOf(slot->element()), "mark-correct") << "slot " << i;
    }
    EXPECT_EQ(locked, GetParam().locked);
}

// A quarter of the length, with halves rounded to the even number: 5 gives 1.25 and locks 1, 6
// gives 1.5 and locks 2, 10 gives 2.5 and locks 2, 18 gives 4.5 and locks 4. Lengths 10 and 18 are
// the ones that would differ if halves were rounded up. Two letters give 0.5, which would round to
// 0, but at least one slot is locked.
INSTANTIATE_TEST_SUITE_P(Lengths, FillInCount,
                         ::testing::Values(FillCountCase{"PARIS", 1}, FillCountCase{"MADRID", 2},
                                           FillCountCase{"WASHINGTON", 2}, FillCountCase{"RIO DE JANEIROXY", 4},
                                           FillCountCase{"ABCDEFGHIJKLMNOPQR", 4}, FillCountCase{"AB", 1}),
                         [](const auto& info) { return "Letters" + std::to_string(NormaliseAnswer(info.param.answer).size()); });

TEST(FillIn, TakesBothWrongSlotsBeforeAnyFreeOne) {
    PanelHost h;
    Question q = GuessQuestion("ABCDEFGHIJ");
    h.Show(q);
    h.SetLetters("ABCDEFGHIJXYZW");
    h.RecordVerdicts();
    // Ten slots mean two to lock. Slots 0 and 1 are wrong, 2 to 6 are right and 7 to 9 are free,
    // so the two picks must fall on X and Y in whatever order.
    h.Type("XYCDEFG");
    KeyboardAvailableButton* x = h.Slot(0)->GetAvailableButton();
    KeyboardAvailableButton* y = h.Slot(1)->GetAvailableButton();
    h.keyboard()->FillInSomeLetters();
    EXPECT_EQ(h.SlotTexts(), "ABCDEFG...");
    EXPECT_FALSE(h.Slot(0)->interactable());
    EXPECT_FALSE(h.Slot(1)->interactable());
    EXPECT_TRUE(x->interactable()) << "the wrong X is back in the letter area";
    EXPECT_TRUE(y->interactable()) << "the wrong Y is back in the letter area";
}

TEST(FillIn, TwoSlotsHoldingEachOthersLettersBothEndLocked) {
    PanelHost h;
    Question q = GuessQuestion("ABCDEF");
    h.Show(q);
    h.SetLetters("ABCDEFVWXYZQRS");
    RecordingGuess* verdicts = h.RecordVerdicts();
    // Six slots mean two to lock, and these two hold each other's letter. If slot 0 goes first, it
    // takes the A out of slot 1 and its B returns to the letter area, where slot 1 then finds it;
    // the other order mirrors this.
    h.Type("BA");
    KeyboardAvailableButton* a = h.Slot(1)->GetAvailableButton();
    KeyboardAvailableButton* b = h.Slot(0)->GetAvailableButton();
    h.keyboard()->FillInSomeLetters();
    EXPECT_EQ(h.SlotTexts(), "AB....");
    EXPECT_EQ(h.Slot(0)->GetAvailableButton(), a);
    EXPECT_EQ(h.Slot(1)->GetAvailableButton(), b);
    EXPECT_FALSE(h.Slot(0)->interactable());
    EXPECT_FALSE(h.Slot(1)->interactable());
    // The letter that went back to the letter area and was taken again at once stays hidden.
    h.driver.Advance(1.0);
    for (KeyboardAvailableButton* letter : {a, b}) {
        EXPECT_FALSE(letter->interactable()) << letter->letter();
        EXPECT_EQ(h.StateOf(letter->element()), "shrink") << letter->letter();
    }
    EXPECT_EQ(verdicts->correct + verdicts->wrong, 0);
}

// Slot 0 needs the A that sits wrongly in slot 2; which of the two wrong slots the hint picks
// is random, so run it under several seeds and check what each pick does.
TEST(FillIn, RightLetterIsTakenFromAnotherWrongSlot) {
    bool movedSeen = false;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PanelHost h;
        Question q = GuessQuestion("ABCDE");
        h.Show(q);
        h.SetLetters("ABCDEVWXYZQRST");
        h.RecordVerdicts();
        // One slot of five gets locked. X in slot 0 and A in slot 2 are wrong, B and D are right.
        // Picking slot 0 moves the A there, empties slot 2 and sends X back; picking slot 2
        // fetches the C and sends A back, while X stays.
        h.Type("XBAD");
        KeyboardAvailableButton* a = h.Slot(2)->GetAvailableButton();
        KeyboardAvailableButton* x = h.Slot(0)->GetAvailableButton();
        // Set just before the hint, so that the seed governs its pick, and reset straight after,
        // because the source is static and would carry over into the next host.
        engine::Random::SetSeedSource([seed] { return seed; });
        h.keyboard()->FillInSomeLetters();
        engine::Random::SetSeedSource(nullptr);
        if (h.SlotTexts() == "AB.D.") {
            movedSeen = true;
            EXPECT_EQ(h.Slot(0)->GetAvailableButton(), a);
            EXPECT_FALSE(h.Slot(0)->interactable());
            EXPECT_TRUE(h.Slot(2)->interactable());
            EXPECT_FALSE(a->interactable()) << "the moved A stays out of the letter area";
            EXPECT_TRUE(x->interactable());
        } else {
            EXPECT_EQ(h.SlotTexts(), "XBCD.") << "slot 2 took its C from the letter area";
            EXPECT_TRUE(a->interactable());
        }
    }
    // Without this, a run in which every seed picked slot 2 would pass and never have tested the
    // move.
    EXPECT_TRUE(movedSeen);
}

TEST(FillIn, FillingTheLastFreeSlotJudgesAtOnce) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    RecordingGuess* verdicts = h.RecordVerdicts();
    h.Type("PARI");
    // PARI is right and slot 4 is the only one free, so the single pick must be the S. No frame is
    // stepped before the check, so the judging has to happen inside this call.
    h.keyboard()->FillInSomeLetters();
    EXPECT_EQ(h.SlotTexts(), "PARIS");
    EXPECT_EQ(verdicts->correct, 1);
}

TEST(Popups, OpeningOneClosesTheOther) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    AnswerKeyboardController* kb = h.keyboard();
    EXPECT_FALSE(h.driver.IsVisible("HintPopup"));
    EXPECT_FALSE(h.driver.IsVisible("GiveUpPopup"));
    h.TapNamed("GiveUpButton");
    h.driver.Advance(0.5);
    EXPECT_EQ(h.StateOf(kb->GiveUpPopup), "enlarge");
    h.TapNamed("HintButton");
    EXPECT_EQ(h.StateOf(kb->HintPopup), "enlarge");
    // The popup that gives way vanishes at once, without the shrink that the cancel button plays.
    EXPECT_EQ(h.StateOf(kb->GiveUpPopup), "not-visible");
    EXPECT_FALSE(h.driver.IsVisible("GiveUpPopup"));
    h.driver.Advance(0.5);
    h.TapNamed("GiveUpButton");
    EXPECT_EQ(h.StateOf(kb->HintPopup), "not-visible");
    h.driver.Advance(0.5);
    h.TapNamed("GiveUpCancelButton");
    EXPECT_EQ(h.StateOf(kb->GiveUpPopup), "shrink");
    h.driver.Advance(0.5);
    h.TapNamed("HintButton");
    h.driver.Advance(0.5);
    h.TapNamed("HintCancelButton");
    EXPECT_EQ(h.StateOf(kb->HintPopup), "shrink");
    h.driver.Advance(0.5);
    EXPECT_FALSE(h.driver.IsVisible("HintPopup"));
    EXPECT_TRUE(h.verdicts.empty());
}

}  // namespace
}  // namespace trivium::testing_panels

namespace trivium::testing_panels {
namespace {

// The back key with a popup open closes it as its cancel button would; only the next one leaves.
struct BackCase {
    const char* name;
    const char* opener;
    const char* popup;
};
class PopupBack : public ::testing::TestWithParam<BackCase> {};

TEST_P(PopupBack, ClosesThePopupFirstAndLeavesOnlyWithNoneOpen) {
    PanelHost h;
    // The second back goes to MenuScene, so the name needs a scene behind it; an almost empty one
    // is enough.
    h.host.world().scenes().Register("MenuScene", [](engine::World& w) { w.Create("Menu"); });
    Question q = GuessQuestion("Paris");
    h.Show(q);
    ASSERT_TRUE(h.driver.StepUntilTakesPresses(GetParam().opener)) << h.driver.lastError();
    h.TapNamed(GetParam().opener);
    h.driver.Advance(0.5);
    engine::Element* popup = h.driver.Find(GetParam().popup);
    // Makes sure the popup is open, or the first back would find nothing to close and leave the
    // round.
    ASSERT_EQ(h.StateOf(popup), "enlarge");

    h.driver.Back();
    EXPECT_EQ(h.StateOf(popup), "shrink") << "the back key did not close the popup";
    h.driver.Advance(0.5);
    EXPECT_EQ(h.host.world().scenes().currentScene(), "PanelTest") << "the back meant for the popup left the round";

    h.driver.Back();
    h.driver.Step();
    EXPECT_EQ(h.host.world().scenes().currentScene(), "MenuScene");
}

const BackCase kBackCases[] = {
    {"hint", "HintButton", "HintPopup"},
    {"give_up", "GiveUpButton", "GiveUpPopup"},
};
INSTANTIATE_TEST_SUITE_P(Popups, PopupBack, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trivium::testing_panels
