#include "pictures/dither.h"

#include <algorithm>

#include "core/hashtable.h"

namespace quelmo::pictures {
namespace {

// The nearest level of a channel kept to `bits` bits, as the module shows it (the low bits 0).
template <int Bits>
inline int Level(int v) {
    constexpr int step = 1 << (8 - Bits), top = 256 - step;
    return std::min((v + step / 2) & ~(step - 1), top);
}

}  // namespace

bool DitherSetting(const THashTable& settings) { return settings.GetInt(kDitherKey) == 1; }

Rgb565Dither::Rgb565Dither(int width)
    : width_(std::max(width, 0)),
      carry_(static_cast<size_t>(width_ + 2) * 3, 0),
      below_(static_cast<size_t>(width_ + 2) * 3, 0) {}

void Rgb565Dither::Row(const uint8_t* in, int stride, uint8_t* out) {
    const int32_t* carry = carry_.data() + 3;
    int32_t* below = below_.data() + 3;
    int32_t right_r = 0, right_g = 0, right_b = 0;  // 7/16 of the left neighbour's error
    for (int x = 0; x < width_; ++x, in += stride, out += 3) {
        const int32_t* c = carry + 3 * x;
        const int r = std::clamp(in[0] + ((c[0] + right_r + 8) >> 4), 0, 255);
        const int g = std::clamp(in[1] + ((c[1] + right_g + 8) >> 4), 0, 255);
        const int b = std::clamp(in[2] + ((c[2] + right_b + 8) >> 4), 0, 255);
        const int qr = Level<5>(r), qg = Level<6>(g), qb = Level<5>(b);
        const int er = r - qr, eg = g - qg, eb = b - qb;
        out[0] = static_cast<uint8_t>(qr);
        out[1] = static_cast<uint8_t>(qg);
        out[2] = static_cast<uint8_t>(qb);
        right_r = 7 * er;
        right_g = 7 * eg;
        right_b = 7 * eb;
        int32_t* d = below + 3 * x;
        d[-3] += 3 * er, d[-2] += 3 * eg, d[-1] += 3 * eb;
        d[0] += 5 * er, d[1] += 5 * eg, d[2] += 5 * eb;
        d[3] = er, d[4] = eg, d[5] = eb;  // the first to reach below right
    }
    carry_.swap(below_);
    std::fill(below_.begin(), below_.end(), 0);
}

void DitherPicture(Picture& picture) {
    Rgb565Dither dither(picture.width);
    for (int y = 0; y < picture.height; ++y) dither.Row(picture.At(0, y), 3, picture.At(0, y));
}

}  // namespace quelmo::pictures
