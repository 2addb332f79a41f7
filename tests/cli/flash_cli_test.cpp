// quelmo build, base and render --project, run as a user runs them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "flash/layout.h"
#include "display/tgd.h"
#include "core/hashtable.h"
#include "support/cli.h"
#include "tests/flash/workspace.h"

namespace quelmo {
namespace {

// Fixture around a scratch flash workspace: each test fills it with input files and settings, then
// runs the real program against its root folder.
struct FlashCli : ::testing::Test {
    test::FlashWorkspace ws;
    // Runs quelmo in the workspace's working folder.
    test::CliRun Quelmo(std::vector<std::string> args, const std::string& input = "") {
        // The working folder goes in front of the caller's words, so every run made through this
        // helper acts on the workspace root and not on the process's current folder.
        args.insert(args.begin(), {"--workdir", ws.Root().string()});
        return test::RunQuelmo(args, input);
    }
    // Writes the project settings the build reads, as the project commands save them.
    void SaveSettings() { ASSERT_TRUE(ws.settings.Save(ws.Workspace(), "prj.ini")); }
    std::string Image() { return test::ReadFile(ws.Root() / "flash.bin"); }
};

TEST_F(FlashCli, FreshWorkingFolderBuildsWithItsOwnBaseImage) {
    const auto fresh = ws.Root() / "fresh";  // nothing at all, not even the folder
    // Run without the helper, because the helper would point at the workspace root; here the
    // working folder does not exist yet, and the build must cope with that.
    test::CliRun r = test::RunQuelmo({"--workdir", fresh.string(), "build"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("slots FF00 FF00 FF00 FF00 FF00 FF00 FF00 FF00\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("picture data end 0x0FFFFF\n"), std::string::npos) << r.out;
    // With no default.bin present, the build writes its own base image there, exactly
    // kBaseImageEnd bytes long.
    EXPECT_EQ(std::filesystem::file_size(fresh / "default.bin"), flash::kBaseImageEnd);
    const std::string image = test::ReadFile(fresh / "flash.bin");
    ASSERT_EQ(image.size(), flash::kImageSize);
    // Each 8x16 ASCII glyph takes 16 bytes, so this reads the entry 0x21 glyphs past kAsc16; an
    // all-zero entry would mean that glyph was not drawn.
    EXPECT_NE(image.substr(flash::kAsc16 + 0x21 * 16, 16), std::string(16, '\0'));  // 'A' is there
    EXPECT_EQ(image.substr(flash::kConfigBlock, 2), "\xAE\x5F");
}

TEST_F(FlashCli, BuildPrintsTheSlotsAndWritesTheProjectImage) {
    ws.Put("pymb.bin", 100000);
    ws.Put("hz24.sbin", 588816);
    ws.Put("pic.sbin", 300);
    ws.settings.SetInt("hz24bf", 1);
    ws.settings.SetInt("BTL", 2);
    ws.settings.SetValue("pgcn0", "CLS(0);\r\nCLS(1);");
    SaveSettings();
    test::FlashWorkspace::PutAt(ws.Root() / "default.bin", 16, 0);
    const auto out = ws.Root() / "my.bin";
    test::CliRun r = Quelmo({"build", "--out", out.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("slots F470 FD70 FD70 FD70 FD70 FD70 FD70 FF00\n"), std::string::npos) << r.out;
    // Pictures start right after 0x0FFFFF, the end reported when there are none: 0x100000 plus the
    // 300 bytes (0x12C) of pic.sbin gives 0x10012C.
    EXPECT_NE(r.out.find("picture data end 0x10012C\n"), std::string::npos) << r.out;
    const std::string image = test::ReadFile(out);
    ASSERT_EQ(image.size(), flash::kImageSize);
    // The page text is stored with \r\n between commands; in the image the commands follow each
    // other with no line break, and the entry ends in a zero byte, 18 bytes in all.
    EXPECT_EQ(image.substr(flash::kPageTable, 18), std::string("U2;CLS(0);CLS(1);\0", 18));
    // --out takes the place of the usual flash.bin; the build does not write both.
    EXPECT_FALSE(std::filesystem::exists(ws.Root() / "flash.bin"));
}

// --out naming a folder once failed with "Not a directory" of that folder: the image goes into
// it under the usual name; a folder that does not exist is named as such.
TEST_F(FlashCli, BuildIntoAFolder) {
    const auto folder = ws.Root() / "images";
    std::filesystem::create_directories(folder);
    // Both spellings of the folder, with and without a trailing slash, must lead to
    // folder/flash.bin. Removing the last image first means the size check can pass only if this
    // run wrote the file.
    for (const std::string& out : {folder.string(), folder.string() + "/"}) {
        std::filesystem::remove(folder / "flash.bin");
        test::CliRun r = Quelmo({"build", "--out", out});
        EXPECT_EQ(r.exit_code, 0) << out << ": " << r.err;
        EXPECT_EQ(std::filesystem::file_size(folder / "flash.bin"), flash::kImageSize) << out;
        EXPECT_NE(r.out.find("wrote " + (folder / "flash.bin").string() + "\n"), std::string::npos) << r.out;
    }
    // The trailing slash marks the path as a folder; it does not exist, so the run stops with
    // usage status 2 and the program's own message in place of the system's error text.
    const auto missing = ws.Root() / "missing/";
    test::CliRun r = Quelmo({"build", "--out", missing.string()});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "quelmo: the folder " + missing.string() + " does not exist\n");
    EXPECT_EQ(r.err.find("Not a directory"), std::string::npos);
}

TEST_F(FlashCli, NoRoomIsRefusedAndWritesNothing) {
    ws.Put("pymb.bin", 4096);
    // Pictures begin at 0x100000, so 0xF0000 bytes of them reach 0x1F0000, which the build refuses
    // on a 2 MB module with status 1.
    ws.Put("pic.sbin", 0xF0000);  // up to 0x1F0000: no room left on a 2 MB module
    test::FlashWorkspace::PutAt(ws.Root() / "default.bin", 16, 0);
    test::CliRun r = Quelmo({"build", "--memory", "2"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "quelmo: 存储空间不够，请减少图片数量或全字库种类!\n");
    // A refused build leaves no partial image behind.
    EXPECT_FALSE(std::filesystem::exists(ws.Root() / "flash.bin"));

    // The same inputs fit on a 4 MB module, and the slot values change with the memory size.
    r = Quelmo({"build", "--memory", "4"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("slots 3EF0 3EF0 3EF0 3EF0 3EF0 3EF0 3EF0 3F00\n"), std::string::npos) << r.out;
}

TEST_F(FlashCli, WarningsAndBadUsage) {
    ws.Put("pic.idx", 5000);
    test::FlashWorkspace::PutAt(ws.Root() / "default.bin", 16, 0);
    test::CliRun r = Quelmo({"build"});
    EXPECT_EQ(r.exit_code, 0);
    // An index over 4096 bytes only draws a warning and is cut to size; the build still succeeds.
    EXPECT_NE(r.err.find("quelmo: warning: pic.idx is 5000 bytes; cut to the 4096 bytes"), std::string::npos) << r.err;

    // Each line is bad usage: 3 is not an accepted memory size, --page needs --project, and stored
    // pages run from 1 to 128.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"build", "--memory", "3"}, {"render", "--page", "2"}, {"render", "--project", "--page", "129"},
             {"render", "--project", "--page", "0"}}) {
        // Every run gets text on standard input, so status 2 can come only from the arguments.
        r = Quelmo(args, "CLS(0);");
        EXPECT_EQ(r.exit_code, 2) << args[0] << " " << args.back() << ": " << r.err;
    }
}

TEST_F(FlashCli, RenderRunsAStoredPage) {
    // Pages count from 1 while the keys count from 0: pgcn4 holds page 5, the page rendered below.
    ws.settings.SetValue("pgcn4", "CLS(0);\r\nBOXF(3,4,20,30,1);");
    SaveSettings();
    test::FlashWorkspace::PutAt(ws.Root() / "default.bin", 16, 0);
    const auto png = ws.Root() / "page.png";
    test::CliRun r = Quelmo({"render", "--project", "--page", "5", "--out", png.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The command reports the box covering what was drawn, here the two corners given to BOXF.
    EXPECT_EQ(r.out, "bounds 3 4 20 30\n");
    const PixelBuffer screen = test::ReadPng(png);
    ASSERT_EQ(screen.width(), 320);
    // Colour 1 is drawn as the module colour 0xF800 converted for the desktop.
    EXPECT_EQ(screen.At(3, 4), Tgd::ModuleToDesktop(0xF800));
    // The pixel at the far corner (20,30) stays black, so the fill stops short of its second
    // point.
    EXPECT_EQ(screen.At(20, 30), Rgb(0, 0, 0));

    // Without --page the given text runs over the project's image.
    r = Quelmo({"render", "--project", "--out", png.string()}, "BOX(1,2,3,4,1);");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Only the box given on standard input is reported, not anything from the stored pages.
    EXPECT_EQ(r.out, "bounds 1 2 3 4\n");
}

TEST_F(FlashCli, PageRenderDrawsEveryPage) {
    ws.settings.SetValue("pgcn0", "BOXF(3,4,20,30,1);");
    ws.settings.SetValue("pgcn127", "SXY(100,0);BOXF(0,0,10,10,2);SXY(0,0);");
    ws.settings.SetValue("pgcn126", "SCC(1,2016);SXY(5,5);");  // left over, it must not reach page 128
    SaveSettings();
    test::FlashWorkspace::PutAt(ws.Root() / "default.bin", 16, 0);
    const auto out = ws.Root() / "pages";
    test::CliRun r = Quelmo({"page", "render", "--out-dir", out.string(), "--size", "854x480"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // pgcn0 to pgcn127 become page1.png to page128.png, and each page gets a file, including those
    // with no text.
    for (int n = 1; n <= 128; ++n) ASSERT_TRUE(std::filesystem::exists(out / ("page" + std::to_string(n) + ".png"))) << n;
    const PixelBuffer first = test::ReadPng(out / "page1.png");
    // --size sets the picture size, so the 320-pixel width seen in render is not fixed.
    EXPECT_EQ(first.width(), 854);
    EXPECT_EQ(first.At(3, 4), Tgd::ModuleToDesktop(0xF800));
    EXPECT_EQ(first.At(20, 30), Rgb(0, 0, 0));
    const PixelBuffer last = test::ReadPng(out / "page128.png");
    // Page 128 moves the origin to x 100 before filling in colour 2, so the box lands at (100,0)
    // and the corner at the top left stays black.
    EXPECT_EQ(last.At(100, 0), Tgd::ModuleToDesktop(0x07E0));
    EXPECT_EQ(last.At(5, 5), Rgb(0, 0, 0));
    // Page 2 has no text, so the spot that page 1 filled is black there: each page is drawn on a
    // cleared screen.
    EXPECT_EQ(test::ReadPng(out / "page2.png").At(3, 4), Rgb(0, 0, 0));

    // A zero width is refused as bad usage.
    EXPECT_EQ(Quelmo({"page", "render", "--size", "0x5"}).exit_code, 2);
}

TEST_F(FlashCli, BaseReportsTheGlyphCounts) {
    const auto out = ws.Root() / "base.bin";
    test::CliRun r = Quelmo({"base", "--out", out.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // base draws the glyph tables and reports how many positions and codes it drew.
    EXPECT_NE(r.out.find(" of 8178 positions drawn"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("8x16 ASC: 94 of 96 codes drawn"), std::string::npos) << r.out;
    EXPECT_EQ(std::filesystem::file_size(out), flash::kBaseImageEnd);
    // --out takes the place of default.bin, so that file is not made.
    EXPECT_FALSE(std::filesystem::exists(ws.Root() / "default.bin"));
}

}  // namespace
}  // namespace quelmo
