#pragma once
// What the checks know of a project besides its pages: the module's screen, the pictures the
// picture data holds, and the fonts (settings and the built font files) the text statements
// draw with. Read from the settings store and the workspace folder.
#include <array>
#include <bitset>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {
class THashTable;
}

namespace quelmo::check {

// One generated size (24, 32, 48, 64): its Chinese and ASC settings and what the built small
// library (mini.idx) holds for it.
struct SizeFonts {
    int size = 0;
    bool hz_set_up = false;   // a face is chosen for the Chinese glyphs
    int hz_set = 0;           // hzNbf: 0 small library, 1 GB2312 full font, 2 GBK full font
    std::string hz_chars;     // hzNmemo, GBK
    bool full_font_built = false;  // hzN.sbin is in the workspace
    bool asc_set_up = false;
    int asc_set = 0;          // ascNbf: 0 all ASC characters, 1 those of ascNmemo
    std::string asc_chars;
    // The small library's index: the Chinese characters (lead * 256 + trail) and the half-width
    // codes it finds, as the screen's lookup finds them.
    std::bitset<65536> indexed_pairs;
    std::bitset<256> indexed_codes;
};

struct FontFacts {
    std::array<SizeFonts, 4> sizes;  // 24, 32, 48, 64
    bool gbk16 = false;        // hz16bf = 4: the 16-pixel GBK full font is placed
    bool gbk16_built = false;  // hz16.sbin is in the workspace
    // The size's entry, or nullptr for a size that is not generated.
    const SizeFonts* Size(int size) const;
};

struct Facts {
    int screen_width = 320, screen_height = 240;
    std::vector<std::string> pages;  // the 128 page texts, GBK as stored
    int btl = 6;                     // the project's baud rate index (page 1's prefix)
    std::bitset<512> pictures;       // picture numbers with a record in pic.idx
    int picture_count = 0;
    FontFacts fonts;
};

// The facts of the project whose settings are in `store` and whose files are in `workspace`
// (temp/). Missing files read as nothing built.
Facts LoadFacts(const THashTable& store, const std::filesystem::path& workspace);

// The picture records of a pic.idx (4096 bytes): a record that is all FF describes no picture.
void ReadPictureIndex(std::string_view index, Facts& facts);
// The small library's index regions of a mini.idx (8192 bytes).
void ReadMiniIndex(std::string_view index, FontFacts& fonts);

}  // namespace quelmo::check
