/*
 * Builds and holds the 16 MB flash image in one buffer and records which byte ranges each step
 * writes. Build runs its steps in a fixed order: LoadBase erases the image and copies or draws the
 * base image; CopyFixedFiles fills the fixed regions and sets picture_data_end_; WriteConfigBlock
 * resets the config block; PlaceFromTop fills it with fonts and the input method table from the
 * top down, no lower than picture_data_end_; and the page table is compiled last. Every write goes
 * through Wrote, so Written can list the ranges that differ from erased FF. The sector and block
 * readers only read the finished bytes.
 */
#include "flash/trom.h"

#include <cstring>
#include <fstream>

#include "core/byte_order.h"
#include "core/file_write.h"
#include "core/gbk.h"
#include "flash/base_image.h"
#include "flash/file_io.h"
#include "core/hashtable.h"

namespace quelmo {
namespace {

using flash::kImageSize;

// The buffer holds "0x", up to 16 hex digits and the terminating NUL.
std::string Hex(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(v));
    return buf;
}

// One step of the placement from the top: the item goes in when the font key has the value
// (a key of nullptr stands for the input method table, placed when its file is not empty).
struct PlacementStep {
    const char* key;
    int value;
    const char* file;
    uint32_t slot;
};

// The order is the placement order: the first step that applies takes the highest addresses.
// hz32bf and hz24bf each appear twice with different values, but a key has one value, so at most
// one of its steps applies.
constexpr PlacementStep kPlacement[] = {
    {nullptr, 0, flash::kPymbFile, flash::kSlotPymb},
    {"hz32bf", 2, "hz32.sbin", flash::kSlotHz32Gbk},
    {"hz24bf", 2, "hz24.sbin", flash::kSlotHz24Gbk},
    {"hz16bf", 4, "hz16.sbin", flash::kSlotHz16Gbk},
    {"hz48bf", 1, "hz48.sbin", flash::kSlotHz48Gb2312},
    {"hz32bf", 1, "hz32.sbin", flash::kSlotHz32Gb2312},
    {"hz24bf", 1, "hz24.sbin", flash::kSlotHz24Gb2312},
};

// The fixed files and the room their regions give them.
struct FixedFile {
    const char* file;
    uint32_t address;
    uint32_t capacity;
};

// The picture data may use everything from its address to the end of the image.
constexpr FixedFile kFixed[] = {
    {flash::kMiniIndexFile, flash::kMiniIndex, flash::kMiniIndexSize},
    {flash::kMiniGlyphsFile, flash::kMiniGlyphs, flash::kMiniGlyphsSize},
    {flash::kPicIndexFile, flash::kPicIndex, flash::kPicIndexSize},
    {flash::kPicDataFile, flash::kPicData, static_cast<uint32_t>(kImageSize - flash::kPicData)},
};

// Rounds up to a multiple of the sector size: with 4096-byte sectors, 4097 gives 8192 and 0 stays
// 0.
uint64_t RoundUpToSector(uint64_t n) { return (n + flash::kSectorSize - 1) / flash::kSectorSize * flash::kSectorSize; }

// Length of a byte string's longest prefix of at most `limit` bytes that ends on a GBK
// character boundary (a byte of 0x80 or above takes the next byte with it).
size_t CharBoundary(std::string_view text, size_t limit) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t step = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    // When a lead byte is the last byte and the limit still allows two bytes, i ends one past the
    // end; the clamp then returns the text's size.
    return i < text.size() ? i : text.size();
}

}  // namespace

// localtime_r followed by timegm reads the local wall clock as UTC. At UTC+2, 12:00 local gives
// the seconds of 12:00 UTC, not 10:00, and kTimeStampShift is then subtracted.
uint32_t BuildTimeStamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<uint32_t>(static_cast<int64_t>(timegm(&local)) - flash::kTimeStampShift);
}

Trom::Trom() : image_(new uint8_t[flash::kImageSize]) { Erase(); }

// An empty but known list means every byte reads FF.
void Trom::Erase() {
    std::memset(image_.get(), 0xFF, flash::kImageSize);
    written_.clear();
    written_known_ = true;
}

Status Trom::LoadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Error{"cannot read " + path.string(), 2};
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Error{"cannot read " + path.string() + ": " + ec.message(), 2};
    // The size check comes before any allocation, so an oversized file costs no memory.
    if (size > flash::kImageSize) return Error{path.string() + " is larger than 16 MB", 2};
    // Read whole before anything changes: a refused or failed load keeps the image.
    std::ifstream in(path, std::ios::binary);
    // At least one byte is allocated, so an empty file still gets a valid buffer; Wrote(0, 0) then
    // records nothing.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size > 0 ? size : 1]);
    in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size));
    // The peek check catches a file that grew after it was measured, and the gcount check catches
    // one that shrank, so only a complete read replaces the image.
    if (!in || in.gcount() != static_cast<std::streamsize>(size) || in.peek() != std::char_traits<char>::eof())
        return Error{"cannot read " + path.string() + ": it changed while being read", 2};
    Erase();
    std::memcpy(image_.get(), bytes.get(), size);
    Wrote(0, size);
    return {};
}

uint16_t Trom::ConfigValue(uint32_t offset) const {
    const uint8_t* p = image_.get() + flash::kConfigBlock + offset;
    return static_cast<uint16_t>(bytes::Be16(p));
}

Status Trom::Build(const BuildSources& src, Warnings* warnings) {
    // The memory size is checked before anything is written, so a refused build leaves the
    // previous image untouched.
    if (!flash::ValidMemorySize(MemorySize()))
        return Error{"memory size must be 2, 4, 8 or 16 MB, not " + std::to_string(MemorySize()), 2};
    Warnings scratch;
    Warnings& warn = warnings ? *warnings : scratch;
    const flash::FolderFiles folder(src.workspace);
    // folder is only a fallback reader over src.workspace and lives for this call; src.files
    // replaces it when given.
    const flash::WorkspaceFiles& files = src.files ? *src.files : folder;
    if (auto s = LoadBase(src, warn); !s) return s;
    if (auto s = CopyFixedFiles(files, warn); !s) return s;
    WriteConfigBlock(src.now ? *src.now : std::time(nullptr));
    // This must come after WriteConfigBlock, which fills the config block with FF and would
    // otherwise wipe the slots written here. It also needs picture_data_end_ from CopyFixedFiles.
    if (auto s = PlaceFromTop(src, files, warn); !s) return s;
    // Page warnings go to the caller's pointer, which may be null, rather than into the scratch
    // list.
    CompileAllPages(src.settings, src.btl, warnings);
    return {};
}

Status Trom::LoadBase(const BuildSources& src, Warnings& warn) {
    uint8_t* image = image_.get();
    Erase();
    auto base = flash::ReadInto(src.base_image, image, kImageSize);
    if (!base) return base.error();
    Wrote(0, base->copied);
    if (base->length > kImageSize)
        warn.push_back(src.base_image.string() + " is " + std::to_string(base->length) +
                       " bytes; only its first 16 MB are used");
    if (base->exists || !src.draw_missing_base || src.base_image.empty()) return {};
    auto drawn = DrawBaseImage(image);
    // The range is recorded before the result is checked, because a failed drawing may already
    // have changed those bytes.
    Wrote(0, flash::kBaseImageEnd);
    if (!drawn) return drawn.error();
    if (!src.write_drawn_base) return {};
    // Failing to save the drawn base is only a warning: the image in memory is complete either
    // way.
    if (auto s = WriteFileWhole(src.base_image, image, flash::kBaseImageEnd); !s)
        warn.push_back(s.error().message + "; the base image is drawn again at the next build");
    return {};
}

Status Trom::CopyFixedFiles(const flash::WorkspaceFiles& files, Warnings& warn) {
    for (const auto& f : kFixed) {
        auto copy = files.ReadInto(f.file, image_.get() + f.address, f.capacity);
        // When the read fails, the whole region is recorded as written, because how much of it
        // changed is unknown.
        Wrote(f.address, copy ? copy->copied : f.capacity);
        if (!copy) return copy.error();
        if (copy->length > f.capacity)
            warn.push_back(std::string(f.file) + " is " + std::to_string(copy->length) + " bytes; cut to the " +
                           std::to_string(f.capacity) + " bytes of its region at " + Hex(f.address));
        if (f.address == flash::kPicData)
            picture_data_end_ = copy->exists ? static_cast<int64_t>(flash::kPicData + copy->copied)
                                             : static_cast<int64_t>(flash::kPicData) - 1;
    }
    return {};
}

void Trom::WriteConfigBlock(std::time_t now) {
    uint8_t* config = image_.get() + flash::kConfigBlock;
    std::memset(config, 0xFF, flash::kConfigSize);
    Wrote(flash::kConfigBlock, flash::kConfigSize);
    std::memcpy(config, flash::kMarkerStart, 2);
    std::memcpy(config + flash::kConfigSize - 2, flash::kMarkerEnd, 2);
    // The slot is stored in units of flash::kUnit, as every placement slot is.
    bytes::PutBe16(config + flash::kSlotPlacementTop, flash::PlacementTop(MemorySize()) / flash::kUnit);
    bytes::PutLe32(config + flash::kTimeStamp, BuildTimeStamp(now));
    Wrote(flash::kConfigBlock + flash::kTimeStamp, 4);
}

// Each step that applies lowers the cursor by its file rounded up to whole sectors (a missing
// font file reserves one empty sector) and copies the file there; every step records the cursor
// in its slot, so a slot of an item not placed equals the slot written before it.
Status Trom::PlaceFromTop(const BuildSources& src, const flash::WorkspaceFiles& files, Warnings& warn) {
    uint8_t* config = image_.get() + flash::kConfigBlock;
    const int64_t top = flash::PlacementTop(MemorySize());
    int64_t cursor = top;
    bool placed_any = false;
    for (const auto& step : kPlacement) {
        const std::optional<uint64_t> found = files.Length(step.file);
        const bool exists = found.has_value();
        const uint64_t length = found.value_or(0);
        const bool wanted = step.key == nullptr ? exists && length > 0
                                                : src.settings && src.settings->GetInt(step.key) == step.value;
        if (wanted) {
            placed_any = true;
            // cursor is signed 64-bit, so a total larger than top goes below zero instead of
            // wrapping, and the room check still catches it.
            cursor -= static_cast<int64_t>(exists ? RoundUpToSector(length) : flash::kSectorSize);
            if (cursor < picture_data_end_) return Error{kNoRoomMessage, 1};
            if (exists) {
                auto copy = files.ReadInto(step.file, image_.get() + cursor, static_cast<size_t>(length));
                Wrote(static_cast<size_t>(cursor), copy ? copy->copied : static_cast<size_t>(length));
                if (!copy) return copy.error();
            }
        }
        // A step that does not apply writes the unchanged cursor, so its slot equals the previous
        // slot, or top for the first step.
        bytes::PutBe16(config + step.slot, static_cast<uint32_t>(cursor) / flash::kUnit);
    }
    // With nothing placed no room is needed, but picture data past the module's flash would
    // not reach the module whole.
    if (!placed_any && picture_data_end_ > top)
        warn.push_back("the picture data ends at " + Hex(static_cast<uint64_t>(picture_data_end_)) + ", beyond the " +
                       std::to_string(MemorySize()) + " MB module's room; the module will not hold all of it");
    return {};
}

void Trom::CompilePage(int n, std::string_view text, int btl, Warnings* warnings) {
    // Any n, even a negative one, is mapped onto a slot: with 128 pages, -1 maps to 127 and 130
    // maps to 2.
    n = ((n % flash::kPageCount) + flash::kPageCount) % flash::kPageCount;
    std::string prefixed;
    if (n == 0 && btl != 6) {
        prefixed.push_back('U');
        prefixed.append(std::to_string(btl));
        prefixed.push_back(';');
        prefixed.append(text);
        // text now points into prefixed, which lives until the end of the function. For example,
        // with btl 3, "abc" becomes "U3;abc".
        text = prefixed;
    }
    size_t length = text.size();
    if (length > flash::kPageTextMax) {
        length = CharBoundary(text, flash::kPageTextMax);
        if (warnings)
            warnings->push_back("page " + std::to_string(n + 1) + ": its text of " + std::to_string(text.size()) +
                                " bytes is cut to " + std::to_string(length) + " bytes to fit its page slot");
    }
    uint8_t* slot = image_.get() + flash::kPageTable + static_cast<size_t>(n) * flash::kPageSlotSize;
    std::memcpy(slot, text.data(), length);
    // The slot must hold kPageTextMax bytes plus this terminator, and the cut above ensures length
    // is at most kPageTextMax.
    slot[length] = 0;
    Wrote(static_cast<size_t>(slot - image_.get()), length + 1);
}

void Trom::CompileAllPages(const THashTable* settings, int btl, Warnings* warnings) {
    std::string text;
    for (int n = 0; n < flash::kPageCount; ++n) {
        text.clear();
        // With no settings, every page is compiled empty, apart from the baud rate prefix on page
        // 0.
        if (settings)
            for (char c : settings->GetValue(flash::PageTextKey(n)))
                if (c != '\n' && c != '\r') text.push_back(c);
        CompilePage(n, text, btl, warnings);
    }
}

uint32_t Trom::SectorSum(int n) const {
    // Out-of-range sectors read 0, as the header says.
    if (n < 0 || static_cast<size_t>(n) >= kImageSize / flash::kSectorSize) return 0;
    const uint8_t* p = image_.get() + static_cast<size_t>(n) * flash::kSectorSize;
    uint32_t x = 0, sum = 0;
    for (size_t i = 0; i < flash::kSectorSize; i += 4) {
        const uint32_t w = bytes::Le32(p + i);
        x ^= w;
        sum += w;
    }
    // The XOR and the sum both wrap modulo 2^32; later firmware adds the two together.
    return device_.FirmwareNo > flash::kSumWithAddFirmware ? x + sum : x;
}

bool Trom::SectorBlank(int n) const {
    if (n < 0 || static_cast<size_t>(n) >= kImageSize / flash::kSectorSize) return false;
    const uint8_t* p = image_.get() + static_cast<size_t>(n) * flash::kSectorSize;
    for (size_t i = 0; i < flash::kSectorSize; ++i)
        if (p[i] != 0xFF) return false;
    return true;
}

int Trom::BlockValue(int a) const {
    constexpr size_t kBlock = 1024;
    // The block must lie wholly inside the image; a = 0 covers bytes 0 to 1023.
    if (a < 0 || static_cast<size_t>(a) * flash::kUnit + kBlock > kImageSize) return 0;
    const uint8_t* p = image_.get() + static_cast<size_t>(a) * flash::kUnit;
    // The two bytes are added as ints, so the result is between 0 and 510.
    return p[kBlock - 2] + p[kBlock - 1];
}

}  // namespace quelmo
