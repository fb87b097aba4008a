// Upper case for the letters the game's fonts draw (Latin, Greek, Cyrillic): the letter keyboard
// shows answers in capitals. A small table instead of a full Unicode library's; characters of
// other scripts are left as they are.
#pragma once

namespace engine {

// The simple upper-case mapping of `c`, or `c` itself when it has none in the table.
char32_t ToUpperLetter(char32_t c);

}  // namespace engine
