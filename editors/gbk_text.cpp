/*
 * Scans for bytes GBK cannot hold: ASCII passes singly, a lead byte with a valid trail byte skips
 * both.
 */
#include "editors/gbk_text.h"

namespace quelmo {

size_t FindNotGbk(std::string_view text, size_t from) {
    for (size_t i = from; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (!IsGbkLead(b) || i + 1 >= text.size() || !IsGbkTrail(static_cast<unsigned char>(text[i + 1]))) return i;
        i += 2;
    }
    return std::string_view::npos;
}

}  // namespace quelmo
