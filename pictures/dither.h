#pragma once
// Dithering toward the module's colours. The module shows 5 bits of red and blue and 6 of green,
// and cutting the low bits off turns smooth gradients into bands. Floyd-Steinberg error diffusion
// picks each pixel's nearest RGB565 level and hands the difference on to the pixels not yet done:
// 7/16 to the right, 3/16 below left, 5/16 below and 1/16 below right. Rows go from the top, each
// from the left, so the result is the same however a picture arrives (whole, or in strips).
//
// In whole numbers: a pixel's value is v = clamp(in + floor((E + 8) / 16), 0, 255), where E is the
// sum of the weighted errors it received; its level q is the nearest multiple of 8 (red, blue; at
// most 248) or of 4 (green; at most 252), and its error v - q is what it hands on.
#include <cstdint>
#include <string_view>
#include <vector>

#include "pictures/picture.h"

namespace quelmo {

class THashTable;

namespace pictures {

// The project setting that turns dithering on for both picture lists (1 on; absent or 0 off, so
// older projects make the same data as before).
inline constexpr std::string_view kDitherKey = "PicDither";
bool DitherSetting(const THashTable& settings);

class Rgb565Dither {
public:
    explicit Rgb565Dither(int width);
    // The next `count` rows: `width` pixels each, `stride` bytes apart (R, G, B first), become
    // rows of pixels on the module's levels, `out_stride` bytes apart (3: R, G, B; 4: R, G, B, 0).
    // An input row may be its own output row when both strides are the same.
    void Rows(const uint8_t* const* in, int stride, int count, uint8_t* const* out, int out_stride);
    void Row(const uint8_t* in, int stride, uint8_t* out, int out_stride);

private:
    int width_;
    // The errors the row being done received from the row above, and those the next row is
    // receiving: four numbers a pixel (R, G, B, unused), one spare pixel at each end.
    std::vector<int16_t> carry_, below_;
};

// Dithers a whole picture in place.
void DitherPicture(Picture& picture);

}  // namespace pictures
}  // namespace quelmo
