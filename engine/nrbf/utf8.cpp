/*
 * Checks UTF-8 and repairs it in both directions, keeping no state between calls. DecodeOne is the
 * single judge of what is well formed: validation stops at its first kInvalid, while the two
 * append functions put U+FFFD in its place and step on by the length it returned. Both validate
 * first and copy good text whole, so their piecewise loops run only on text with a fault in it.
 */
#include "engine/nrbf/utf8.h"

#include <cstdint>
#include <cstring>

namespace engine::nrbf {
namespace {

// Lies above U+10FFFF, so it cannot be mistaken for a decoded character.
constexpr uint32_t kInvalid = 0xFFFFFFFFu;
constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Decodes one sequence at p; returns the bytes it takes, with `cp` = kInvalid for one U+FFFD.
// .NET Framework rejects an overlong, surrogate or out-of-range form after its second byte and
// counts both bytes as one bad sequence; a lead byte it cannot start with counts alone.
size_t DecodeOne(const uint8_t* p, size_t n, uint32_t& cp) {
    // Read without a length check: callers must pass n of at least 1, which their `i < n` loops
    // ensure.
    uint8_t b0 = p[0];
    cp = kInvalid;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // 80..BF are continuation bytes, C0 and C1 could only start overlong ASCII, and F5 upwards
    // would pass U+10FFFF.
    if (b0 < 0xC2 || b0 > 0xF4) return 1;
    // Only the lead is used up, so the next byte is looked at afresh: C3 41 gives U+FFFD and then
    // "A".
    if (n < 2 || !IsContinuation(p[1])) return 1;
    uint8_t b1 = p[1];
    if (b0 < 0xE0) {
        cp = (uint32_t(b0 & 0x1F) << 6) | (b1 & 0x3F);
        return 2;
    }
    if (b0 < 0xF0) {
        // E0 with a second byte below A0 would be under 0x800, and ED with A0 or more is a
        // surrogate. ED A0 80 thus yields two U+FFFD: one for ED A0, one for the stray 80.
        if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0)) return 2;
        if (n < 3 || !IsContinuation(p[2])) return 2;
        cp = (uint32_t(b0 & 0x0F) << 12) | (uint32_t(b1 & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    // F0 below 90 would be under 0x10000; F4 from 90 on would pass U+10FFFF.
    if ((b0 == 0xF0 && b1 < 0x90) || (b0 == 0xF4 && b1 >= 0x90)) return 2;
    if (n < 3 || !IsContinuation(p[2])) return 2;
    if (n < 4 || !IsContinuation(p[3])) return 3;
    cp = (uint32_t(b0 & 0x07) << 18) | (uint32_t(b1 & 0x3F) << 12) | (uint32_t(p[2] & 0x3F) << 6) |
         (p[3] & 0x3F);
    return 4;
}

void AppendCodePoint(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// A surrogate written as a three-byte sequence (ED A0..BF xx); returns it or kInvalid.
uint32_t SurrogateAt(const uint8_t* p, size_t n) {
    if (n < 3 || p[0] != 0xED || p[1] < 0xA0 || p[1] > 0xBF || !IsContinuation(p[2])) return kInvalid;
    // ED A0 80 gives 0xD000 | 0x20 << 6 = 0xD800, and ED B0 80 gives 0xDC00.
    return 0xD000u | (uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = bytes.size();
    // Most text is ASCII: test eight bytes at a time.
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        // Copied because the text may not be aligned for a 64-bit read; byte order is irrelevant,
        // as the mask tests the same bit in each byte.
        std::memcpy(&word, p + i, sizeof word);
        high |= word;
    }
    for (; i < n; ++i) high |= p[i];
    if ((high & 0x8080808080808080ull) == 0) return true;
    // The first pass only showed that some byte is not ASCII, so the real check starts again from
    // the front.
    for (i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        uint32_t cp;
        size_t used = DecodeOne(p + i, n - i, cp);
        if (cp == kInvalid) return false;
        i += used;
    }
    return true;
}

void AppendDecodedUtf8(std::string_view bytes, std::string& out) {
    if (IsValidUtf8(bytes)) {
        out.append(bytes);
        return;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        uint32_t cp;
        size_t used = DecodeOne(p + i, n - i, cp);
        if (cp == kInvalid) {
            out.append(kReplacement);
        } else {
            out.append(bytes.substr(i, used));
        }
        i += used;
    }
}

void AppendEncodedUtf8(std::string_view text, std::string& out) {
    if (IsValidUtf8(text)) {
        out.append(text);
        return;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        // Must come before DecodeOne, which would reject the surrogate after two bytes and leave
        // its third to become another U+FFFD.
        uint32_t high = SurrogateAt(p + i, n - i);
        if (high != kInvalid) {
            // A match means three bytes were there, so n - i - 3 cannot wrap below zero.
            uint32_t low = high < 0xDC00 ? SurrogateAt(p + i + 3, n - i - 3) : kInvalid;
            if (low != kInvalid && low >= 0xDC00) {
                // ED A0 BD ED B8 80 is D83D and DE00: 0x10000 + 0xF400 + 0x200 = U+1F600, written
                // as four bytes.
                AppendCodePoint(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00), out);
                i += 6;
            } else {
                // Steps over this half alone, so a high surrogate that follows can still pair with
                // the one after it.
                out.append(kReplacement);
                i += 3;
            }
            continue;
        }
        uint32_t cp;
        size_t used = DecodeOne(p + i, n - i, cp);
        if (cp == kInvalid) {
            out.append(kReplacement);
        } else {
            out.append(text.substr(i, used));
        }
        i += used;
    }
}

}  // namespace engine::nrbf
