// Typing on the letter keyboard through taps and through the keys: letters go to the first free
// slot, a tapped slot (or Backspace) gives its letter back, and a complete answer is judged once by
// the normalised answer.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/input/input_system.h"
#include "keyboard_panel_host.h"

namespace trivium::testing_panels {
namespace {

// Plays the letter keyboard through a PanelHost that each test builds for itself: a guess question
// is shown, letters are pressed by taps or keys, and the slots are read back as one string with a
// dot for each free slot. Verdicts are counted by the recorder that RecordVerdicts returns, so it
// is attached before the letters whose judgement matters. Sounds pile up in the host, which is why
// ClearRecords comes just before the presses being counted. Tests about the pop-in show the
// question through the game controller and move the clock themselves.
struct TypingCase {
    const char* name;
    std::string answer;
    std::string typed;
    bool correct;
};

class KeyboardTyping : public ::testing::TestWithParam<TypingCase> {};

// By taps on the letters, and again on the keys in lower case (either case presses the letter).
TEST_P(KeyboardTyping, JudgesTheCompleteAnswer) {
    const TypingCase& c = GetParam();
    // A new host for each pass keeps the counters apart: the tapped pass leaves one verdict
    // behind, and the key pass must again see exactly one.
    for (bool keys : {false, true}) {
        SCOPED_TRACE(keys ? "typed on the keys" : "tapped");
        PanelHost h;
        Question q = GuessQuestion(c.answer);
        h.Show(q);
        RecordingGuess* verdicts = h.RecordVerdicts();
        if (keys) {
            // Only the bytes of A to Z are lowered. The two UTF-8 bytes of Ü fall outside that
            // range, so "ZÜRICH" is typed as "zÜrich" and the character stays whole.
            std::string lower = c.typed;
            for (char& ch : lower)
                if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            h.driver.Type(lower);
        } else {
            h.Type(c.typed);
        }
        // The slots show capitals whichever case was typed, so "paris" reads back as PARIS. A
        // wrong answer stays in its slots too: PRAIS is still there after its verdict.
        EXPECT_EQ(h.SlotTexts(), c.typed);
        // Both counters are checked, so a second verdict or one of the other kind fails as well as
        // a missing one.
        EXPECT_EQ(verdicts->correct, c.correct ? 1 : 0);
        EXPECT_EQ(verdicts->wrong, c.correct ? 0 : 1);
    }
}

// The case name becomes part of the test name, where googletest takes only letters, digits and
// underscores; that is why it is a field of its own and not made from answers such as "R2-D2".
// That answer also needs two separate buttons for its two 2s.
INSTANTIATE_TEST_SUITE_P(Answers, KeyboardTyping,
                         ::testing::Values(TypingCase{"InOrder", "Paris", "PARIS", true},
                                           TypingCase{"WrongOrder", "Paris", "PRAIS", false},
                                           TypingCase{"SpacesAreNotTyped", "NEW YORK", "NEWYORK", true},
                                           TypingCase{"LowerCaseAnswer", "lima", "LIMA", true},
                                           TypingCase{"UnicodeAnswer", "Zürich", "ZÜRICH", true},
                                           TypingCase{"DigitsAndPunctuation", "R2-D2", "R2-D2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyboardTaps, FilledSlotGivesItsLetterBackAndTheNextLetterTakesTheFirstFreeSlot) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    RecordingGuess* verdicts = h.RecordVerdicts();
    h.Type("PAR");
    // Slots count from 0, so after "PAR" slot 1 holds the A. The pointer is kept because the slot
    // lets go of its button once it is tapped.
    KeyboardAvailableButton* a = h.Slot(1)->GetAvailableButton();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->interactable());
    // Drops the clicks of P, A and R, so the single click counted below is the one from tapping
    // the slot.
    h.host.ClearRecords();

    h.Tap(h.Slot(1)->element());
    EXPECT_EQ(h.SlotTexts(), "P.R..");
    EXPECT_EQ(h.Count("letter_click"), 1u);
    EXPECT_TRUE(a->interactable()) << "the letter is back in the letter area";
    // The returned letter takes presses at once but is drawn a little later: it is still
    // not-visible in the frame of the tap and grows within the next 0.1 s.
    EXPECT_EQ(h.StateOf(a->element()), "not-visible");
    h.driver.Advance(0.1);
    EXPECT_EQ(h.StateOf(a->element()), "enlarge");

    h.Type("I");
    EXPECT_EQ(h.SlotTexts(), "PIR..");
    h.Type("AS");
    EXPECT_EQ(h.SlotTexts(), "PIRAS");
    EXPECT_EQ(verdicts->wrong, 1);
}

TEST(KeyboardKeys, ALetterPressesTheFirstShownButtonWithItAndBackspaceTheLastUnlockedSlot) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    // Fixed letters make the button indices known: P is at 1, the two As at 2 and 4, R at 6. The
    // first A must be the one that the key picks.
    h.SetLetters("XPAXAXRSIXXXXX");
    RecordingGuess* verdicts = h.RecordVerdicts();
    h.host.ClearRecords();

    h.driver.Key("a");
    KeyboardAvailableButton* firstA = h.keyboard()->AvailableButtonAt(2);
    EXPECT_EQ(h.Slot(0)->GetAvailableButton(), firstA) << "the first A of the letter area, as a tap on it";
    EXPECT_EQ(h.StateOf(firstA->element()), "shrink");
    EXPECT_EQ(h.Count("letter_click"), 1u);

    // A letter without a button and a key that is no letter both leave the slots and the click
    // count as they were.
    h.driver.Key("q");  // no button carries it
    h.driver.Key("enter");
    EXPECT_EQ(h.SlotTexts(), "A....");
    EXPECT_EQ(h.Count("letter_click"), 1u);

    h.driver.Type("Pr");
    // The middle slot locked with its right letter, as the fill-in hint does.
    h.Slot(1)->ResetButton();
    // Button 1 is the P that the reset has just released. Putting it back this way keeps the text
    // at APR but turns slot 1 from a typed slot into a locked one.
    h.Slot(1)->SetCorrectAvailableButton(h.keyboard()->AvailableButtonAt(1));
    EXPECT_EQ(h.SlotTexts(), "APR..");
    h.driver.Key("backspace");
    EXPECT_EQ(h.SlotTexts(), "AP...");
    // The first of these two skips the locked P and takes the A from slot 0; the second finds no
    // unlocked letter left and changes nothing.
    h.driver.Key("backspace");
    h.driver.Key("backspace");
    EXPECT_EQ(h.SlotTexts(), ".P...") << "the locked slot keeps its letter";
    h.driver.Key("backspace");
    EXPECT_EQ(h.SlotTexts(), ".P...");
    // At most three of the five slots were ever filled, so nothing was complete enough to be
    // judged.
    EXPECT_EQ(verdicts->correct + verdicts->wrong, 0);
}

TEST(KeyboardKeys, TheMarksCarryATickOrACrossOnEverySlot) {
    for (bool right : {false, true}) {
        PanelHost h;
        Question q = GuessQuestion("Lima");
        h.Show(q);
        // Both words use the same four letters, so only their order decides between tick and
        // cross.
        h.driver.Type(right ? "lima" : "lmia");
        h.driver.Advance(1.0);  // the correct wave has reached the last slot
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(h.Slot(i)->element()->Find("RightMark")->activeSelf(), right) << "slot " << i;
            EXPECT_EQ(h.Slot(i)->element()->Find("WrongMark")->activeSelf(), !right) << "slot " << i;
        }
    }
}

TEST(KeyboardTaps, FreeSlotIgnoresTheTap) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    h.Type("P");
    h.host.ClearRecords();
    h.Tap(h.Slot(2)->element());
    EXPECT_EQ(h.SlotTexts(), "P....");
    // The message is evaluated only when the check fails, that is when there is a first sound to
    // name; front() on an empty list would be undefined.
    EXPECT_TRUE(h.driver.Sounds().empty()) << "first sound: " << h.driver.Sounds().front().clip;
}

TEST(KeyboardTaps, LetterTappedWithNoFreeSlotHidesAndGoesNowhere) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    RecordingGuess* verdicts = h.RecordVerdicts();
    h.Type("PARIS");
    ASSERT_EQ(verdicts->correct, 1);
    KeyboardAvailableButton* spare = nullptr;
    // The loop runs to the end, so it picks the last letter still free to press. There must be
    // more buttons than the five letters of the answer, which the assertion after it checks.
    for (engine::Element* e : h.keyboard()->availableButtonGameObjects)
        if (auto* b = e->Get<KeyboardAvailableButton>(); b->interactable()) spare = b;
    ASSERT_NE(spare, nullptr);
    h.Tap(spare->element());
    EXPECT_FALSE(spare->interactable());
    EXPECT_EQ(h.StateOf(spare->element()), "shrink");
    EXPECT_EQ(h.SlotTexts(), "PARIS");
    for (size_t i = 0; i < 5; ++i) EXPECT_NE(h.Slot(i)->GetAvailableButton(), spare) << "slot " << i;
    EXPECT_EQ(verdicts->correct + verdicts->wrong, 1) << "a full answer is not judged again";
}

// A letter tapped while it still pops in must not pop back in afterwards, visible but dead.
TEST(KeyboardTaps, LetterTappedWhileAppearingStaysHidden) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    // The question goes straight to the game controller and no time passes, so the last button has
    // not begun to appear; the assertion below makes sure of it.
    h.game->ShowQuestion(q);
    AnswerKeyboardController* kb = h.keyboard();
    KeyboardAvailableButton* last = kb->AvailableButtonAt(kb->availableButtonGameObjects.size() - 1);
    ASSERT_EQ(h.StateOf(last->element()), "not-visible");
    last->OnClick();  // still scaled to nothing, so out of reach of a real tap
    // Long enough for the whole pop-in to run out. If the button's own appearance were still
    // pending, its state would end as "enlarge" instead of "shrink".
    h.driver.Advance(1.0);
    EXPECT_EQ(h.StateOf(last->element()), "shrink");
    EXPECT_FALSE(last->interactable());
    EXPECT_EQ(h.Slot(0)->GetAvailableButton(), last);
}

TEST(KeyboardTaps, ResetKeyboardBringsEveryLetterAndSlotBack) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    h.RecordVerdicts();
    // Credits for the two hints below.
    h.data_manager()->credits = 100;
    h.Type("PA");
    h.keyboard()->OnClickHintFillIn();  // locks one more slot
    h.keyboard()->OnClickHintRemoveUseless();
    // The reset has three kinds of change to undo: typed letters, a slot locked by the hint, and
    // letters taken out of the letter area.
    h.keyboard()->ResetKeyboard();
    EXPECT_EQ(h.SlotTexts(), ".....");
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(h.Slot(i)->interactable()) << "slot " << i;
        EXPECT_EQ(h.Slot(i)->GetAvailableButton(), nullptr) << "slot " << i;
        EXPECT_EQ(h.StateOf(h.Slot(i)->element()), "reset") << "slot " << i;
    }
    h.driver.Advance(0.1);
    for (engine::Element* e : h.keyboard()->availableButtonGameObjects) {
        EXPECT_TRUE(e->Get<KeyboardAvailableButton>()->interactable());
        EXPECT_EQ(h.StateOf(e), "enlarge");
    }
}

}  // namespace
}  // namespace trivium::testing_panels

namespace trivium::testing_panels {
namespace {

// Letters typed while the letter buttons still pop in land where they belong, from any moment
// after the question shows, at a quick typist's 7.5 keys a second; a doubled letter lands twice.
TEST(KeyboardKeys, LettersTypedWhileTheButtonsPopInAreTakenAtOnce) {
    // Collected over all words and start times. A late start may find every button drawn, so a
    // single key on a hidden button is enough to show that the case was met.
    bool typedOnAHiddenButton = false;
    for (const std::string answer : {"FRANCE", "MISSISSIPPI"}) {
        for (double start : {0.05, 0.1, 0.3}) {
            SCOPED_TRACE(answer + " typed from " + std::to_string(start) + " s after the question showed");
            PanelHost h;
            Question q = GuessQuestion(answer);
            h.game->ShowQuestion(q);
            RecordingGuess* verdicts = h.RecordVerdicts();
            // The answer's letters only on the last buttons, which pop in last.
            const size_t n = h.keyboard()->availableButtonGameObjects.size();
            // The subtraction below is unsigned: with fewer buttons than letters it would wrap
            // round to a huge count of Xs.
            ASSERT_GE(n, answer.size());
            h.SetLetters(std::string(n - answer.size(), 'X') + answer);
            h.driver.Advance(start);
            for (char c : answer) {
                // Looked up before the key is pressed, because the press takes the button away. A
                // horizontal scale of 0 means that it is not drawn yet.
                KeyboardAvailableButton* b = h.Letter(std::string(1, c));
                ASSERT_NE(b, nullptr);
                if (b->element()->animScale.x == 0) typedOnAHiddenButton = true;
                ASSERT_TRUE(h.driver.Key(std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c))))));
                // About 0.133 s between keys: FRANCE started at 0.05 s has its last key at about
                // 0.72 s.
                h.driver.Advance(1.0 / 7.5);
            }
            EXPECT_EQ(h.SlotTexts(), answer);
            EXPECT_EQ(verdicts->correct, 1);
        }
    }
    EXPECT_TRUE(typedOnAHiddenButton) << "every letter had popped in before its key: the test shows nothing";
}

// After a Tab the focus stands on a button; the space of "new zealand" is part of the answer.
TEST(KeyboardKeys, ASpaceTypedIntoTheAnswerNeverPressesTheFocusedButton) {
    PanelHost h;
    Question q = GuessQuestion("New Zealand");
    h.Show(q);
    RecordingGuess* verdicts = h.RecordVerdicts();
    // Kept to show that the space set off nothing that costs credits; the menu_click count below
    // catches other button presses.
    const int credits = h.data_manager()->credits;
    ASSERT_TRUE(h.driver.Key("tab"));
    engine::Element* focused = h.host.world().input().focused();
    ASSERT_NE(focused, nullptr) << "nothing to focus: the test would show nothing";
    // Cleared after the Tab, so the sounds counted at the end come from the typing alone.
    h.host.ClearRecords();
    h.driver.Type("new zealand");
    h.driver.Advance(1);
    EXPECT_EQ(verdicts->correct, 1) << "the answer was not taken whole; slots: " << h.SlotTexts()
                                    << ", focused " << focused->Path();
    EXPECT_EQ(h.data_manager()->credits, credits);
    EXPECT_EQ(h.Count("menu_click"), 0u) << "the space pressed " << focused->Path();
}

}  // namespace
}  // namespace trivium::testing_panels
