// Builds MS-NRBF byte streams by hand for the codec tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf_test {

// The methods return the object itself so that a record can be written as one chain.
struct Bytes {
    std::vector<uint8_t> data;

    Bytes& U8(uint8_t b) {
        data.push_back(b);
        return *this;
    }
    Bytes& I32(int32_t v) {
        // Writes the low byte first: 308 is 0x134 and becomes 34 01 00 00. The cast to unsigned
        // keeps the shift well defined for negative ids.
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Raw(std::string_view s) {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // A LengthPrefixedString.
    Bytes& Str(std::string_view s) {
        // Seven bits a byte, low group first, with the top bit set when more follow: 300 becomes
        // AC 02. The loop tests inside, so an empty string still writes its 0.
        for (size_t n = s.size();; n >>= 7) {
            if (n < 0x80) {
                U8(static_cast<uint8_t>(n));
                break;
            }
            U8(static_cast<uint8_t>((n & 0x7F) | 0x80));
        }
        return Raw(s);
    }
    // SerializedStreamHeader with the given root id.
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& End() { return U8(11); }
};

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TRIVIUM_FIXTURES) + "/nrbf/" + name, std::ios::binary);
    // Empty when the file couldn't be opened.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace nrbf_test
