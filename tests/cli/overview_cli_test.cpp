// What the overview, the page flow and the touch preview show of a project built by the
// command line: the same screens as `quelmo page render`, and the flow as text and as Graphviz.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/hashtable.h"
#include "display/tcmd.h"
#include "display/touch_preview.h"
#include "editors/page_thumbnails.h"
#include "flash/trom.h"
#include "support/picture_files.h"
#include "support/scratch_dir.h"

namespace quelmo::test {
namespace {

namespace fs = std::filesystem;

// Puts --workdir and the folder in front of the arguments, so every call works on that project's
// folder.
CliRun Quelmo(const fs::path& workdir, std::vector<std::string> args) {
    args.insert(args.begin(), {"--workdir", workdir.string()});
    return RunQuelmo(args);
}

// Two icons of 20 x 10 side by side over a gradient, so that dithering shows.
Picture IconSheet() {
    // The left icon is reddish (200, g, 20) and the right one bluish (30, g, 220), with green
    // rising 3 per column and 1 per row: the pixel at 25,4 is (30, 119, 220).
    Picture p;
    p.Resize(40, 10, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* c = p.At(x, y);
            c[0] = static_cast<uint8_t>(x < 20 ? 200 : 30);
            c[1] = static_cast<uint8_t>(40 + 3 * x + y);
            c[2] = static_cast<uint8_t>(x < 20 ? 20 : 220);
        }
    return p;
}

// A project whose page 1 has an icon button jumping to page 3 (code 131), and page 3 a frame
// back to page 1 (code 129).
struct Project {
    // The picture is written into temp/pic before `pictures make`, so the made picture data holds
    // the icon sheet as picture 1 that page 1's TICN and BICN draw from; page 2 is left as the new
    // project made it.
    Project() {
        EXPECT_EQ(Quelmo(work, {"project", "new", "flow", (dir / "flow.gpu").string()}).exit_code, 0);
        WriteJpeg(work / "temp" / "pic" / "1.jpg", IconSheet());
        EXPECT_EQ(Quelmo(work, {"pictures", "make"}).exit_code, 0);
        Set(1, "home", "CLS(0);TICN(1,2,1);BICN(1,10,10,0,1,131);DS16(10,40,'首页 home',15);");
        Set(3, "three", "CLS(5);SBC(5);BOXF(10,10,100,60,2);DS16(10,80,'第三页 Page 3',15);PIC(100,100,1);"
                        "BTN(1,200,10,250,40,4,129);");
    }
    void Set(int page, const std::string& name, const std::string& text) {
        const CliRun r = Quelmo(work, {"page", "set", std::to_string(page), "--name", name, "--text", text});
        EXPECT_EQ(r.exit_code, 0) << r.err;
    }
    ScratchDir dir;
    // Members are initialised in declaration order, so dir exists before work is built from it.
    fs::path work = dir / "work";
};

TEST(Overview, PreviewJumpsAndThumbnailsShowWhatPageRenderDraws) {
    Project p;
    const fs::path pngs = p.dir / "png";
    // Writes page1.png to page128.png, which the preview, the touch command and the thumbnails are
    // each compared with.
    ASSERT_EQ(Quelmo(p.work, {"page", "render", "--out-dir", pngs.string()}).exit_code, 0);
    ASSERT_EQ(Quelmo(p.work, {"build", "--out", (p.dir / "flash.bin").string()}).exit_code, 0);
    Trom rom;
    ASSERT_TRUE(rom.LoadFile(p.dir / "flash.bin").ok());
    THashTable settings;
    ASSERT_TRUE(settings.Load(p.work / "temp", "prj.ini").ok());

    // The preview draws from the built flash image and the project's settings onto a 320 x 240
    // buffer, the size of the rendered pages.
    Tcmd cmd(rom);
    cmd.SetPages(&settings);
    PixelBuffer screen(320, 240);
    cmd.Screen().SetSurface(screen.View());
    TouchPreview preview(cmd);
    preview.Start(settings.GetValue("pgcn0"), 1);
    EXPECT_TRUE(screen.pixels() == ReadPng(pngs / "page1.png").pixels());
    // 15,15 lies inside the icon button placed at 10,10 on page 1; releasing there gives the touch
    // with the page its code 131 leads to.
    ASSERT_TRUE(preview.Press(15, 15));
    const auto touch = preview.Release(15, 15);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->page, 3);
    const PixelBuffer page3 = ReadPng(pngs / "page3.png");
    ASSERT_EQ(page3.width(), 320);
    EXPECT_TRUE(screen.pixels() == page3.pixels()) << "the jump to page 3 shows page3.png";

    // The same from the command line, with the way back and a touch beside every zone.
    const fs::path after = p.dir / "after.png";
    // One line of output per step: the zone hit and its page, "back", a point with no zone, then
    // the zone again, so the last screen written by --out is page 3.
    CliRun touched = Quelmo(p.work, {"page", "touch", "1", "15,15", "back", "300,200", "15,15", "--out", after.string()});
    EXPECT_EQ(touched.exit_code, 0) << touched.err;
    EXPECT_EQ(touched.out, "zone 1, key 131: page 3\nback: page 1\nno zone at 300,200\nzone 1, key 131: page 3\n");
    EXPECT_TRUE(ReadPng(after).pixels() == page3.pixels());
    // A semicolon is not a coordinate separator, so the command must fail.
    EXPECT_NE(Quelmo(p.work, {"page", "touch", "1", "15;15"}).exit_code, 0);

    PageThumbnails thumbs(rom);
    thumbs.SetSize({320, 240, 320, 240});
    // Refresh gives one thumbnail per page, 128 in all, and thumbnail n - 1 must match page n's
    // file.
    ASSERT_EQ(thumbs.Refresh(settings).size(), 128u);
    for (int n = 1; n <= 128; ++n)
        ASSERT_TRUE(thumbs.At(n - 1).pixels == ReadPng(pngs / ("page" + std::to_string(n) + ".png")).pixels()) << n;
}

TEST(Overview, PageFlowAsTextAndAsADrawingGraphvizReads) {
    Project p;
    CliRun text = Quelmo(p.work, {"page", "flow"});
    EXPECT_EQ(text.exit_code, 0) << text.err;
    // Only pages 1 and 3 are listed, each followed by its zones and the page each one leads to.
    EXPECT_EQ(text.out, "1:home\n  zone 1 -> 3:three\n3:three\n  zone 1 -> 1:home\n");

    // The bundled demo, drawn by Graphviz.
    const fs::path dot = "/usr/bin/dot";
    // Without Graphviz the second half cannot run, so the test is skipped, not failed.
    if (!fs::exists(dot)) GTEST_SKIP() << "Graphviz is not installed (scripts/setup installs it)";
    ::unsetenv("QUELMO_SAMPLES");
    const fs::path demo = p.dir / "demo";
    ASSERT_EQ(Quelmo(demo, {"samples", "open", "demo.gpu"}).exit_code, 0);
    CliRun flow = Quelmo(demo, {"page", "flow", "--format", "dot"});
    ASSERT_EQ(flow.exit_code, 0) << flow.err;
    EXPECT_NE(flow.out.find("p1 [label=\"1:home\", style=bold];"), std::string::npos) << flow.out;
    EXPECT_NE(flow.out.find("p2 -> p3 [label=\"menu\""), std::string::npos) << flow.out;
    const fs::path png = p.dir / "flow.png";
    // dot reads the graph on standard input; a picture over 100 pixels wide shows it was drawn.
    CliRun drawn = RunProgram(dot, {"-Tpng", "-o", png.string()}, flow.out);
    EXPECT_EQ(drawn.exit_code, 0) << drawn.err;
    EXPECT_GT(ReadPng(png).width(), 100);

    // svg is not an accepted flow format.
    EXPECT_NE(Quelmo(p.work, {"page", "flow", "--format", "svg"}).exit_code, 0);
}

TEST(Overview, DitherFromTheCommandLineBecomesTheProjectsSetting) {
    Project p;
    const fs::path data = p.work / "temp" / "pic.sbin";
    const std::string plain = ReadFile(data);
    ASSERT_FALSE(plain.empty());
    // An empty line means the project has no PicDither value yet.
    EXPECT_EQ(Quelmo(p.work, {"get", "PicDither"}).out, "\n");

    ASSERT_EQ(Quelmo(p.work, {"pictures", "make", "--dither"}).exit_code, 0);
    const std::string dithered = ReadFile(data);
    // Dithering changes colours, not the size of the data.
    EXPECT_EQ(dithered.size(), plain.size());
    EXPECT_NE(dithered, plain);
    EXPECT_EQ(Quelmo(p.work, {"get", "PicDither"}).out, "1\n");
    ASSERT_EQ(Quelmo(p.work, {"pictures", "make"}).exit_code, 0);
    EXPECT_EQ(ReadFile(data), dithered) << "the setting holds for the next Make";

    ASSERT_EQ(Quelmo(p.work, {"pictures", "make", "--no-dither"}).exit_code, 0);
    EXPECT_EQ(ReadFile(data), plain);
    // The two switches contradict each other, so the command must refuse them.
    EXPECT_NE(Quelmo(p.work, {"pictures", "make", "--dither", "--no-dither"}).exit_code, 0);
}

}  // namespace
}  // namespace quelmo::test
