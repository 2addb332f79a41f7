/*
 * Works out which GBK characters of a text drawn at one pixel size the font settings cannot draw,
 * grouped by reason. FontGaps walks the text one character at a time: sizes with generated fonts
 * go through CheckGenerated, while the built-in 12 and 16 sizes are checked against the GBK16 full
 * font or GB2312. Note keeps one FontGap per reason and lists each character in it once, and
 * DescribeGap turns a gap into a message.
 */
#include "check/text_fonts.h"

#include "editors/gbk_text.h"
#include "flash/font_format.h"

namespace quelmo::check {
namespace {

bool InGb2312(unsigned char lead, unsigned char trail) {
    const auto& set = fontfile::kGb2312;
    // The lead and trail bytes must each lie within the set's ranges.
    return lead >= set.first_lead && lead <= set.last_lead && trail >= set.first_trail && trail <= set.last_trail;
}

// A character of a library text (several lines, GBK) is in it when its bytes are, on a
// character boundary.
bool Holds(std::string_view chars, std::string_view c) {
    // Stepping by CharLength keeps matches on character boundaries, and the length test stops a
    // half-width byte from matching the lead byte of a double-byte character.
    for (size_t i = 0; i + c.size() <= chars.size(); i += CharLength(chars, i))
        if (chars.compare(i, c.size(), c) == 0 && CharLength(chars, i) == c.size()) return true;
    return false;
}

void Note(std::vector<FontGap>& gaps, Gap gap, std::string_view c) {
    for (FontGap& g : gaps)
        if (g.gap == gap) {
            // An empty c marks a gap about the whole font and adds no characters.
            if (!c.empty() && !Holds(g.chars, c)) g.chars.append(c);
            return;
        }
    gaps.push_back({gap, std::string(c)});
}

bool FullFontPlaced(const SizeFonts& s) {
    // Sizes 24 and 32 use a full font for hz_set 1 or 2, size 48 only for 1, and other sizes
    // never.
    if (s.size == 24 || s.size == 32) return s.hz_set == 1 || s.hz_set == 2;
    return s.size == 48 && s.hz_set == 1;
}

void CheckGenerated(const SizeFonts& s, std::string_view c, std::vector<FontGap>& gaps) {
    const auto b0 = static_cast<unsigned char>(c[0]);
    if (c.size() == 2) {
        const auto b1 = static_cast<unsigned char>(c[1]);
        if (FullFontPlaced(s)) {
            if (!s.full_font_built) Note(gaps, Gap::kFullFontNotBuilt, {});
            else if (s.hz_set == 1 && !InGb2312(b0, b1)) Note(gaps, Gap::kNotInGb2312, c);
            return;
        }
        // Pairs are indexed by lead * 256 + trail.
        if (s.indexed_pairs.test(b0 * 256u + b1)) return;
        if (!s.hz_set_up) Note(gaps, Gap::kHzNotSetUp, c);
        else if (s.hz_set == 0 && !Holds(s.hz_chars, c)) Note(gaps, Gap::kNotInLibrary, c);
        else Note(gaps, Gap::kNotBuilt, c);
        return;
    }
    if (s.indexed_codes.test(b0)) return;
    // For half-width codes, the library is consulted when asc_set is not 0, whereas for Chinese
    // characters it is consulted when hz_set is 0.
    if (!s.asc_set_up) Note(gaps, Gap::kAscNotSetUp, c);
    else if (s.asc_set != 0 && !Holds(s.asc_chars, c)) Note(gaps, Gap::kNotInLibrary, c);
    else Note(gaps, Gap::kNotBuilt, c);
}

}  // namespace

std::vector<FontGap> FontGaps(const FontFacts& fonts, int size, std::string_view text) {
    std::vector<FontGap> gaps;
    const SizeFonts* generated = fonts.Size(size);
    // A size other than 12 or 16 with no generated fonts gives one kNoSuchSize gap, and none at
    // all for empty text.
    if (size != 12 && size != 16 && !generated) {
        if (!text.empty()) gaps.push_back({Gap::kNoSuchSize, {}});
        return gaps;
    }
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        const std::string_view c = text.substr(i, CharLength(text, i));
        if (generated) {
            CheckGenerated(*generated, c, gaps);
            continue;
        }
        // The built-in sizes check only double-byte characters.
        if (c.size() != 2) continue;  // the built-in ASC fonts hold every half-width code
        // With GBK16 on, size 16 only needs the full font to be built; otherwise the character
        // must be in GB2312.
        if (size == 16 && fonts.gbk16) {
            if (!fonts.gbk16_built) Note(gaps, Gap::kFullFontNotBuilt, {});
            continue;
        }
        if (!InGb2312(static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]))) Note(gaps, Gap::kNotInGb2312, c);
    }
    return gaps;
}

std::string DescribeGap(int size, const FontGap& g) {
    const std::string px = std::to_string(size) + "-pixel";
    const std::string chars = "\"" + g.chars + "\"";
    switch (g.gap) {
    case Gap::kNoSuchSize: return "there is no " + px + " font (the sizes are 12, 16, 24, 32, 48 and 64)";
    case Gap::kHzNotSetUp: return "no " + px + " Chinese font is set up for " + chars;
    case Gap::kAscNotSetUp: return "no " + px + " ASC font is set up for " + chars;
    case Gap::kNotInLibrary: return chars + " not in the " + px + " small library";
    case Gap::kNotBuilt: return "the " + px + " font is not built for " + chars;
    case Gap::kFullFontNotBuilt: return "the " + px + " full font is set up but not built";
    case Gap::kNotInGb2312:
        if (size == 12) return chars + " not in GB2312, all the built-in 12-pixel font holds";
        if (size == 16) return chars + " not in GB2312, all the built-in 16-pixel font holds (the GBK16 full font is off)";
        return chars + " not in the " + px + " GB2312 full font";
    }
    return {};
}

}  // namespace quelmo::check
