/*
 * Compares the UTF-8 decoder and encoder with tables of input bytes and expected output. Both
 * functions append to a string, so each case starts with an empty one. The tables pin down how
 * many replacement characters a broken sequence gives, which is where UTF-8 decoders differ.
 */
#include "engine/nrbf/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::nrbf::AppendDecodedUtf8;
using engine::nrbf::AppendEncodedUtf8;

const std::string kFFFD = "\xEF\xBF\xBD";

struct Case {
    std::string in;
    std::string out;
};

// What Mono's Encoding.UTF8.GetString returns for these bytes.
TEST(NrbfUtf8, DecodesIllFormedBytesAsDotNetDoes) {
    // A sequence cut short gives one replacement, as E2 82 does. A lead whose second byte is out
    // of range takes that byte with it, and each byte left over counts alone: F4 90 80 80 gives 1
    // + 1 + 1. Literals are split before "A" because it would otherwise be read as another hex
    // digit.
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"g\xC3\xA9o \xF0\x9F\x8E\xB5", "g\xC3\xA9o \xF0\x9F\x8E\xB5"},
        {"\xED\xA0\x80", kFFFD + kFFFD},
        {"\x80", kFFFD},
        {"\xC0\x80", kFFFD + kFFFD},
        {"\xE2\x82", kFFFD},
        {"\xE2\x82" "A", kFFFD + "A"},
        {"\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD},
        {"\xF0\x9F\x8E", kFFFD},
        {"\xFF" "A", kFFFD + "A"},
        {"\xE0\x80\x80", kFFFD + kFFFD},
        {"\xF8\x88\x80\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD + kFFFD},
        {"\xED\xBF\xBF" "A", kFFFD + kFFFD + "A"},
        {"\xF0\x80\x80\x80", kFFFD + kFFFD + kFFFD},
        {"\xF0\x90\x80" "A", kFFFD + "A"},
        {"\xED\x9F\xBF", "\xED\x9F\xBF"},
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"\xF0\x9F\x8E\xB5\x80\xC2\xC2\xA9", "\xF0\x9F\x8E\xB5" + kFFFD + kFFFD + "\xC2\xA9"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendDecodedUtf8(c.in, out);
        EXPECT_EQ(out, c.out) << "input of " << c.in.size() << " bytes";
    }
}

// A .NET string may hold lone surrogates; they reach us as three-byte surrogate forms.
TEST(NrbfUtf8, EncodesLoneSurrogatesAsReplacementAndJoinsSplitPairs) {
    // Here a lone surrogate counts as one unit and gives one replacement, where the decoder gives
    // two for the same bytes. A high one followed by a low one is joined: D83C and DFB5 make
    // 1F3B5. In the reverse order they stay two.
    const Case cases[] = {
        {"ok \xC3\xA9", "ok \xC3\xA9"},
        {"\xED\xA0\x80" "x", kFFFD + "x"},
        {"x\xED\xB0\x80\xED\xA0\x80", "x" + kFFFD + kFFFD},
        {"\xED\xA0\xBC\xED\xBE\xB5", "\xF0\x9F\x8E\xB5"},
        {"\xC0\x80", kFFFD + kFFFD},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendEncodedUtf8(c.in, out);
        EXPECT_EQ(out, c.out) << "input of " << c.in.size() << " bytes";
    }
}

}  // namespace
