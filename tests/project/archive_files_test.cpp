// A project archive read where it lies: its files as the workspace would hold them, the same
// refusals as opening it, and the same flash image as a build from the unpacked workspace.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "core/hashtable.h"
#include "flash/trom.h"
#include "project/archive.h"
#include "support/scratch_dir.h"
#include "support/zip_maker.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

// Bytes from a Mersenne twister with a fixed seed, so each seed always gives the same contents.
std::string Noise(size_t length, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(length, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

TEST(ArchiveFiles, ReadsTheWorkspaceFilesInPlaceAndWritesNothing) {
    ScratchDir dir;
    // 70000 bytes, far longer than the 1000-byte buffer below.
    const std::string rom = Noise(70000, 1);
    WriteFile(dir / "temp/rom.bin", rom);
    WriteFile(dir / "temp/pic/1.jpg", "JPEG");
    WriteFile(dir / "temp/empty", "");
    ASSERT_TRUE(Tmakeprjfile::Pack(dir.path(), dir / "p.gpu"));
    // The unpacked files are deleted, so every read must come from the archive. The snapshot then
    // shows that reading wrote nothing.
    fs::remove_all(dir / "temp");
    const auto before = Snapshot(dir.path());

    auto files = ArchiveFiles::Open(dir / "p.gpu");
    ASSERT_TRUE(files) << files.error().message;
    const ArchiveFiles& a = **files;
    EXPECT_EQ(a.Length("rom.bin"), 70000u);
    EXPECT_EQ(a.Length("pic/1.jpg"), 4u);
    EXPECT_EQ(a.Length("empty"), 0u);
    // Names are relative to the workspace, so "temp/rom.bin" isn't found. A folder and the empty
    // name have no length either.
    for (const char* absent : {"pic", "temp/rom.bin", "nothing", ""}) EXPECT_FALSE(a.Length(absent)) << absent;

    // A read keeps what fits and still reports the whole length, as a file read does.
    std::vector<uint8_t> head(1000, 0xEE);
    auto copy = a.ReadInto("rom.bin", head.data(), 1000);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->exists);
    EXPECT_EQ(copy->length, 70000u);
    EXPECT_EQ(copy->copied, 1000u);
    EXPECT_EQ(std::memcmp(head.data(), rom.data(), 1000), 0);
    // A missing file is a successful read with exists set to false, not an error.
    auto missing = a.ReadInto("nothing", head.data(), 1000);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->exists);

    auto whole = a.ReadWhole("rom.bin", 70000);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->value(), rom);
    // A limit one byte short of the file's length makes the whole read fail.
    EXPECT_FALSE(a.ReadWhole("rom.bin", 69999));
    EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST(ArchiveFiles, RefusesTheArchivesOpeningRefuses) {
    ScratchDir dir;
    // Each archive holds one entry that opening refuses: a ".." step, an absolute path, an
    // upper-case TEMP, a name outside temp, or a file that is also used as a folder. text.gpu
    // isn't a ZIP file at all.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> archives = {
        {"dotdot", {{"temp/ok", "1"}, {"temp/../x", "evil"}}},
        {"absolute", {{"/etc/x", "evil"}}},
        {"upper", {{"TEMP/x", "evil"}}},
        {"outside", {{"temp/ok", "1"}, {"x", "evil"}}},
        {"clash", {{"temp/a", "file"}, {"temp/a/b", "under a file"}}},
    };
    for (const auto& [name, entries] : archives) ASSERT_TRUE(MakeZip(dir / (name + ".gpu"), entries)) << name;
    WriteFile(dir / "text.gpu", "CLS(0);\r\n");
    for (const char* name : {"dotdot", "absolute", "upper", "outside", "clash", "text"}) {
        auto files = ArchiveFiles::Open(dir / (std::string(name) + ".gpu"));
        ASSERT_FALSE(files) << name;
        EXPECT_EQ(files.error().message, archive::kMsgWrongFormat) << name;
    }

    // Damaged data shows when the file is read: its checksum fails.
    ASSERT_TRUE(MakeZip(dir / "good.gpu", {{"temp/prj.ini.key", std::string(4000, 'k')}}));
    std::string damaged = ReadFile(dir / "good.gpu");
    // The first entry's data follows its local header (30 bytes), name and extra field.
    const size_t data = 30 + static_cast<uint8_t>(damaged[26]) + static_cast<uint8_t>(damaged[28]);
    damaged[data + 2] = static_cast<char>(damaged[data + 2] ^ 0x55);
    WriteFile(dir / "damaged.gpu", damaged);
    auto files = ArchiveFiles::Open(dir / "damaged.gpu");
    // Opening still succeeds; the damage only shows up when the entry is read.
    ASSERT_TRUE(files);
    std::vector<uint8_t> buffer(10);
    auto read = (*files)->ReadInto("prj.ini.key", buffer.data(), buffer.size());
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, archive::kMsgWrongFormat);
}

TEST(ArchiveFiles, BuildsTheSameImageAsTheUnpackedWorkspace) {
    ScratchDir dir;
    WriteFile(dir / "temp/pic.idx", Noise(4096, 2));
    WriteFile(dir / "temp/pic.sbin", Noise(300000, 3));
    WriteFile(dir / "temp/mini.idx", Noise(9000, 4));  // longer than its region: cut, with a warning
    WriteFile(dir / "temp/mini.sbin", Noise(50000, 5));
    WriteFile(dir / "temp/pymb.bin", Noise(5000, 6));
    WriteFile(dir / "temp/hz24.sbin", Noise(30000, 7));
    THashTable settings;
    settings.SetInt("hz24bf", 1);
    settings.SetInt("hz16bf", 4);  // no hz16.sbin: one empty sector is kept for it
    settings.SetInt("BTL", 3);
    settings.SetValue("pgcn0", "CLS(0);\r\nDS16(0,0,'x',1);");
    ASSERT_TRUE(settings.Save(dir / "temp", "prj.ini"));
    ASSERT_TRUE(Tmakeprjfile::Pack(dir.path(), dir / "p.gpu"));

    // Both builds use the same fixed time and the same missing-base choice, so their images can be
    // compared byte for byte.
    auto build = [](Trom& rom, BuildSources src, Warnings* warnings) {
        src.draw_missing_base = false;
        src.now = 1700000000;
        ASSERT_TRUE(rom.Build(src, warnings));
    };
    Trom from_folder, from_archive;
    Warnings folder_warnings, archive_warnings;
    BuildSources folder;
    folder.workspace = dir / "temp";
    folder.settings = &settings;
    folder.btl = 3;
    build(from_folder, folder, &folder_warnings);

    auto files = ArchiveFiles::Open(dir / "p.gpu");
    ASSERT_TRUE(files);
    auto keys = (*files)->ReadWhole("prj.ini.key", 1 << 20);
    auto values = (*files)->ReadWhole("prj.ini.val", 1 << 20);
    // Each read must succeed and must also have found its file.
    ASSERT_TRUE(keys && *keys && values && *values);
    THashTable archived;
    archived.LoadText(**keys, **values);
    BuildSources archive;
    // The workspace points at a folder that doesn't exist, so every file has to come from the
    // archive.
    archive.workspace = dir / "no-such-folder";
    archive.files = files->get();
    archive.settings = &archived;
    archive.btl = archived.GetInt("BTL");
    build(from_archive, archive, &archive_warnings);

    // The archive build must match the folder build in the image bytes, the end of the picture
    // data and the warnings. There must be exactly one warning, the one for mini.idx being cut.
    EXPECT_EQ(std::memcmp(from_folder.Image(), from_archive.Image(), Trom::Size()), 0);
    EXPECT_EQ(from_archive.PictureDataEnd(), from_folder.PictureDataEnd());
    EXPECT_EQ(archive_warnings, folder_warnings);
    EXPECT_EQ(archive_warnings.size(), 1u);
}

}  // namespace
}  // namespace quelmo::test
