// quelmo thumbnail: the preview of the bundled demo is its page 1 exactly as `page render` draws
// it, at the screen's size and scaled; a hostile archive is refused and nothing is written.
#include <gtest/gtest.h>

#include "display/scale.h"
#include "support/scratch_dir.h"
#include "support/zip_maker.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

// This is the archive shipped in the source tree's samples folder, read but never changed.
const fs::path kDemo = fs::path(QUELMO_SOURCE_ROOT) / "samples" / "demo.gpu";

TEST(ThumbnailCli, DemoPreviewIsPage1AsPageRenderDrawsIt) {
    ScratchDir dir;
    const std::string opened = (dir / "opened").string();
    // Page 1 rendered from an opened project is the reference every preview must match.
    ASSERT_EQ(RunQuelmo({"--workdir", opened, "project", "open", kDemo.string()}).exit_code, 0);
    CliRun render = RunQuelmo({"--workdir", opened, "page", "render", "--out-dir", (dir / "pages").string()});
    ASSERT_EQ(render.exit_code, 0) << render.err;
    PixelBuffer page1 = ReadPng(dir / "pages/page1.png");
    ASSERT_EQ(page1.width(), 320);

    // A working folder that does not exist yet: the preview draws its base image in memory.
    const std::string fresh = (dir / "fresh").string();
    // Size 0 stands for leaving out --size: the preview must then be page 1 at full size. 128 and
    // 512 are compared with ScaleToFit's result for the same bound.
    for (const int size : {0, 128, 512}) {
        SCOPED_TRACE(size);
        const fs::path out = dir / ("thumb" + std::to_string(size) + ".png");
        std::vector<std::string> args = {"--workdir", fresh, "thumbnail", kDemo.string(), out.string()};
        if (size) args.insert(args.end(), {"--size", std::to_string(size)});
        CliRun run = RunQuelmo(args);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        // The expected picture comes from the same scaling routine, so the comparison is
        // pixel-exact, not approximate.
        const PixelBuffer expected = size ? ScaleToFit(page1.View(), size) : page1;
        const PixelBuffer thumb = ReadPng(out);
        ASSERT_EQ(thumb.width(), expected.width());
        ASSERT_EQ(thumb.height(), expected.height());
        EXPECT_TRUE(thumb.pixels() == expected.pixels());
    }
    // The thumbnail never creates the working folder it was given.
    EXPECT_FALSE(fs::exists(fresh));
}

// A project that remembers a 480 x 272 module is drawn on that screen by both, unless --size says
// otherwise.
TEST(ThumbnailCli, PagesAndPreviewTakeTheScreenTheProjectRemembers) {
    ScratchDir dir;
    const std::string work = (dir / "work").string();
    const fs::path mine = dir / "mine.gpu";
    ASSERT_EQ(RunQuelmo({"--workdir", work, "project", "open", kDemo.string()}).exit_code, 0);
    ASSERT_EQ(RunQuelmo({"--workdir", work, "set", "ScreenSize", "480X272"}).exit_code, 0);
    ASSERT_EQ(RunQuelmo({"--workdir", work, "set", "MemorySize", "4"}).exit_code, 0);
    // saveas writes the screen and memory settings into mine.gpu, so a fresh working folder can
    // read them back from the archive.
    ASSERT_EQ(RunQuelmo({"--workdir", work, "project", "saveas", mine.string()}).exit_code, 0);

    CliRun render = RunQuelmo({"--workdir", work, "page", "render", "--out-dir", (dir / "pages").string()});
    ASSERT_EQ(render.exit_code, 0) << render.err;
    const PixelBuffer page1 = ReadPng(dir / "pages/page1.png");
    EXPECT_EQ(page1.width(), 480);
    EXPECT_EQ(page1.height(), 272);
    // An explicit --size takes precedence over the remembered screen.
    CliRun given = RunQuelmo({"--workdir", work, "page", "render", "--size", "320x240", "--out-dir", (dir / "small").string()});
    ASSERT_EQ(given.exit_code, 0) << given.err;
    EXPECT_EQ(ReadPng(dir / "small/page1.png").width(), 320);

    // Without --size the preview takes the archive's remembered 480 x 272 screen and must equal
    // the rendered page pixel for pixel.
    CliRun run = RunQuelmo({"--workdir", (dir / "fresh").string(), "thumbnail", mine.string(), (dir / "t.png").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const PixelBuffer thumb = ReadPng(dir / "t.png");
    ASSERT_EQ(thumb.width(), 480);
    ASSERT_EQ(thumb.height(), 272);
    EXPECT_TRUE(thumb.pixels() == page1.pixels());
}

TEST(ThumbnailCli, HostileArchiveIsRefusedAndNothingIsWritten) {
    ScratchDir dir;
    // The second entry climbs two levels above the extraction folder.
    ASSERT_TRUE(MakeZip(dir / "evil.gpu", {{"temp/prj.ini.key", "pgcn0\r\n"}, {"temp/../../x", "evil"}}));
    CliRun run = RunQuelmo({"--workdir", (dir / "work").string(), "thumbnail", (dir / "evil.gpu").string(),
                            (dir / "t.png").string()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "quelmo: 文件格式不对\n");
    EXPECT_FALSE(fs::exists(dir / "t.png"));
    // A refused archive leaves neither the PNG nor the working folder behind.
    EXPECT_FALSE(fs::exists(dir / "work"));

    // --size 0 is a usage error (2), rejected before any output is written.
    CliRun bad_size = RunQuelmo({"thumbnail", kDemo.string(), (dir / "t.png").string(), "--size", "0"});
    EXPECT_EQ(bad_size.exit_code, 2);
    EXPECT_FALSE(fs::exists(dir / "t.png"));
}

}  // namespace
}  // namespace quelmo::test
