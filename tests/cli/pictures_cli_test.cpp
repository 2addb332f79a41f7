/*
 * Tests quelmo's picture commands as a separate process in a temporary working folder: listing,
 * renumbering, adding and making picture data under temp/pic and sd/pic, gif2jpg, rendering with
 * made pictures, and writing an SD card image. Each test builds its pictures with the picture
 * helpers, runs one or more commands through Quelmo, and checks standard output, standard error,
 * exit code and the files left behind. In these tests a damaged picture, an unreadable folder, a
 * missing input or a refused switch ends with exit code 2, and a refused overwrite with 1.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/picture_files.h"

namespace quelmo::test {
namespace {

namespace fs = std::filesystem;

// Runs quelmo in the working folder with the arguments.
CliRun Quelmo(const fs::path& workdir, std::vector<std::string> args) {
    args.insert(args.begin(), {"--workdir", workdir.string()});
    return RunQuelmo(args);
}

// Two colours for the test GIFs: index 0 is black, index 1 white.
const std::vector<uint8_t> kPalette{0, 0, 0, 255, 255, 255};

TEST(PicturesCommand, ListSortAndMake) {
    TempDir dir;
    const fs::path pic = dir.path() / "temp" / "pic";
    fs::create_directories(pic);
    WriteJpeg(pic / "zz.jpg", Solid(320, 240, 255, 255, 255));
    // Two 2 x 1 frames, which `pictures list` reports as one 4 x 1 picture: the frames side by
    // side.
    WriteGif(pic / "3.gif", 2, 1, kPalette, {SolidFrame(0, 0, 2, 1, 1), SolidFrame(0, 0, 1, 1, 0)});

    CliRun list = Quelmo(dir.path(), {"pictures", "list"});
    EXPECT_EQ(list.exit_code, 0) << list.err;
    EXPECT_EQ(list.out, "1  4x1  3.gif\n2  320x240  zz.jpg\n");

    CliRun sort = Quelmo(dir.path(), {"pictures", "sort"});
    EXPECT_EQ(sort.exit_code, 0) << sort.err;
    // Sort renames the files to their list numbers and keeps each extension.
    EXPECT_EQ(sort.out, "1  4x1  1.gif\n2  320x240  2.jpg\n");
    EXPECT_TRUE(fs::exists(pic / "1.gif"));
    EXPECT_TRUE(fs::exists(pic / "2.jpg"));

    CliRun make = Quelmo(dir.path(), {"pictures", "make"});
    EXPECT_EQ(make.exit_code, 0) << make.err;
    EXPECT_EQ(make.out, "生成完成!\n");
    EXPECT_NE(make.err.find("100%"), std::string::npos);
    // Two bytes a pixel: 4 x 1 x 2 = 8 bytes for the GIF strip plus 320 x 240 x 2 = 153600 for the
    // JPEG.
    EXPECT_EQ(fs::file_size(dir.path() / "temp" / "pic.sbin"), 8u + 153600u);
    const std::string idx = ReadFile(dir.path() / "temp" / "pic.idx");
    // Each record in pic.idx is 8 bytes, with picture n's record at offset 8 × n, so picture 2's
    // is at 16.
    EXPECT_EQ(idx.substr(16, 8), std::string("\x01\x40\x00\xF0\x00\x10\x00\x08", 8));
}

TEST(PicturesCommand, AddCopiesUnderTheNextNumbersAndReplacesOnlyWhenTold) {
    TempDir dir;
    const fs::path pic = dir.path() / "temp" / "pic";
    const fs::path from = dir.path() / "camera";
    fs::create_directories(pic);
    fs::create_directories(from);
    WriteJpeg(pic / "1.jpg", Solid(2, 2, 0, 0, 0));
    WriteJpeg(from / "1.jpg", Solid(3, 3, 0, 0, 0));
    WriteJpeg(from / "sea.jpeg", Solid(4, 4, 0, 0, 0));
    WriteGif(from / "dot.gif", 2, 1, kPalette, {SolidFrame(0, 0, 2, 1, 1)});

    CliRun add = Quelmo(dir.path(), {"pictures", "add", (from / "sea.jpeg").string(), (from / "dot.gif").string(),
                                     (from / "1.jpg").string()});
    EXPECT_EQ(add.exit_code, 0) << add.err;
    // camera/1.jpg clashes with the 1.jpg already there, so it is not added and stderr names
    // --replace; the others take the next free numbers, 2 and 3, with their own extensions.
    EXPECT_EQ(add.out, (from / "sea.jpeg").string() + " -> 2.jpg\n" + (from / "dot.gif").string() + " -> 3.gif\n");
    EXPECT_NE(add.err.find("--replace"), std::string::npos);
    EXPECT_EQ(Quelmo(dir.path(), {"pictures", "list"}).out, "1  2x2  1.jpg\n2  4x4  2.jpg\n3  2x1  3.gif\n");

    add = Quelmo(dir.path(), {"pictures", "add", "--replace", (from / "1.jpg").string()});
    EXPECT_EQ(add.exit_code, 0) << add.err;
    // With --replace the 3 x 3 picture takes the place of the 2 x 2 one under the same number.
    EXPECT_EQ(Quelmo(dir.path(), {"pictures", "list"}).out.substr(0, 13), "1  3x3  1.jpg");

    // The SD card's list takes no GIF.
    add = Quelmo(dir.path(), {"sd", "pictures", "add", (from / "dot.gif").string()});
    // A refused GIF is not an error: the exit code stays 0 and a note goes to stderr.
    EXPECT_EQ(add.exit_code, 0);
    EXPECT_NE(add.err.find("JPEG pictures only"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "sd" / "pic" / "1.gif"));
}

// Make leaves out what the module cannot hold, keeping the numbering, and names each picture
// and why; once only `pictures list` said so, and Make reported itself done.
TEST(PicturesCommand, MakeNamesEveryPictureItLeavesOut) {
    TempDir dir;
    const fs::path pic = dir.path() / "temp" / "pic";
    fs::create_directories(pic);
    WriteJpeg(pic / "1.jpg", Solid(2, 2, 0, 0, 0));
    // 5000 wide passes the 4999 limit by one, as 1500 tall passes 1499.
    WriteJpeg(pic / "2.jpg", Solid(5000, 2, 0, 0, 0));
    WriteJpeg(pic / "3.jpg", Solid(2, 1500, 0, 0, 0));
    // A strip of 100 frames 640 wide: 64,000 pixels wide.
    std::vector<TestGifFrame> frames(100, SolidFrame(0, 0, 640, 1, 1));
    WriteGif(pic / "4.gif", 640, 1, kPalette, frames);
    // Files 5 to 513 bring the count to 513; the list holds 511, so 512 and 513 are left out.
    for (int n = 5; n <= 513; ++n) WriteJpeg(pic / (std::to_string(n) + ".jpg"), Solid(1, 1, 255, 0, 0));

    CliRun make = Quelmo(dir.path(), {"pictures", "make"});
    EXPECT_EQ(make.exit_code, 0) << make.err;
    EXPECT_EQ(make.out, "生成完成!\n");
    for (const char* note : {
             "quelmo: picture 2(2.jpg) left out: 5000 x 2 pixels is more than the module shows (4999 x 1499 at most)\n",
             "quelmo: picture 3(3.jpg) left out: 2 x 1500 pixels is more than the module shows (4999 x 1499 at most)\n",
             "quelmo: picture 4(4.gif) left out: 64000 x 1 pixels is more than the module shows (4999 x 1499 at most)\n",
             "quelmo: picture 512(512.jpg) left out: the list holds 511 pictures\n",
             "quelmo: picture 513(513.jpg) left out: the list holds 511 pictures\n"})
        EXPECT_NE(make.err.find(note), std::string::npos) << note << make.err;
    // Pictures within limits, here the first and the 511th, get no note at all.
    EXPECT_EQ(make.err.find("picture 1(1.jpg)"), std::string::npos);
    EXPECT_EQ(make.err.find("picture 511(511.jpg)"), std::string::npos);
    // The numbering stays: picture 5 is the fifth file, its record right after the three empty ones.
    const std::string idx = ReadFile(dir.path() / "temp" / "pic.idx");
    // Three 8-byte records, those of pictures 2, 3 and 4, are all 0xFF bytes, so the left-out
    // pictures keep their slots.
    EXPECT_EQ(idx.substr(8 * 2, 24), std::string(24, '\xFF'));
    EXPECT_EQ(idx.substr(8 * 5, 4), std::string("\x00\x01\x00\x01", 4));
}

TEST(PicturesCommand, SdListMakesItsOwnFiles) {
    TempDir dir;
    fs::create_directories(dir.path() / "sd" / "pic");
    WriteJpeg(dir.path() / "sd" / "pic" / "1.jpg", Solid(2, 2, 0, 0, 0));
    CliRun make = Quelmo(dir.path(), {"pictures", "make", "--sd"});
    EXPECT_EQ(make.exit_code, 0) << make.err;
    EXPECT_EQ(make.out, "图片生成完成!\n");
    // One 2 x 2 picture at two bytes a pixel makes 8 bytes, written under sd and not under temp.
    EXPECT_EQ(fs::file_size(dir.path() / "sd" / "pic.sbin"), 8u);
    EXPECT_FALSE(fs::exists(dir.path() / "temp" / "pic.sbin"));
}

TEST(PicturesCommand, DamagedPictureStopsWithItsName) {
    TempDir dir;
    const fs::path pic = dir.path() / "temp" / "pic";
    fs::create_directories(pic);
    WriteJpeg(pic / "1.jpg", Solid(16, 16, 1, 2, 3));
    // A GIF header cut short after the width, which the decoder cannot read.
    std::ofstream(pic / "2.gif", std::ios::binary) << "GIF89a\x10\x00";
    CliRun make = Quelmo(dir.path(), {"pictures", "make"});
    EXPECT_EQ(make.exit_code, 2);
    EXPECT_NE(make.err.find("2.gif"), std::string::npos) << make.err;
    // The damaged picture stops make before pic.sbin is written.
    EXPECT_FALSE(fs::exists(dir.path() / "temp" / "pic.sbin"));
    CliRun list = Quelmo(dir.path(), {"pictures", "list"});
    EXPECT_EQ(list.exit_code, 2);
    // List still prints the pictures it can read but ends with exit code 2.
    EXPECT_EQ(list.out, "1  16x16  1.jpg\n");
}

// A picture folder that cannot be read (a file took its name) stops make with the reason and
// keeps the data files made before.
TEST(PicturesCommand, UnreadableFolderStopsMakeAndKeepsTheFiles) {
    TempDir dir;
    const fs::path pic = dir.path() / "temp" / "pic";
    fs::create_directories(pic);
    WriteJpeg(pic / "1.jpg", Solid(2, 2, 0, 0, 0));
    ASSERT_EQ(Quelmo(dir.path(), {"pictures", "make"}).exit_code, 0);
    const std::string sbin = ReadFile(dir.path() / "temp" / "pic.sbin");
    // A plain file now stands where the picture folder was, so reading it fails with "Not a
    // directory".
    fs::rename(pic, dir.path() / "pictures-elsewhere");
    std::ofstream(pic) << "not a folder";
    CliRun make = Quelmo(dir.path(), {"pictures", "make"});
    EXPECT_EQ(make.exit_code, 2);
    EXPECT_EQ(make.err, "quelmo: cannot read the picture folder " + pic.string() + ": Not a directory\n");
    // The pic.sbin made before is left as it was.
    EXPECT_EQ(ReadFile(dir.path() / "temp" / "pic.sbin"), sbin);
}

TEST(Gif2JpgCommand, WritesTheStripAndAsksBeforeReplacing) {
    TempDir dir;
    // Three frames of 32 x 32 make a strip 96 wide and 32 high.
    WriteGif(dir.path() / "a.gif", 32, 32, kPalette,
             {SolidFrame(0, 0, 32, 32, 0), SolidFrame(8, 8, 16, 16, 1), SolidFrame(8, 8, 16, 16, 0)});
    const std::string gif = (dir.path() / "a.gif").string();
    const fs::path target = dir.path() / "temp" / "pic" / "a.jpg";

    CliRun first = Quelmo(dir.path(), {"gif2jpg", gif});
    EXPECT_EQ(first.exit_code, 0) << first.err;
    auto strip = pictures::DecodeJpeg(ReadFile(target));
    ASSERT_TRUE(strip.ok());
    EXPECT_EQ(strip->width, 96);
    EXPECT_EQ(strip->height, 32);

    // A target with other contents: without --yes, gif2jpg asks, exits with 1 and leaves it
    // unchanged.
    std::ofstream(target, std::ios::binary) << "mine";
    CliRun again = Quelmo(dir.path(), {"gif2jpg", gif});
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_EQ(again.out, "已经发现:a.jpg 文件存在，是否覆盖？\n");
    EXPECT_EQ(ReadFile(target), "mine");

    CliRun yes = Quelmo(dir.path(), {"gif2jpg", "--yes", gif});
    EXPECT_EQ(yes.exit_code, 0) << yes.err;
    EXPECT_NE(ReadFile(target), "mine");

    // A missing GIF ends with exit code 2 and its name on stderr.
    CliRun missing = Quelmo(dir.path(), {"gif2jpg", (dir.path() / "none.gif").string()});
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.err.find("none.gif"), std::string::npos);
}

}  // namespace
}  // namespace quelmo::test

namespace quelmo::test {
namespace {

TEST(PicturesCommand, RenderProjectDrawsTheMadePictures) {
    TempDir dir;
    const fs::path pic = dir.path() / "temp" / "pic";
    fs::create_directories(pic);
    // A 2 x 1 GIF, red then blue.
    WriteGif(pic / "1.gif", 2, 1, {255, 0, 0, 0, 0, 255}, {TestGifFrame{0, 0, 2, 1, {0, 1}}});
    ASSERT_EQ(Quelmo(dir.path(), {"pictures", "make"}).exit_code, 0);
    const fs::path png = dir.path() / "s.png";
    CliRun run = RunQuelmo({"--workdir", dir.path().string(), "render", "--project", "--size", "8x8", "--out",
                            png.string(), "-"},
                           "PIC(2,3,1);");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // PIC(2,3,1) puts the 2 x 1 picture with its top left at 2,3.
    EXPECT_EQ(run.out, "bounds 2 3 4 4\n");
    const PixelBuffer screen = ReadPng(png);
    ASSERT_EQ(screen.width(), 8);
    // The made data keeps two bytes a pixel, so full red comes back as 248, not 255.
    EXPECT_EQ(screen.At(2, 3), Rgb(248, 0, 0));
    EXPECT_EQ(screen.At(3, 3), Rgb(0, 0, 248));
    // The pixel past the picture's right edge keeps the black background.
    EXPECT_EQ(screen.At(4, 3), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace quelmo::test

namespace quelmo::test {
namespace {

// From a picture in sd/pic to a written card image, all through `quelmo sd`.
TEST(PicturesCommand, SdToolMakesThePictureDataAndWritesACard) {
    TempDir dir;
    const fs::path work = dir.path();
    fs::create_directories(work / "sd" / "pic");
    WriteJpeg(work / "sd" / "pic" / "b.jpg", Solid(320, 240, 255, 255, 255));
    // The SD list numbers from 0 while the file still has its own name.
    EXPECT_EQ(Quelmo(work, {"sd", "pictures", "list"}).out, "0  320x240  b.jpg\n");
    EXPECT_EQ(Quelmo(work, {"sd", "pictures", "sort"}).exit_code, 0);
    EXPECT_TRUE(fs::exists(work / "sd" / "pic" / "1.jpg"));  // files are named from 1
    CliRun make = Quelmo(work, {"sd", "pictures", "make"});
    ASSERT_EQ(make.exit_code, 0) << make.err;
    EXPECT_EQ(make.out, "图片生成完成!\n");
    // 320 x 240 pixels at two bytes each give the 153600 bytes reported.
    EXPECT_EQ(Quelmo(work, {"sd", "status"}).out, "pic.sbin: 已生成,长度:153600字节\nrom.sbin: 未生成\n");
    // The sd command takes no --sd switch, so it fails with exit code 2.
    EXPECT_EQ(Quelmo(work, {"sd", "pictures", "make", "--sd"}).exit_code, 2);  // no switch here

    // A card image of 16 MB, formatted, then written: its picture record 0 points at 8192.
    const fs::path card = work / "card.img";
    // A 16 MiB image of zero bytes stands in for the card.
    std::ofstream(card, std::ios::binary).write(std::string(16u << 20, '\0').data(), 16u << 20);
    ASSERT_EQ(Quelmo(work, {"sd", "format", "--image", card.string(), "--yes"}).exit_code, 0);
    CliRun write = Quelmo(work, {"sd", "write", "--image", card.string(), "--yes"});
    ASSERT_EQ(write.exit_code, 0) << write.out << write.err;
    const std::string bytes = ReadFile(card);
    EXPECT_EQ(bytes.substr(8192 + 0, 2), std::string("\xDE\xF7", 2));  // white, little-endian
}

}  // namespace
}  // namespace quelmo::test
