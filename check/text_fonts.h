#pragma once
// Whether the module can draw a text at a size as designed: every character needs a glyph in
// the font the screen's lookup reaches for it. Characters without one are drawn from the
// 16-pixel font instead (or from wherever a position outside a font points), so the text does
// not look as designed.
#include <string>
#include <string_view>
#include <vector>

#include "check/facts.h"

namespace quelmo::check {

enum class Gap {
    kNoSuchSize,        // the size is none of 12, 16, 24, 32, 48, 64
    kHzNotSetUp,        // no face chosen for the size's Chinese glyphs
    kAscNotSetUp,       // no face chosen for its ASC glyphs
    kNotInLibrary,      // the character is not among the small library's characters
    kNotBuilt,          // set up, but the built font files lack it
    kFullFontNotBuilt,  // a full font is placed but its file was never built
    kNotInGb2312,       // the font reached holds GB2312 only
};

struct FontGap {
    Gap gap;
    std::string chars;  // the characters concerned (GBK), each once, in text order
};

// The gaps of the text (GBK, as the string reader gives it) drawn at `size`.
std::vector<FontGap> FontGaps(const FontFacts& fonts, int size, std::string_view text);

// A gap in words, GBK: for example "\"演示\" not in the 24-pixel small library".
std::string DescribeGap(int size, const FontGap& gap);

}  // namespace quelmo::check
