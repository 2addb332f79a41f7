/*
 * Gathers a project's check facts from the settings store and the workspace files. LoadFacts fills
 * each size's settings first and then reads mini.idx, because ReadMiniIndex finds each size's
 * region from the size already stored. A file that is missing or unreadable comes back as an empty
 * string, so both index readers see no records.
 */
#include "check/facts.h"

#include <fstream>
#include <iterator>

#include "core/hashtable.h"
#include "editors/page_search.h"
#include "flash/font_format.h"
#include "flash/layout.h"
#include "fonts/settings.h"
#include "project/project.h"

namespace quelmo::check {
namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A stream that failed to open yields an empty range, so a missing file reads as "".
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HasFile(const fs::path& file) {
    std::error_code ec;
    // The error_code overload returns false on failure instead of throwing.
    return fs::is_regular_file(file, ec);
}

}  // namespace

const SizeFonts* FontFacts::Size(int size) const {
    for (const SizeFonts& s : sizes)
        if (s.size == size) return &s;
    return nullptr;
}

void ReadPictureIndex(std::string_view index, Facts& facts) {
    // Reset first, so facts that are reused keep no pictures from an earlier read.
    facts.pictures.reset();
    facts.picture_count = 0;
    constexpr size_t kRecord = 8;
    // A 4096-byte index gives 512 records; a short final record is ignored.
    for (size_t n = 0; n < facts.pictures.size() && (n + 1) * kRecord <= index.size(); ++n) {
        const std::string_view record = index.substr(n * kRecord, kRecord);
        if (record.find_first_not_of('\xFF') == std::string_view::npos) continue;
        facts.pictures.set(n);
        ++facts.picture_count;
    }
}

void ReadMiniIndex(std::string_view index, FontFacts& fonts) {
    for (SizeFonts& s : fonts.sizes) {
        s.indexed_pairs.reset();
        s.indexed_codes.reset();
        // IndexRegion gives an image address, and subtracting the index's base turns it into an
        // offset into the file.
        const size_t region = fontfile::IndexRegion(s.size) - flash::kMiniIndex;
        for (int r = 0; r < fontfile::kRegionRecords; ++r) {
            const size_t at = region + static_cast<size_t>(r) * fontfile::kRecordSize;
            // A truncated file ends the region early instead of reading past the end.
            if (at + fontfile::kRecordSize > index.size()) break;
            const auto b0 = static_cast<unsigned char>(index[at]), b1 = static_cast<unsigned char>(index[at + 1]);
            if (b0 == fontfile::kEndOfRegion) break;
            // A half-width character takes the first record whose byte 1 is its code, whatever
            // byte 0 holds; a full-width one needs both bytes.
            s.indexed_codes.set(b1);
            // For example, bytes B0 A1 mark pair 0xB0*256+0xA1 = 45217.
            s.indexed_pairs.set(b0 * 256u + b1);
        }
    }
}

Facts LoadFacts(const THashTable& store, const fs::path& workspace) {
    Facts facts;
    facts.pages = PageTexts(store);
    facts.btl = store.GetInt(project::kKeyBtl);  // as the flash image build reads it
    ReadPictureIndex(ReadWhole(workspace / flash::kPicIndexFile), facts);

    FontFacts& f = facts.fonts;
    for (size_t i = 0; i < f.sizes.size(); ++i) {
        SizeFonts& s = f.sizes[i];
        // Entries follow fontset::kSizes, so sizes[i] and kSizes[i] are the same size.
        const int n = fontset::kSizes[i];
        s.size = n;
        s.hz_set_up = !store.GetValue(fontset::Key("hz", n, "zt")).empty();
        s.hz_set = store.GetInt(fontset::Key("hz", n, "bf"));
        s.hz_chars = store.GetValue(fontset::Key("hz", n, "memo"));
        s.full_font_built = HasFile(workspace / ("hz" + std::to_string(n) + ".sbin"));
        s.asc_set_up = !store.GetValue(fontset::Key("asc", n, "zt")).empty();
        s.asc_set = store.GetInt(fontset::Key("asc", n, "bf"));
        s.asc_chars = store.GetValue(fontset::Key("asc", n, "memo"));
    }
    f.gbk16 = fontset::Gbk16(store);
    f.gbk16_built = HasFile(workspace / "hz16.sbin");
    ReadMiniIndex(ReadWhole(workspace / fontfile::kMiniIndexFile), f);
    return facts;
}

}  // namespace quelmo::check
