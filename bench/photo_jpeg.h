#pragma once
// The benchmarks' photo-like JPEG: 800 x 480 of smooth gradients with a little noise, so the
// coder and the dithering have real work; `seed` makes pictures that differ.
#include <cstdint>
#include <string>

#include "pictures/picture.h"

namespace quelmo::bench {

inline constexpr int kPhotoWidth = 800, kPhotoHeight = 480;

inline std::string PhotoJpeg(unsigned seed) {
    Picture p;
    p.Resize(kPhotoWidth, kPhotoHeight, 0);
    unsigned state = seed * 2654435761u + 1;
    for (int y = 0; y < kPhotoHeight; ++y)
        for (int x = 0; x < kPhotoWidth; ++x) {
            state = state * 1103515245u + 12345u;
            const int noise = static_cast<int>((state >> 16) & 15);
            uint8_t* c = p.At(x, y);
            c[0] = static_cast<uint8_t>((x * 255 / kPhotoWidth + noise + seed * 40) & 255);
            c[1] = static_cast<uint8_t>((y * 255 / kPhotoHeight + noise) & 255);
            c[2] = static_cast<uint8_t>(((x + y) * 128 / (kPhotoWidth + kPhotoHeight) + noise * 2) & 255);
        }
    return *pictures::EncodeJpeg(p, 85);
}

}  // namespace quelmo::bench
