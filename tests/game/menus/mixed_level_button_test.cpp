/*
 * Tests the button that stands for one level: its lock state, texts, side, tint and picture, and
 * how its name is sized. Each test starts the menu, instantiates the button from the scene's own
 * builder and calls Setup, which receives the level, its parent category, the points earned and
 * the side. Several tests call Setup more than once on the same button, because pooled buttons are
 * reused and nothing from the earlier level may remain. Font sizes are compared with the value
 * read before the first Setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/menus/mixed_level_button.h"
#include "game/scenes/menu_scene.h"
#include "tests/game/scenes/game_host.h"

namespace trivium {
namespace {

using testing_game::GameHost;

// One row of the table: the level's threshold, the points the player has, the side asked for, and
// the lock state and text expected from them.
struct LevelCase {
    const char* name;
    int needed;
    int points;
    bool leftPos;
    bool unlocked;
    const char* unlockedText;
};

// Validity is tested first, so an invalid picture gives false instead of a bad dereference, and
// two invalid pictures do not count as equal. The size is compared as well as the bytes, since a 2
// by 3 and a 3 by 2 picture have equally many.
bool SamePixels(const engine::Picture& a, const engine::Picture& b) {
    return engine::IsValid(a) && engine::IsValid(b) && a->width == b->width && a->height == b->height &&
           a->rgba == b->rgba;
}

// GoogleTest finds this by argument lookup and prints the case name in failures in place of raw
// bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelButtonSetup : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelButtonSetup, ShowsTheLockByThePointsOfTheCategoryShown) {
    const LevelCase& c = GetParam();
    GameHost game;
    game.StartMenu();
    engine::Element* root = engine::Instantiate(game.world(), BuildLevelButton);
    auto* button = root->Get<MixedLevelButton>();
    Category parent{"general", "General", {}, 0, 0, true, "", "", true};
    // The button keeps a pointer to this very object, as the category check below shows, so the
    // level must live as long as the button uses it.
    Category level{"general-x", "Expert", {}, c.needed, 3, true, "", "", false};

    button->Setup(level, parent, c.points, c.leftPos);

    EXPECT_EQ(button->unlocked, c.unlocked);
    EXPECT_EQ(button->category, &level);
    EXPECT_EQ(button->nameText->text(), "Expert");
    EXPECT_EQ(button->unlockedText->text(), c.unlockedText);
    // The side is a horizontal offset from the middle, 130 units left or right, with no vertical
    // shift.
    EXPECT_EQ(button->button->rect.anchoredPosition.x, c.leftPos ? -130.f : 130.f);
    EXPECT_EQ(button->button->rect.anchoredPosition.y, 0.f);
    // A locked level is shown at half strength; 0.5 has an exact float value, so plain equality
    // works.
    EXPECT_EQ(button->nameText->color.a, c.unlocked ? 1.f : 0.5f);

    // The tint carries the same half alpha when locked. Colours are compared as bytes so that tiny
    // float differences do not matter.
    engine::Color tint = engine::ParseHtmlColor("#004C73")->WithAlpha(c.unlocked ? 1.f : 0.5f);
    for (engine::Image* image : root->GetAllInChildren<engine::Image>()) {
        // The lock picture has its own colours and is left out here; it is checked for plain white
        // further down.
        if (image == button->buttonImage) continue;
        EXPECT_EQ(engine::ToBytes(image->color), engine::ToBytes(tint)) << image->element()->Path();
    }
    // The expected picture is loaded through the same platform call by name, so the test compares
    // pixels and needs no stored copy.
    auto expected = game.world().platform()->LoadResourcePicture(c.unlocked ? "category-images/level-unlocked"
                                                                            : "category-images/level-locked");
    EXPECT_TRUE(SamePixels(button->buttonImage->picture, expected)) << "the lock picture";
    EXPECT_EQ(engine::ToBytes(button->buttonImage->color), engine::ToBytes(engine::Color::White()))
        << "the picture itself is not tinted";
}

// The threshold is inclusive: 10 points of 10 unlock. Below it the text gives the points still
// missing, so 10 - 9 shows "1 points", with no singular form, and 30 - 0 shows "30 points".
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelButtonSetup,
    testing::Values(LevelCase{"FreeLevel", 0, 0, true, true, "unlocked"},
                    LevelCase{"PointsEqualTheThreshold", 10, 10, false, true, "unlocked"},
                    LevelCase{"PointsPastTheThreshold", 10, 250, true, true, "unlocked"},
                    LevelCase{"OnePointShort", 10, 9, false, false, "1 points\nto unlock"},
                    LevelCase{"NoPointsYet", 30, 0, true, false, "30 points\nto unlock"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelButton, ReusedForAnUnlockedLevelShowsItsNameAtFullStrength) {
    GameHost game;
    game.StartMenu();
    engine::Element* root = engine::Instantiate(game.world(), BuildLevelButton);
    auto* button = root->Get<MixedLevelButton>();
    Category parent{"history", "History", {}, 0, 0, false, "", "", true};
    Category locked{"history-2", "Moderns", {}, 50, 2, true, "", "", false};
    Category open{"general-1", "Beginner", {}, 0, 1, true, "", "", false};

    // The locked setup has to come first: it leaves the name at half alpha, which the second call
    // must undo.
    button->Setup(locked, parent, 0, true);
    button->Setup(open, parent, 0, false);

    // White here includes full alpha, so a leftover 0.5 from the locked level would fail.
    EXPECT_EQ(engine::ToBytes(button->nameText->color), engine::ToBytes(engine::Color::White()));
    EXPECT_EQ(button->unlockedText->text(), "unlocked");
}

// Every word of a name on one line of its button: a long name shrinks before it would break a
// word, and a pooled button shown a short name afterwards has its full size back.
TEST(LevelButton, NamesShrinkToKeepEachWordWhole) {
    GameHost game;
    game.StartMenu();
    engine::Element* root = engine::Instantiate(game.world(), BuildLevelButton);
    auto* button = root->Get<MixedLevelButton>();
    // Read before any Setup, while the font still has the size given by the layout.
    const int fullSize = button->nameText->fontSize;
    Category parent{"general", "General", {}, 0, 0, true, "", "", true};
    engine::TextMeasurer* measurer = game.world().textMeasurer();
    ASSERT_NE(measurer, nullptr);
    // The box of the name's text element is measured once; each name has to fit this same width
    // and height.
    const engine::Rect box = engine::ComputeFrame(button->nameText->element()).local;
    // The order matters: "Beginner" comes last, so the final check sees a short name right after
    // longer ones have shrunk the font.
    for (const char* name : {"Cartographer", "Grand Cartographers", "Encyclopaedist", "Beginner"}) {
        Category level{"general-x", name, {}, 0, 3, true, "", "", false};
        button->Setup(level, parent, 0, true);
        engine::Text& text = *button->nameText;
        std::string words = name;
        // Cuts the name at spaces. "Grand Cartographers" has 19 characters: the first pass takes 0
        // to 5, the next starts at 6, finds no space and stops at 19, and from becomes 20, which
        // ends the loop. The min turns "not found" into the end of the name.
        for (size_t from = 0; from <= words.size();) {
            size_t to = std::min(words.find(' ', from), words.size());
            std::string word = words.substr(from, to - from);
            EXPECT_LE(measurer->Measure(word, text.fontSize, text.fontStyle, 0, text.lineSpacing).x, box.w)
                << "\"" << word << "\" of \"" << name << "\" breaks at size " << text.fontSize;
            from = to + 1;
        }
        // After the single words, the whole name is measured at the box's width, so the lines it
        // wraps into must also fit the height.
        EXPECT_LE(measurer->Measure(name, text.fontSize, text.fontStyle, box.w, text.lineSpacing).y, box.h) << name;
    }
    EXPECT_EQ(button->nameText->fontSize, fullSize) << "a short name after a long one";
}

}  // namespace
// Covers both sides of the sizing rule: one word wider than the box must shrink, while two words
// that each fit must not, because a break at the space is allowed.
TEST(LevelButton, ALongSingleWordNameShrinksToFitWhileWordsThatFitKeepTheLayoutSize) {
    GameHost game;
    game.StartMenu();
    engine::Element* root = engine::Instantiate(game.world(), BuildLevelButton);
    auto* button = root->Get<MixedLevelButton>();
    const int layoutSize = button->nameText->fontSize;
    engine::ApproximateTextMeasurer fallback;
    // Uses the game's measurer when there is one, so the test's widths agree with what is drawn,
    // and an approximate one otherwise.
    engine::TextMeasurer* measurer = game.world().textMeasurer() ? game.world().textMeasurer() : &fallback;
    const float width = engine::ComputeFrame(button->nameText->element()).local.w;
    // The huge wrap width keeps the word on one line, so x is its full width. The font style is
    // read from the button at each call.
    auto wide = [&](const std::string& word, int size) {
        return measurer->Measure(word, size, button->nameText->fontStyle, 1e6f, 1).x;
    };
    Category parent{"geography", "Geography", {}, 0, 0, false, "", "", true};
    Category longName{"geography-2", "Cartographerissimo", {}, 0, 2, true, "", "", false};
    Category twoWords{"history-1", "Time traveller", {}, 0, 1, true, "", "", false};
    // Guards the test itself: with a wider box or a smaller layout font the word would fit and the
    // shrink check would prove nothing.
    ASSERT_GT(wide("Cartographerissimo", layoutSize), width) << "the case needs a word too wide at the layout's size";

    button->Setup(longName, parent, 0, true);
    EXPECT_LT(button->nameText->fontSize, layoutSize);
    EXPECT_LE(wide("Cartographerissimo", button->nameText->fontSize), width) << "the word is not broken inside";

    // The same button is used again, so a size that was only ever reduced would fail here.
    button->Setup(twoWords, parent, 0, false);
    EXPECT_EQ(button->nameText->fontSize, layoutSize) << "a reused button gets the full size back; the two words wrap";
}

}  // namespace trivium
