#pragma once
// Dithering toward the module's colours. The module shows 5 bits of red and blue and 6 of green,
// and cutting the low bits off turns smooth gradients into bands. Floyd-Steinberg error diffusion
// picks each pixel's nearest RGB565 level and hands the difference on to the pixels not yet done:
// 7/16 to the right, 3/16 below left, 5/16 below and 1/16 below right. Rows go from the top, each
// from the left, so the result is the same however a picture arrives (whole, or in strips).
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
    // The next row: `width` pixels `stride` bytes apart (R, G, B first) become R, G, B bytes on
    // the module's levels (red and blue multiples of 8 up to 248, green multiples of 4 up to 252).
    // `in` and `out` may be the same memory when `stride` is 3.
    void Row(const uint8_t* in, int stride, uint8_t* out);

private:
    int width_;
    // The error carried into the row being done and the one gathered for the next row, in
    // sixteenths, three a pixel, with one spare pixel at each end.
    std::vector<int32_t> carry_, below_;
};

// Dithers a whole picture in place.
void DitherPicture(Picture& picture);

}  // namespace pictures
}  // namespace quelmo
