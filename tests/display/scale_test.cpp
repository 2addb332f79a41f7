// The screen at preview sizes: proportions kept, shrinking by area, growing by whole pixels.
#include "display/scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelmo::test {
namespace {

// A picture of grey levels, row after row.
PixelBuffer Greys(int width, int height, const std::vector<int>& levels) {
    // levels holds the picture row by row and needs width times height entries. The entry at (x,
    // y) is levels[y * width + x].
    PixelBuffer p(width, height);
    Framebuffer v = p.View();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto g = static_cast<uint32_t>(levels[static_cast<size_t>(y * width + x)]);
            v.Row(y)[x] = Rgb(g, g, g);
        }
    return p;
}

// Only the low byte of each pixel is read; Greys gives every channel the same level.
std::vector<int> Levels(const PixelBuffer& p) {
    std::vector<int> out;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) out.push_back(static_cast<int>(p.At(x, y) & 0xFF));
    return out;
}

// size bounds the longer side. For example, the 4 x 2 picture scaled to 2 becomes 2 x 1, and its
// two blocks average (0+10+20+30)/4 = 15 and (100+200+101+201)/4 = 150.5, which rounds up to 151.
// In the tall case, 1 x 4 becomes 1 x 2: (0+40)/2 = 20 and (80+120)/2 = 100. The thin 8 x 1
// picture would get a height of 0.25, which is kept at one pixel.
TEST(ScaleToFit, AveragesByAreaWhenShrinkingAndRepeatsWhenGrowing) {
    const struct {
        const char* what;
        int width, height;
        std::vector<int> levels;
        int size;
        int out_width, out_height;
        std::vector<int> out;
    } cases[] = {
        {"2x2 blocks", 4, 2, {0, 10, 100, 200, 20, 30, 101, 201}, 2, 2, 1, {15, 151}},
        // Three source pixels into two: 2/3 of the middle one goes to each side, rounded.
        {"fractional cover", 3, 1, {0, 90, 255}, 2, 2, 1, {30, 200}},
        {"rounding halves up", 2, 1, {0, 1}, 1, 1, 1, {1}},
        {"whole multiple", 2, 1, {7, 9}, 4, 4, 2, {7, 7, 9, 9, 7, 7, 9, 9}},
        {"growing by 1.5", 2, 1, {7, 9}, 3, 3, 2, {7, 9, 9, 7, 9, 9}},
        {"tall picture", 1, 4, {0, 40, 80, 120}, 2, 1, 2, {20, 100}},
        {"a thin side keeps a pixel", 8, 1, {0, 0, 0, 0, 0, 0, 0, 0}, 2, 2, 1, {0, 0}},
        {"its own size", 2, 2, {1, 2, 3, 4}, 2, 2, 2, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        PixelBuffer src = Greys(c.width, c.height, c.levels);
        const PixelBuffer out = ScaleToFit(src.View(), c.size);
        ASSERT_EQ(out.width(), c.out_width) << c.what;
        ASSERT_EQ(out.height(), c.out_height) << c.what;
        EXPECT_EQ(Levels(out), c.out) << c.what;
    }
}

TEST(ScaleToFit, KeepsTheScreensProportionsAndItsColoursApart) {
    PixelBuffer screen(320, 240);
    Framebuffer v = screen.View();
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) v.Row(y)[x] = x < 160 ? Rgb(255, 0, 0) : Rgb(0, 0, 255);
    // 240 × 128 / 320 gives a height of 96, and scaling up to 1024 gives 768 the same way.
    const PixelBuffer small = ScaleToFit(screen.View(), 128);
    ASSERT_EQ(small.width(), 128);
    ASSERT_EQ(small.height(), 96);
    // 160 of 320 columns end exactly at column 64 of 128: no colour bleeds across.
    EXPECT_EQ(small.At(63, 50), Rgb(255, 0, 0));
    EXPECT_EQ(small.At(64, 50), Rgb(0, 0, 255));
    const PixelBuffer big = ScaleToFit(screen.View(), 1024);
    EXPECT_EQ(big.width(), 1024);
    EXPECT_EQ(big.height(), 768);
}

}  // namespace
}  // namespace quelmo::test
