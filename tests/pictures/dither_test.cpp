// Dithering to RGB565: what it does to a smooth gradient, that it reaches both picture data
// layouts and the thumbnails, and that without the setting nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/hashtable.h"
#include "pictures/dither.h"
#include "pictures/jpglist.h"
#include "pictures/picture_list.h"
#include "support/picture_files.h"
#include "support/scratch_dir.h"

namespace quelmo::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 480, kHeight = 272;

// A slow left-to-right gradient of 240 colours, two columns each (a GIF holds it exactly).
std::vector<uint8_t> GradientPalette() {
    std::vector<uint8_t> palette;
    for (int i = 0; i < 240; ++i) {
        palette.push_back(static_cast<uint8_t>(40 + 60 * i / 239));
        palette.push_back(static_cast<uint8_t>(80 + 100 * i / 239));
        palette.push_back(static_cast<uint8_t>(120 + 70 * i / 239));
    }
    return palette;
}

Picture Gradient() {
    const std::vector<uint8_t> palette = GradientPalette();
    Picture p;
    p.Resize(kWidth, kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) std::copy_n(&palette[static_cast<size_t>(x / 2) * 3], 3, p.At(x, y));
    return p;
}

void WriteGradientGif(const fs::path& file) {
    // One frame covers the whole picture. Indices are pushed row by row with the same x / 2 rule
    // as Gradient, so the GIF decodes to exactly the Gradient() pixels.
    TestGifFrame frame{0, 0, kWidth, kHeight, {}, -1};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) frame.indices.push_back(static_cast<uint8_t>(x / 2));
    WriteGif(file, kWidth, kHeight, GradientPalette(), {frame});
}

// Makes the flash and SD card picture folders under a scratch directory. Both paths are derived
// from dir, which is built before the constructor body runs.
struct Workdir {
    Workdir() {
        fs::create_directories(Flash());
        fs::create_directories(Sd());
    }
    fs::path Flash() const { return dir.path() / "temp" / "pic"; }
    fs::path Sd() const { return dir.path() / "sd" / "pic"; }
    std::string FlashData() const { return ReadFile(dir.path() / "temp" / "pic.sbin"); }
    TempDir dir;
};

// Returns the picture data file the list wrote. Failures are only EXPECTed, so the caller still
// gets a string to compare.
std::string Make(PictureList& list, bool dither) {
    list.SetDither(dither);
    EXPECT_TRUE(list.Reflash().ok());
    auto made = list.Make(nullptr);
    EXPECT_TRUE(made.ok()) << made.error().message;
    return ReadFile(list.Output() / "pic.sbin");
}

// The picture a flash data file holds, first picture, as the module shows it.
Picture FromFlashData(const std::string& data, int width, int height) {
    Picture p;
    p.Resize(width, height, 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // Pixels are stored column by column, two bytes each, high byte first. For example,
            // pixel (1,0) begins at (1*272+0)*2 = 544.
            const size_t at = (static_cast<size_t>(x) * height + y) * 2;
            const unsigned v = static_cast<uint8_t>(data[at]) << 8 | static_cast<uint8_t>(data[at + 1]);
            uint8_t* c = p.At(x, y);
            // RGB565 back to 8 bits: five bits of red and blue are shifted up 3, six bits of green
            // up 2. So 0xFFFF reads as 248,252,248.
            c[0] = static_cast<uint8_t>((v >> 11) << 3);
            c[1] = static_cast<uint8_t>((v >> 5 & 63) << 2);
            c[2] = static_cast<uint8_t>((v & 31) << 3);
        }
    return p;
}

// Visible bands: runs of four or more columns whose colour, averaged down the column, is the same.
int Bands(const Picture& p) {
    auto column = [&](int x) {
        long sum[3] = {0, 0, 0};
        for (int y = 0; y < p.height; ++y)
            for (int c = 0; c < 3; ++c) sum[c] += p.At(x, y)[c];
        // The mean of each channel is kept in tenths, rounded: (sum*10 + h/2) / h. Two columns
        // match only if all three channel means agree to a tenth.
        return std::array<long, 3>{(sum[0] * 10 + p.height / 2) / p.height, (sum[1] * 10 + p.height / 2) / p.height,
                                   (sum[2] * 10 + p.height / 2) / p.height};
    };
    int bands = 0, run = 1;
    // x runs one past the last column so the final run is counted. Columns AAAABBC give one band:
    // the run of four counts, while BB and C are too short.
    for (int x = 1; x <= p.width; ++x) {
        if (x < p.width && column(x) == column(x - 1)) {
            ++run;
            continue;
        }
        bands += run >= 4;
        run = 1;
    }
    return bands;
}

struct ColourError {
    double mean_abs = 0;  // per channel and pixel
    double bias = 0;      // the signed mean: how far the whole picture's colour moved
};
// Both pictures must hold the same number of bytes, because only in's size is walked. The uint8_t
// difference is promoted to int, so negative errors keep their sign.
ColourError ErrorOf(const Picture& out, const Picture& in) {
    double abs = 0, signed_sum = 0;
    for (size_t i = 0; i < in.rgb.size(); ++i) {
        const int d = out.rgb[i] - in.rgb[i];
        abs += std::abs(d);
        signed_sum += d;
    }
    return {abs / static_cast<double>(in.rgb.size()), signed_sum / static_cast<double>(in.rgb.size())};
}

TEST(Dither, SmoothGradientLosesItsBandsAndKeepsItsColour) {
    Workdir w;
    WriteGradientGif(w.Flash() / "1.gif");
    auto list = PictureList::ForFlash(w.dir.path());
    const Picture in = Gradient();
    // The same list is made twice, plain first, then dithered. Each call resets the dither choice
    // before rebuilding.
    const Picture cut = FromFlashData(Make(list, false), kWidth, kHeight);
    const Picture dithered = FromFlashData(Make(list, true), kWidth, kHeight);

    const int cut_bands = Bands(cut), dithered_bands = Bands(dithered);
    EXPECT_GE(cut_bands, 20) << "the plain cut bands the gradient";
    // Dithering must cut the bands at least fourfold: with 24 plain bands, at most 5 dithered ones
    // pass.
    EXPECT_LT(dithered_bands * 4, cut_bands) << cut_bands << " bands cut, " << dithered_bands << " dithered";

    const ColourError cut_error = ErrorOf(cut, in), dithered_error = ErrorOf(dithered, in);
    EXPECT_LE(dithered_error.mean_abs, cut_error.mean_abs);
    // The test requires dithering to move the picture's mean colour by less than half a level,
    // while the plain cut shifts it by more than 1.5.
    EXPECT_LT(std::abs(dithered_error.bias), 0.5);
    EXPECT_GT(std::abs(cut_error.bias), 1.5) << "the cut darkens";
}

TEST(Dither, JpegStripsAndBothLayoutsGiveTheWholePictureDithered) {
    // A JPEG arrives in strips of 32 rows; the error must run on across them.
    Workdir w;
    WriteJpeg(w.Flash() / "1.jpg", Gradient(), 95);
    fs::copy(w.Flash() / "1.jpg", w.Sd() / "1.jpg");
    auto decoded = pictures::DecodeJpeg(ReadFile(w.Flash() / "1.jpg"));
    ASSERT_TRUE(decoded.ok());
    // The oracle dithers the decoded JPEG in one pass over the whole picture. Matching it byte for
    // byte shows that the error carried across 32-row strip boundaries in the list's output.
    Picture expected = *decoded;
    pictures::DitherPicture(expected);

    auto flash = PictureList::ForFlash(w.dir.path());
    const std::string data = Make(flash, true);
    // One picture of 480*272 pixels at two bytes each is 261120 bytes.
    ASSERT_EQ(data.size(), static_cast<size_t>(kWidth) * kHeight * 2);
    size_t at = 0;
    // The bytes follow the flash layout: column by column, with at advancing two bytes per pixel.
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y, at += 2) {
            uint8_t high = 0, low = 0;
            pictures::PixelBytes(expected.At(x, y), high, low);
            ASSERT_EQ(static_cast<uint8_t>(data[at]), high) << x << "," << y;
            ASSERT_EQ(static_cast<uint8_t>(data[at + 1]), low) << x << "," << y;
        }

    auto sd = PictureList::ForSdCard(w.dir.path());
    const std::string sd_data = Make(sd, true);
    ASSERT_EQ(sd_data.size(), data.size());
    // The SD card layout holds the same pixels with the two bytes of each pixel swapped.
    for (size_t i = 0; i < data.size(); i += 2) {
        ASSERT_EQ(sd_data[i], data[i + 1]) << i;
        ASSERT_EQ(sd_data[i + 1], data[i]) << i;
    }
}

TEST(Dither, OffLeavesThePictureDataAsThePlainCutMakesIt) {
    Workdir w;
    WriteJpeg(w.Flash() / "1.jpg", Gradient(), 95);
    WriteGradientGif(w.Flash() / "2.gif");
    THashTable settings;  // an older project: no dithering key
    // A missing key reads as off; setting the key to 1 turns dithering on.
    EXPECT_FALSE(pictures::DitherSetting(settings));
    settings.SetInt(pictures::kDitherKey, 1);
    EXPECT_TRUE(pictures::DitherSetting(settings));

    auto list = PictureList::ForFlash(w.dir.path());
    const std::string data = Make(list, false);
    std::string expected;
    // Without dithering the data is the plain cut of 1.jpg then 2.gif, each column by column.
    // Gradient() matches what the GIF decodes to.
    for (const Picture& p : {*pictures::DecodeJpeg(ReadFile(w.Flash() / "1.jpg")), Gradient()})
        for (int x = 0; x < p.width; ++x)
            for (int y = 0; y < p.height; ++y) {
                uint8_t high = 0, low = 0;
                pictures::PixelBytes(p.At(x, y), high, low);
                expected.push_back(static_cast<char>(high));
                expected.push_back(static_cast<char>(low));
            }
    EXPECT_TRUE(data == expected);
}

TEST(Dither, ThumbnailsShowTheDitheredPicture) {
    Workdir w;
    WriteGradientGif(w.Flash() / "1.gif");
    auto list = PictureList::ForFlash(w.dir.path());
    ASSERT_TRUE(list.Reflash().ok());
    // The plain thumbnail is copied into a value, because the slot is rebuilt by the next Reflash.
    const Picture plain = list.Builder().Slot(0).thumbnail;
    list.SetDither(true);
    ASSERT_TRUE(list.Reflash().ok());
    Picture dithered = Gradient();
    pictures::DitherPicture(dithered);
    const Picture expected = pictures::MakeThumbnail(dithered);
    const Picture& thumb = list.Builder().Slot(0).thumbnail;
    EXPECT_EQ(thumb.width, expected.width);
    EXPECT_TRUE(thumb.rgb == expected.rgb);
    // This guards against the test passing trivially: the dithered thumbnail must differ from the
    // plain one.
    EXPECT_FALSE(thumb.rgb == plain.rgb);
}

// Floyd-Steinberg as written down, one pixel at a time over the whole picture: the oracle.
std::vector<uint8_t> Reference(const std::vector<uint8_t>& rgb, int width, int height) {
    // received holds each pixel's incoming error in sixteenths. The weights 7, 3, 5 and 1 add up
    // to 16.
    std::vector<int> received(static_cast<size_t>(width) * height * 3, 0);  // sixteenths
    std::vector<uint8_t> out(rgb.size());
    auto add = [&](int x, int y, int c, int amount) {
        // Targets outside the picture are dropped. No target ever lies above the current row, so y
        // needs only its upper bound checked.
        if (x >= 0 && x < width && y < height) received[(static_cast<size_t>(y) * width + x) * 3 + c] += amount;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 3 + c;
                const int e16 = received[i];
                // Adding 8 before flooring rounds the error to the nearest whole unit, halves
                // upward, also for negatives. For example, e16 = -9 gives floor(-1/16) = -1, while
                // -8 gives 0.
                const int v = std::clamp(rgb[i] + static_cast<int>(std::floor((e16 + 8) / 16.0)), 0, 255);
                const int step = c == 1 ? 4 : 8;
                // The value is rounded to the nearest multiple of the step (4 for green's six
                // bits, 8 otherwise) and capped at the top level. For example, red 255 rounds to
                // 256, is capped to 248, and the remaining 7 is spread onward.
                const int q = std::min((v + step / 2) / step * step, 256 - step);
                out[i] = static_cast<uint8_t>(q);
                const int e = v - q;
                add(x + 1, y, c, 7 * e);
                add(x - 1, y + 1, c, 3 * e);
                add(x, y + 1, c, 5 * e);
                add(x + 1, y + 1, c, e);
            }
    return out;
}

TEST(Dither, RowsInAnyGroupingGiveFloydSteinbergAsWritten) {
    // Four-byte pixels (as the decoder hands strips over) and three-byte ones; narrow and wide
    // rows; strips that are done eight, four and one row at a time.
    unsigned seed = 7;
    // Widths include 1, where a pixel has no left or right neighbour; widths around 8; and 800, a
    // row wider than the test picture.
    for (const int width : {1, 7, 8, 9, 33, 800})
        for (const int stride : {3, 4}) {
            const int height = 21;
            std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
            // A fixed linear congruential sequence seeds the data, so every run tests the same
            // bytes. The cast keeps bits 16 to 23 of each step.
            for (auto& b : rgb) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
            const std::vector<uint8_t> expected = Reference(rgb, width, height);
            // Padding bytes start as 0xEE and output as 0x55, so a byte left unwritten, or padding
            // copied through, shows up as a mismatch.
            std::vector<uint8_t> in(static_cast<size_t>(width) * height * stride, 0xEE);
            for (size_t p = 0; p < rgb.size() / 3; ++p) std::copy_n(&rgb[p * 3], 3, &in[p * stride]);
            std::vector<uint8_t> out(in.size(), 0x55);
            pictures::Rgb565Dither dither(width);
            int y = 0;
            // The strips add up to 9+5+4+3 = 21 rows, the whole height. The single dither object
            // has to carry the error from one Rows call to the next.
            for (const int strip : {9, 5, 4, 3}) {
                std::vector<const uint8_t*> rows;
                std::vector<uint8_t*> outs;
                for (int r = 0; r < strip; ++r, ++y) {
                    rows.push_back(&in[static_cast<size_t>(y) * width * stride]);
                    outs.push_back(&out[static_cast<size_t>(y) * width * stride]);
                }
                dither.Rows(rows.data(), stride, strip, outs.data(), stride);
            }
            ASSERT_EQ(y, height);
            for (size_t p = 0; p < rgb.size() / 3; ++p) {
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(out[p * stride + c], expected[p * 3 + c]) << width << " wide, stride " << stride << ", pixel " << p;
                if (stride == 4) {
                    // With four-byte pixels, the fourth output byte must be written as 0.
                    ASSERT_EQ(out[p * 4 + 3], 0);
                }
            }
        }
}

TEST(Dither, LevelsAndEdges) {
    // Every output is on the module's levels; black and the top level stay; a value between two
    // levels comes out as a mix of both whose mean is the value.
    struct Case {
        uint8_t r, g, b;
        double mean_r, mean_g, mean_b;
    };
    // Black and the top levels (248, 252, 248) stay as they are. 255 cannot round upward, so it
    // settles on the top levels. 100 lies between 96 and 104, and 3 between 0 and 8, so those
    // pixels come out as a mix of two levels averaging the input.
    const Case cases[] = {{0, 0, 0, 0, 0, 0}, {248, 252, 248, 248, 252, 248}, {255, 255, 255, 248, 252, 248},
                          {100, 130, 3, 100, 130, 3}};
    for (const Case& c : cases) {
        Picture p;
        p.Resize(64, 64, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                p.At(x, y)[0] = c.r;
                p.At(x, y)[1] = c.g;
                p.At(x, y)[2] = c.b;
            }
        pictures::DitherPicture(p);
        double sum[3] = {0, 0, 0};
        for (size_t i = 0; i < p.rgb.size(); i += 3) {
            ASSERT_EQ(p.rgb[i] % 8, 0);
            ASSERT_EQ(p.rgb[i + 1] % 4, 0);
            ASSERT_EQ(p.rgb[i + 2] % 8, 0);
            for (int k = 0; k < 3; ++k) sum[k] += p.rgb[i + k];
        }
        const double n = 64 * 64;
        // Over 4096 pixels, each channel's mean must be within 0.6 of the expected value.
        EXPECT_NEAR(sum[0] / n, c.mean_r, 0.6) << int(c.r);
        EXPECT_NEAR(sum[1] / n, c.mean_g, 0.6) << int(c.g);
        EXPECT_NEAR(sum[2] / n, c.mean_b, 0.6) << int(c.b);
    }
}

}  // namespace
}  // namespace quelmo::test
