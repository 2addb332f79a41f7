// The page overview's thumbnails: drawn as the pages show on their own, scaled by averaging,
// and drawn again only when what they show can have changed.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/hashtable.h"
#include "display/stored_page.h"
#include "display/tcmd.h"
#include "editors/page_thumbnails.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "flash/workspace.h"
#include "support/flash_pictures.h"

namespace quelmo::test {
namespace {

std::vector<int> All() {
    std::vector<int> all(flash::kPageCount);
    for (int n = 0; n < flash::kPageCount; ++n) all[static_cast<size_t>(n)] = n;
    return all;
}

// Pages 1..6 with something on them, page 6's menu taking its items from page 3.
void FillPages(THashTable& store) {
    for (int n = 0; n < 5; ++n)
        store.SetValue(flash::PageTextKey(n), "BOXF(" + std::to_string(n) + ",0,30,20," + std::to_string(n + 1) +
                                                  ");PIC(0,25,1);BTN(1,2,2,12,12," + std::to_string(n % 5) + ",65);");
    store.SetValue(flash::PageTextKey(2), "MDF(1,0,'');BOX(5,5,9,9,4);");
    store.SetValue(flash::PageTextKey(5), "MENU(0,0,40,10,0,0,0,16,0,2,3,1);MSHW;");
}

TEST(PageThumbnails, AtTheScreensSizeEachIsThePageDrawnAlone) {
    Trom rom;
    PutPicture(rom, 1, 20, 10, 0x100000);
    THashTable store;
    FillPages(store);
    for (int threads : {1, 3}) {
        PageThumbnails thumbs(rom);
        thumbs.SetSize({48, 40, 48, 40});
        thumbs.SetThreads(threads);
        EXPECT_EQ(thumbs.Refresh(store), All()) << threads;
        Tcmd cmd(rom);
        cmd.SetPages(&store);
        for (int n = 0; n < flash::kPageCount; ++n) {
            PixelBuffer screen(48, 40);
            cmd.Screen().SetSurface(screen.View());
            RunPageAlone(cmd, store.GetValue(flash::PageTextKey(n)));
            const PageThumbnail& t = thumbs.At(n);
            ASSERT_EQ(t.width, 48);
            ASSERT_EQ(t.height, 40);
            ASSERT_TRUE(t.pixels == screen.pixels()) << "page " << n + 1 << " with " << threads << " threads";
            EXPECT_EQ(t.empty, n > 5) << n;
        }
    }
}

TEST(PageThumbnails, ScaledByTheWholeFactorThatFitsEachPixelTheBlocksMean) {
    Trom rom;
    THashTable store;
    store.SetValue("pgcn0", "BOXF(0,0,3,4,15);");  // colour 15 is F8 FC F8
    PageThumbnails thumbs(rom);
    thumbs.SetSize({9, 8, 4, 5});  // 9 / 4 and 8 / 5 round up to 3 and 2: the factor is 3
    thumbs.Refresh(store);
    const PageThumbnail& t = thumbs.At(0);
    ASSERT_EQ(t.width, 3);
    ASSERT_EQ(t.height, 2);
    EXPECT_EQ(t.pixels[0], Rgb(248, 252, 248));            // all 9 lit
    EXPECT_EQ(t.pixels[3], Rgb(248 * 3 / 9, 252 * 3 / 9, 248 * 3 / 9));  // rows 3..5: 3 lit of 9
    EXPECT_EQ(t.pixels[1], Rgb(0, 0, 0));
    EXPECT_FALSE(t.empty);
    EXPECT_TRUE(thumbs.At(1).empty);
    EXPECT_EQ(thumbs.At(1).pixels, std::vector<uint32_t>(6, Rgb(0, 0, 0)));

    // A factor wider than the screen: the one column of blocks holds the screen's 4 columns only.
    store.SetValue("pgcn0", "BOXF(0,0,2,600,15);");
    thumbs.SetSize({4, 600, 10, 2});  // factor 300
    thumbs.Refresh(store);
    ASSERT_EQ(thumbs.At(0).width, 1);
    ASSERT_EQ(thumbs.At(0).height, 2);
    EXPECT_EQ(thumbs.At(0).pixels, std::vector<uint32_t>(2, Rgb(124, 126, 124)));
}

TEST(PageThumbnails, DrawnAgainOnlyWhenWhatTheyShowCanHaveChanged) {
    Trom rom;
    PutPicture(rom, 1, 20, 10, 0x100000);
    THashTable store;
    FillPages(store);
    PageThumbnails thumbs(rom);
    thumbs.SetSize({64, 48, 32, 24});
    ASSERT_EQ(thumbs.Refresh(store).size(), 128u);
    EXPECT_TRUE(thumbs.Refresh(store).empty());

    store.SetValue("pgcn4", "BOXF(0,0,30,20,9);");
    EXPECT_EQ(thumbs.Refresh(store), std::vector<int>{4});
    store.SetValue("pgcn2", "MDF(1,1,'');");  // page 3 holds page 6's menu items
    EXPECT_EQ(thumbs.Refresh(store), (std::vector<int>{2, 5}));
    store.SetValue("page7", "a name");  // names are not drawn
    EXPECT_TRUE(thumbs.Refresh(store).empty());

    // A build that changes only the time stamp and the page table draws nothing again...
    uint8_t* image = rom.Image();
    image[flash::kConfigBlock + flash::kTimeStamp] ^= 0xFF;
    image[flash::kPageTable + 5] ^= 0xFF;
    thumbs.ImageRebuilt();
    EXPECT_TRUE(thumbs.Refresh(store).empty());
    // ...one that changes a picture draws them all.
    image[0x100000 + 7] ^= 0x10;
    thumbs.ImageRebuilt();
    EXPECT_EQ(thumbs.Refresh(store), All());

    thumbs.SetSize({64, 48, 16, 16});
    EXPECT_EQ(thumbs.Refresh(store), All());
    EXPECT_EQ(thumbs.At(0).width, 16);
    EXPECT_EQ(thumbs.At(0).height, 12);
}

TEST(PageThumbnails, TheImagesFingerprintSkipsOnlyTheStampAndThePageTable) {
    Trom rom;
    const uint64_t first = PageThumbnails::ImageFingerprint(rom);
    EXPECT_EQ(PageThumbnails::ImageFingerprint(rom, 4), first);
    const size_t places[] = {0, flash::kConfigBlock, flash::kConfigBlock + flash::kTimeStamp + 4,
                             flash::kPageTable - 1, flash::kPicData, flash::kImageSize - 1};
    for (size_t at : places) {
        rom.Image()[at] ^= 1;
        EXPECT_NE(PageThumbnails::ImageFingerprint(rom), first) << at;
        rom.Image()[at] ^= 1;
    }
    const size_t skipped[] = {flash::kConfigBlock + flash::kTimeStamp + 3, flash::kPageTable, flash::kPicData - 1};
    for (size_t at : skipped) {
        rom.Image()[at] ^= 1;
        EXPECT_EQ(PageThumbnails::ImageFingerprint(rom), first) << at;
        rom.Image()[at] ^= 1;
    }
}

TEST(PageThumbnails, AfterABuildTheFingerprintIsTheWholeImagesReadOnlyWhereTheBuildWrote) {
    FlashWorkspace w;
    w.Put(flash::kPicIndexFile, 64, 4);
    w.Put(flash::kPicDataFile, 300000, 5);
    w.Put(flash::kPymbFile, 70000, 6);
    BuildSources src = w.Sources();
    src.draw_missing_base = true;
    src.write_drawn_base = false;
    Trom built;
    ASSERT_TRUE(built.Build(src).ok());
    ASSERT_NE(built.Written(), nullptr);
    const uint64_t fingerprint = PageThumbnails::ImageFingerprint(built, 2);
    // The same bytes with nothing known of them: every piece read.
    Trom copy;
    std::copy(built.Image(), built.Image() + flash::kImageSize, copy.Image());
    ASSERT_EQ(copy.Written(), nullptr);
    EXPECT_EQ(PageThumbnails::ImageFingerprint(copy), fingerprint);

    // Another build of the same files in another second: the same; one byte of a picture or of
    // the input method table more: not.
    src.now = *src.now + 1;
    ASSERT_TRUE(built.Build(src).ok());
    EXPECT_EQ(PageThumbnails::ImageFingerprint(built), fingerprint);
    for (const char* file : {flash::kPicDataFile, flash::kPymbFile}) {
        FlashWorkspace::PutAt(w.Workspace() / file, file == flash::kPicDataFile ? 300001 : 70001,
                              file == flash::kPicDataFile ? 5 : 6);
        ASSERT_TRUE(built.Build(src).ok());
        EXPECT_NE(PageThumbnails::ImageFingerprint(built), fingerprint) << file;
    }
}

}  // namespace
}  // namespace quelmo::test
