// Previews of project files: page 1 from the archive alone, never the open workspace, nothing
// written, and hostile archives refused as opening refuses them.
#include "shell/thumbnail.h"

#include <gtest/gtest.h>

#include "core/hashtable.h"
#include "project/archive.h"
#include "support/scratch_dir.h"
#include "support/zip_maker.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

// Pixels of `picture` that differ from `colour`.
int Differing(const PixelBuffer& picture, uint32_t colour) {
    int n = 0;
    for (uint32_t p : picture.pixels()) n += p != colour;
    return n;
}

// A project archive whose page 1 is `page1` (no settings files at all when it is null).
fs::path MakeProject(const ScratchDir& dir, const std::string& name, const char* page1) {
    const fs::path folder = dir / ("make-" + name);
    WriteFile(folder / "temp/rom.bin", "");
    if (page1) {
        fs::create_directories(folder / "temp");
        THashTable settings;
        settings.SetValue("pgcn0", page1);
        EXPECT_TRUE(settings.Save(folder / "temp", "prj.ini"));
    }
    const fs::path archive = dir / (name + ".gpu");
    EXPECT_TRUE(Tmakeprjfile::Pack(folder, archive));
    return archive;
}

TEST(Thumbnail, DrawsPage1OfTheArchiveAndLeavesTheWorkingFolderAlone) {
    ScratchDir dir;
    const fs::path filled = MakeProject(dir, "filled", "BOXF(0,0,320,240,1);");
    const fs::path empty_page = MakeProject(dir, "empty-page", "");
    const fs::path no_settings = MakeProject(dir, "no-settings", nullptr);
    // The user's open project draws something else on its page 1.
    const fs::path work = dir / "work";
    THashTable open;
    open.SetValue("pgcn0", "BOXF(0,0,320,240,2);");
    fs::create_directories(work / "temp");
    ASSERT_TRUE(open.Save(work / "temp", "prj.ini"));
    const auto before = Snapshot(work);

    auto box = shell::ProjectThumbnail(filled, work);
    ASSERT_TRUE(box) << box.error().message;
    ASSERT_EQ(box->width(), 320);
    ASSERT_EQ(box->height(), 240);
    const uint32_t ink = box->At(0, 0);
    EXPECT_NE(ink, Rgb(0, 0, 0));
    EXPECT_EQ(Differing(*box, ink), 0);

    for (const fs::path& blank : {empty_page, no_settings}) {
        auto screen = shell::ProjectThumbnail(blank, work);
        ASSERT_TRUE(screen) << blank;
        EXPECT_EQ(Differing(*screen, Rgb(0, 0, 0)), 0) << blank;
    }
    // Without a base image in the working folder one is drawn for the preview and not kept.
    EXPECT_EQ(Snapshot(work), before);
    EXPECT_FALSE(fs::exists(work / "default.bin"));

    shell::ThumbnailOptions small;
    small.size = 128;
    auto scaled = shell::ProjectThumbnail(filled, work, small);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width(), 128);
    EXPECT_EQ(scaled->height(), 96);
    EXPECT_EQ(Differing(*scaled, ink), 0);
}

TEST(Thumbnail, RefusesWhatOpeningRefuses) {
    ScratchDir dir;
    ASSERT_TRUE(MakeZip(dir / "outside.gpu", {{"temp/prj.ini.key", "pgcn0\r\n"}, {"temp/../x", "evil"}}));
    WriteFile(dir / "text.gpu", "CLS(0);");
    for (const char* name : {"outside.gpu", "text.gpu"}) {
        auto picture = shell::ProjectThumbnail(dir / name, dir / "work");
        ASSERT_FALSE(picture) << name;
        EXPECT_EQ(picture.error().message, archive::kMsgWrongFormat) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "work"));
    EXPECT_FALSE(fs::exists(dir / "x"));
}

}  // namespace
}  // namespace quelmo::test
