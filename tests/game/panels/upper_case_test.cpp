// The letter keyboard's capitals from the engine's small table agree with utf8proc's full Unicode
// mapping for every letter of the scripts the game's fonts draw.
#include <gtest/gtest.h>
#include <utf8proc.h>

#include "game/panels/answer_keyboard_controller.h"

namespace trivium {
namespace {

TEST(UpperCase, TheKeyboardsCapitalsAreUnicodesForLatinGreekAndCyrillic) {
    int differences = 0;
    for (auto [first, last] : {std::pair{0x0000, 0x024F}, std::pair{0x0370, 0x052F}, std::pair{0x1E00, 0x1EFF}}) {
        for (char32_t c = first; c <= static_cast<char32_t>(last); ++c) {
            char32_t want = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
            char32_t got = ToUpper(std::u32string(1, c))[0];
            if (got != want && ++differences <= 10)
                ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << ": U+" << static_cast<unsigned>(got)
                              << ", utf8proc says U+" << static_cast<unsigned>(want);
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(NormaliseAnswer("Łódź\nŻółw"), U"ŁÓDŹŻÓŁW");
}

}  // namespace
}  // namespace trivium
