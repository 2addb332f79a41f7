#pragma once
// Walking GBK text character by character: a byte of 0x80 or above starts a two-byte
// character, as the module reads it; GBK itself has lead bytes 81..FE and trail bytes 40..FE
// without 7F.
#include <cstddef>
#include <string_view>

namespace quelmo {

constexpr bool IsGbkLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
constexpr bool IsGbkTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// Bytes of the character at `i`: 2 for a byte of 0x80 or above followed by another, else 1.
constexpr size_t CharLength(std::string_view text, size_t i) {
    return static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
}

// Offset of the first character from `from` on that GBK cannot hold (a byte 80 or FF, a lead
// byte without a valid trail byte), or npos.
size_t FindNotGbk(std::string_view text, size_t from = 0);

}  // namespace quelmo
