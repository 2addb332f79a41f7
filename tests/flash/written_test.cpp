// The ranges a build says it wrote: every byte outside them reads FF, whatever the build put
// where; handing the image out for writing makes them unknown.
#include <gtest/gtest.h>

#include "flash/layout.h"
#include "flash/trom.h"
#include "workspace.h"

namespace quelmo::test {
namespace {

// Bytes outside every written range that are not FF.
size_t StrayBytes(const Trom& rom) {
    const auto* written = rom.Written();
    std::vector<bool> covered(flash::kImageSize, false);
    for (const Trom::Span& s : *written)
        for (size_t a = s.from; a < s.to && a < flash::kImageSize; ++a) covered[a] = true;
    size_t stray = 0;
    for (size_t a = 0; a < flash::kImageSize; ++a) stray += !covered[a] && rom.Image()[a] != 0xFF;
    return stray;
}

size_t Covered(const Trom& rom) {
    std::vector<bool> covered(flash::kImageSize, false);
    for (const Trom::Span& s : *rom.Written())
        for (size_t a = s.from; a < s.to && a < flash::kImageSize; ++a) covered[a] = true;
    return static_cast<size_t>(std::count(covered.begin(), covered.end(), true));
}

TEST(TromWritten, EveryByteOutsideTheWrittenRangesIsErased) {
    struct Case {
        const char* name;
        bool draw_base;
        size_t base_file;  // bytes of a default.bin, 0: none
        bool fonts;        // the input method table and both 24-pixel fonts placed from the top
        bool pages;
    };
    const Case cases[] = {
        {"empty", false, 0, false, false},
        {"drawn base, files, fonts and pages", true, 0, true, true},
        {"a base file reaching into the picture data", false, 3 << 20, true, true},
    };
    for (const Case& c : cases) {
        FlashWorkspace w;
        w.Put(flash::kMiniIndexFile, 100, 2);
        w.Put(flash::kMiniGlyphsFile, 5000, 3);
        w.Put(flash::kPicIndexFile, 64, 4);
        w.Put(flash::kPicDataFile, 300000, 5);
        if (c.fonts) {
            w.Put(flash::kPymbFile, 70000, 6);
            w.Put("hz24.sbin", 200000, 7);
            w.settings.SetInt("hz24bf", 2);
        }
        if (c.pages) {
            w.settings.SetValue(flash::PageTextKey(0), "CLS(1);");
            w.settings.SetValue(flash::PageTextKey(77), "BOXF(0,0,10,10,3);");
        }
        if (c.base_file) FlashWorkspace::PutAt(w.BaseImage(), c.base_file, 9);
        BuildSources src = w.Sources();
        src.draw_missing_base = c.draw_base;
        src.write_drawn_base = false;
        Trom rom;
        ASSERT_TRUE(rom.Build(src).ok()) << c.name;
        ASSERT_NE(rom.Written(), nullptr) << c.name;
        EXPECT_EQ(StrayBytes(rom), 0u) << c.name;
        // Most of the image is known to be erased without reading it.
        EXPECT_LT(Covered(rom), size_t{4} << 20) << c.name;
        // A page stored afterwards is a write of its own.
        rom.CompilePage(9, std::string(600, 'A') + ";", flash::kDefaultBtl);
        EXPECT_EQ(StrayBytes(rom), 0u) << c.name;
    }
}

TEST(TromWritten, KnownAfterAnEraseOrALoadUnknownOnceHandedOut) {
    Trom rom;
    ASSERT_NE(rom.Written(), nullptr);
    EXPECT_TRUE(rom.Written()->empty());
    FlashWorkspace w;
    const auto file = w.Root() / "image.bin";
    FlashWorkspace::PutAt(file, 1000, 3);
    ASSERT_TRUE(rom.LoadFile(file).ok());
    ASSERT_NE(rom.Written(), nullptr);
    EXPECT_EQ(*rom.Written(), (std::vector<Trom::Span>{{0, 1000}}));
    rom.Image()[5000] = 0;  // written by someone else: nothing is known any more
    EXPECT_EQ(rom.Written(), nullptr);
    rom.Erase();
    ASSERT_NE(rom.Written(), nullptr);
    EXPECT_TRUE(rom.Written()->empty());
}

}  // namespace
}  // namespace quelmo::test
