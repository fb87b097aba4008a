// The letter keyboard's layout: slots per line, their size, font, step and centred positions, the
// answer area's height, space slots, and how many letter buttons a question gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/data/content_validation.h"
#include "keyboard_panel_host.h"

namespace trivium::testing_panels {
namespace {

// Checks the letter keyboard's geometry and letters for answers of many shapes. A table of
// LayoutCase entries gives the expected slots and button count, and the parameterised test shows
// each answer and compares the controller's lists with it. The controller keeps one list of all
// slots, spaces included, one of the slots that take a letter, and one of the letter buttons on
// offer. Further tests measure the panel's parts against each other, call the shuffling and
// normalising functions directly, and time how the letter buttons appear.
struct LayoutCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string answer;
    float size;
    int font;
    std::vector<size_t> rowLengths;  // characters per line, spaces included
    // Counted across lines: in "Rio\nSao Paulo" the first line takes slots 0 to 2, so the space
    // after "Sao" is slot 6.
    std::vector<size_t> spaceSlots;  // positions in the layout order of all slots
    size_t letterButtons;
};

class KeyboardLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(KeyboardLayout, PlacesSlotsAndLetters) {
    const LayoutCase& c = GetParam();
    PanelHost h;
    Question q = GuessQuestion(c.answer);
    h.Show(q);
    AnswerKeyboardController* kb = h.keyboard();

    // Slots stand 10 units apart, so a size of 60 gives a step of 70.
    const float step = c.size + 10;
    size_t expectedSlots = 0;
    for (size_t n : c.rowLengths) expectedSlots += n;
    // Stops here on a mismatch, because the loops below index the list by the expected count.
    ASSERT_EQ(kb->allAnswerButtonGameObjects.size(), expectedSlots);
    // The area grows by 70 for each line whatever the slot size, even when smaller slots step by
    // only 50.
    EXPECT_EQ(kb->answerButtonParent->rect.sizeDelta.y, 70.f * static_cast<float>(c.rowLengths.size()));
    EXPECT_EQ(kb->answerButtonParent->rect.sizeDelta.x, 0.f);

    size_t k = 0;
    for (size_t row = 0; row < c.rowLengths.size(); ++row) {
        const auto length = static_cast<float>(c.rowLengths[row]);
        for (size_t j = 0; j < c.rowLengths[row]; ++j, ++k) {
            engine::Element* slot = kb->allAnswerButtonGameObjects[k];
            SCOPED_TRACE("slot " + std::to_string(k) + " (row " + std::to_string(row) + ")");
            // Centres the line on zero. Five slots with a step of 70 start at -(175 - 35) = -140
            // and end at 140.
            EXPECT_FLOAT_EQ(slot->rect.anchoredPosition.x, step * static_cast<float>(j) - (step * length * 0.5f - step * 0.5f));
            // The first line already lies one step below the origin, so with a step of 70 the
            // lines are at -70 and -140.
            EXPECT_FLOAT_EQ(slot->rect.anchoredPosition.y, -step * static_cast<float>(row + 1));
            EXPECT_EQ(slot->rect.sizeDelta, engine::Vec2(c.size, c.size));
            auto* button = slot->Get<KeyboardAnswerButton>();
            EXPECT_EQ(button->buttonText->fontSize, c.font);
            // A space keeps its place in the line but is drawn transparent, takes no letter and is
            // missing from the fillable list.
            bool space = std::count(c.spaceSlots.begin(), c.spaceSlots.end(), k) > 0;
            EXPECT_EQ(button->IsFillable(), !space);
            EXPECT_EQ(h.StateOf(slot), space ? "transparent" : "reset");
            EXPECT_EQ(std::count(kb->answerButtonGameObjects.begin(), kb->answerButtonGameObjects.end(), slot), space ? 0 : 1);
        }
    }

    // Every letter of the answer has a button of its own; the rest are fillers from A to Z.
    std::u32string needed = NormaliseAnswer(c.answer);
    // Normalising drops spaces and line breaks, so "NEW YORK" has eight slots but seven to fill.
    EXPECT_EQ(kb->answerButtonGameObjects.size(), needed.size());
    ASSERT_EQ(kb->availableButtonGameObjects.size(), c.letterButtons);
    std::u32string fillers;
    for (size_t i = 0; i < c.letterButtons; ++i) {
        std::u32string letter = DecodeUtf8(kb->AvailableButtonAt(i)->letter());
        // The length is taken after decoding, since a letter such as Ü is one code point but two
        // bytes.
        ASSERT_EQ(letter.size(), 1u) << "button " << i << " shows \"" << kb->AvailableButtonAt(i)->letter() << "\"";
        // Each match is struck off once, so repeated letters need a button each: "Rio\nSao Paulo"
        // needs three buttons with O. A filler that equals a needed letter may be struck off
        // first; the real one then counts as the filler.
        if (auto at = needed.find(letter[0]); at != std::u32string::npos)
            needed.erase(at, 1);
        else
            fillers += letter;
    }
    EXPECT_TRUE(needed.empty()) << "letters of the answer without a button: " << EncodeUtf8(needed);
    for (char32_t f : fillers) EXPECT_TRUE(f >= U'A' && f <= U'Z') << "filler " << EncodeUtf8(f);
}

// The longest line sets the size for the whole answer: up to 9 characters give 60, 10 to 12 give
// 50, and 13 or 14 give 40. The button count is the next multiple of seven above the number of
// letters, but at least 14, so 13 letters get 14 buttons, 14 get 21 and 21 get 28.
INSTANTIATE_TEST_SUITE_P(
    Answers, KeyboardLayout,
    ::testing::Values(LayoutCase{"Paris", "Paris", 60, 40, {5}, {}, 14},
                      LayoutCase{"NewYork", "NEW YORK", 60, 40, {8}, {3}, 14},
                      LayoutCase{"TwoLinesWithSpace", "Rio\nSao Paulo", 60, 40, {3, 9}, {6}, 14},
                      LayoutCase{"ThreeAndNine", "abc\nabcdefghi", 60, 40, {3, 9}, {}, 14},
                      LayoutCase{"ThirteenLetters", "ABCDEFGHIJKLM", 40, 30, {13}, {}, 14},
                      LayoutCase{"TenLetters", "ABCDEFGHIJ", 50, 36, {10}, {}, 14},
                      LayoutCase{"TwelveWithSpace", "ABCDE FGHIJK", 50, 36, {12}, {5}, 14},
                      LayoutCase{"FourteenLetters", "ABCDEFGHIJKLMN", 40, 30, {14}, {}, 21},
                      LayoutCase{"LongThenShorter", "ABCDEFGHIJKLM\nABCDEFGHIJK", 40, 30, {13, 11}, {}, 28},
                      LayoutCase{"TwentyOneLetters", "ABCDEFGHIJK\nLMNOPQRSTU", 50, 36, {11, 10}, {}, 28},
                      LayoutCase{"Unicode", "Zürich", 60, 40, {6}, {}, 14},
                      LayoutCase{"DigitsAndPunctuation", "R2-D2", 60, 40, {5}, {}, 14}),
    [](const auto& info) { return std::string(info.param.name); });

// However long the answer (up to 27 letters over three lines), the slots, the hint row and the
// letter area stand clear of each other and of the picture, inside the panel.
TEST(KeyboardLayoutRoom, SlotsHintRowAndLettersNeverMeetThePicture) {
    // The longest answer the loader takes, in even lines.
    std::string longest;
    for (size_t i = 0; i < kMaxGuessAnswerLetters; ++i) {
        // For 27 letters over three lines this breaks before letters 9 and 18, giving three lines
        // of nine.
        if (i > 0 && i % (kMaxGuessAnswerLetters / kMaxGuessAnswerLines) == 0) longest += '\n';
        // Wraps round after Z, so letter 26 is A again.
        longest += static_cast<char>('A' + i % 26);
    }
    for (const std::string& answer : {std::string("Paris"), std::string("United\nKingdom"),
                                     std::string("ABCDEFGHIJKLM\nABCDEFGHIJK"), std::string("Federative\nRepublic of\nBrazil"),
                                     longest, std::string("ABCDEFGHIJKLMN\nABCDEFGHIJKLM")}) {
        SCOPED_TRACE("answer \"" + answer + "\"");
        PanelHost h;
        Question q = GuessQuestion(answer);
        h.Show(q, 2.0);  // every letter has popped in
        engine::ApplyLayoutGroups(h.host.world());
        auto rectOf = [](const engine::Element* e) { return engine::ComputeFrame(e).CanvasRect(); };
        const engine::Rect panel = rectOf(h.imageGuessPanel);
        const engine::Rect picture = rectOf(h.imageGuessPanel->Find("ImageQuestionPanel"));
        const engine::Rect actions = rectOf(h.imageGuessPanel->Find("Keyboard/Actions"));
        const engine::Rect letters = rectOf(h.imageGuessPanel->Find("Keyboard/AvailableButtons"));
        EXPECT_GE(picture.h, 200.f) << "the picture shrank out of use";
        // Starting values beyond any real edge, so the first slot replaces both. Since y grows
        // upwards, the top is the largest y + h and the bottom the smallest y.
        float slotsTop = -1e9f, slotsBottom = 1e9f;
        for (engine::Element* slot : h.keyboard()->allAnswerButtonGameObjects) {
            const engine::Rect r = rectOf(slot);
            slotsTop = std::max(slotsTop, r.y + r.h);
            slotsBottom = std::min(slotsBottom, r.y);
            EXPECT_GE(r.x, panel.x);
            EXPECT_LE(r.x + r.w, panel.x + panel.w);
        }
        // From top to bottom the order is picture, slots, hint row, letters and panel edge. Each
        // check compares one neighbouring pair, and touching edges are allowed.
        EXPECT_LE(slotsTop, picture.y) << "the slots reach into the picture";
        EXPECT_GE(slotsBottom, actions.y + actions.h) << "the slots reach into the hint row";
        EXPECT_GE(actions.y, letters.y + letters.h) << "the hint row lies on the letters";
        EXPECT_GE(letters.y, panel.y) << "the letters run off the panel";
        for (engine::Element* letter : h.keyboard()->availableButtonGameObjects) {
            const engine::Rect r = rectOf(letter);
            // The small tolerance absorbs rounding in the computed frames.
            EXPECT_GE(r.y, letters.y - 0.01f);
            EXPECT_LE(r.y + r.h, letters.y + letters.h + 0.01f);
        }
    }
}

TEST(KeyboardLetters, ShuffledStringHasTheLettersAndFillsUpToSevens) {
    PanelHost h;
    struct Case {
        std::string input;
        size_t total;
    };
    // The inputs sit on both sides of each step: 13 letters fill up to 14, 14 go to 21, 20 still
    // fit 21, and 21 go to 28. The space and the line break are not counted.
    for (const Case& c : {Case{"A", 14}, Case{"ABCDEFGHIJKLM", 14}, Case{"ABCDEFG\nHIJKLMN", 21},
                          Case{"ABCDEFGHIJ KLMNOPQRST", 21}, Case{"ABCDEFGHIJKLMNOPQRSTU", 28}, Case{"ÄÖÜ", 14}}) {
        // The result depends on the random generator, so a failure also names the seed it ran
        // with.
        SCOPED_TRACE("input \"" + c.input + "\", seed " + std::to_string(engine::Random::CurrentSeed()));
        std::u32string out = DecodeUtf8(h.keyboard()->GetShuffledString(c.input));
        EXPECT_EQ(out.size(), c.total);
        std::u32string letters = DecodeUtf8(c.input);
        std::erase_if(letters, [](char32_t ch) { return ch == U' ' || ch == U'\n'; });
        for (char32_t ch : letters) {
            auto at = out.find(ch);
            ASSERT_NE(at, std::u32string::npos) << "missing " << EncodeUtf8(ch);
            // Removing each letter as it is found makes repeated letters count separately and
            // leaves only the fillers for the last check.
            out.erase(at, 1);
        }
        for (char32_t f : out) EXPECT_TRUE(f >= U'A' && f <= U'Z') << "filler " << EncodeUtf8(f);
    }
}

TEST(KeyboardLetters, AnswersAreCodePointsUpperCasedOneToOne) {
    EXPECT_EQ(NormaliseAnswer("Zürich"), U"ZÜRICH");
    EXPECT_EQ(NormaliseAnswer("new york\nCity"), U"NEWYORKCITY");
    // One code point in, one out: ß becomes the capital ẞ, never "SS".
    EXPECT_EQ(NormaliseAnswer("Straße"), U"STRAẞE");
    EXPECT_EQ(NormaliseAnswer("Αθήνα"), U"ΑΘΉΝΑ");
    // The byte 0xFF is not valid UTF-8, so it decodes to the replacement character while its
    // neighbours survive. The literal is split because "\xffb" would be read as one longer hex
    // escape.
    EXPECT_EQ(DecodeUtf8(std::string("a\xff") + "b"), U"a\uFFFDb");
}

TEST(KeyboardLetters, LetterButtonsPopInWithinTheirDelays) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    // Shown through the controller directly, so the buttons can be examined before a frame has
    // run.
    h.game->ShowQuestion(q);
    const double shown = h.driver.Now();
    AnswerKeyboardController* kb = h.keyboard();
    for (size_t i = 0; i < kb->availableButtonGameObjects.size(); ++i) {
        // A button that is still invisible already accepts taps; appearing is only an animation.
        EXPECT_TRUE(kb->AvailableButtonAt(i)->interactable()) << "button " << i << " takes taps while it appears";
        EXPECT_EQ(h.StateOf(kb->availableButtonGameObjects[i]), "not-visible");
    }
    // Pooled buttons share one name, so watch each button's own state frame by frame.
    std::vector<double> poppedAt(kb->availableButtonGameObjects.size(), -1);
    // With 14 buttons the longest wait is 0.059 x 13, about 0.77 seconds, which fits into sixty
    // frames at sixty a second.
    for (int frame = 0; frame < 60; ++frame) {
        h.driver.Step();
        // The value -1 marks a button that has not appeared yet, so only the first frame in the
        // "enlarge" state is kept.
        for (size_t i = 0; i < poppedAt.size(); ++i)
            if (poppedAt[i] < 0 && h.StateOf(kb->availableButtonGameObjects[i]) == "enlarge") poppedAt[i] = h.driver.Now();
    }
    for (size_t i = 0; i < poppedAt.size(); ++i) {
        // Without this check a button that never appeared would keep -1 and pass the upper limit
        // below.
        ASSERT_GE(poppedAt[i], 0) << "button " << i << " never popped in";
        // Button i waits r / 1000 x i seconds, r in 0..59, and pops in on the first frame at or past it.
        EXPECT_LE(poppedAt[i] - shown, 0.059 * static_cast<double>(i) + 2.0 / 60 + 1e-9) << "button " << i;
    }
}

}  // namespace
}  // namespace trivium::testing_panels
