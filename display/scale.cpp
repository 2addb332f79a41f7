#include "display/scale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quelmo {
namespace {

struct Tap {
    int index;        // source pixel
    uint64_t weight;  // its share of the target pixel
};

// The source pixels behind each of `to` target pixels along one side of `from` pixels, with
// weights that add up to the same total for every target pixel (returned in `total`).
std::vector<std::vector<Tap>> Taps(int from, int to, uint64_t* total) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    if (to >= from) {
        // Nearest: target pixel i's centre (i + 1/2) * from / to falls in source pixel
        // (2i + 1) * from / (2 to).
        for (int i = 0; i < to; ++i)
            taps[static_cast<size_t>(i)].push_back({static_cast<int>((2 * int64_t{i} + 1) * from / (2 * int64_t{to})), 1});
        *total = 1;
        return taps;
    }
    // Area: measured in 1/to of a source pixel, target pixel i spans [i * from, (i + 1) * from)
    // and source pixel j spans [j * to, (j + 1) * to); the weight is their overlap.
    for (int i = 0; i < to; ++i) {
        const int64_t begin = int64_t{i} * from, end = begin + from;
        for (int64_t j = begin / to; j * to < end; ++j) {
            const int64_t overlap = std::min(end, (j + 1) * to) - std::max(begin, j * to);
            if (overlap > 0) taps[static_cast<size_t>(i)].push_back({static_cast<int>(j), static_cast<uint64_t>(overlap)});
        }
    }
    *total = static_cast<uint64_t>(from);
    return taps;
}

}  // namespace

PixelBuffer ScaleToFit(const Framebuffer& src, int size) {
    const int longer = std::max(src.width, src.height);
    auto share = [&](int side) {
        return std::max(1, static_cast<int>((int64_t{side} * size * 2 + longer) / (2 * int64_t{longer})));
    };
    const int width = src.width >= src.height ? size : share(src.width);
    const int height = src.height >= src.width ? size : share(src.height);
    PixelBuffer out(width, height);
    uint64_t total_x = 0, total_y = 0;
    const auto columns = Taps(src.width, width, &total_x);
    const auto rows = Taps(src.height, height, &total_y);
    const uint64_t total = total_x * total_y;
    Framebuffer view = out.View();
    std::vector<uint64_t> sums(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (const Tap& row : rows[static_cast<size_t>(y)]) {
            const uint32_t* line = src.Row(row.index);
            for (int x = 0; x < width; ++x) {
                uint64_t* sum = &sums[static_cast<size_t>(x) * 3];
                for (const Tap& column : columns[static_cast<size_t>(x)]) {
                    const uint32_t p = line[column.index];
                    const uint64_t w = row.weight * column.weight;
                    sum[0] += w * ((p >> 16) & 0xFF);
                    sum[1] += w * ((p >> 8) & 0xFF);
                    sum[2] += w * (p & 0xFF);
                }
            }
        }
        uint32_t* target = view.Row(y);
        for (int x = 0; x < width; ++x) {
            const uint64_t* sum = &sums[static_cast<size_t>(x) * 3];
            auto mean = [&](uint64_t s) { return static_cast<uint32_t>((s + total / 2) / total); };
            target[x] = Rgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
        }
    }
    return out;
}

}  // namespace quelmo
