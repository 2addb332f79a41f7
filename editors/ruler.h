#pragma once
// The rulers along the top and left of the assist design editor's screen. Ticks stand at whole
// module pixels and are spaced for the zoom: labelled ticks far enough apart to read, short ticks
// between them where they do not crowd.
#include <vector>

namespace quelmo {

// Labelled ticks are at least this many desktop pixels apart, short ticks at least kMinTickGap.
inline constexpr int kMinLabelGap = 40;
inline constexpr int kMinTickGap = 8;

struct RulerScale {
    int major = 50;  // module pixels between labelled ticks
    int minor = 10;  // module pixels between short ticks; divides `major`
    bool operator==(const RulerScale&) const = default;
};

// The steps for a zoom (desktop pixels per module pixel): `major` the smallest of 1, 2, 5, 10,
// 20, 25, 50, 100, 200, 500 that keeps labels kMinLabelGap apart, `minor` the smallest of those
// dividing it that keeps ticks kMinTickGap apart.
RulerScale ScaleFor(int zoom);

struct RulerTick {
    int at = 0;          // module pixel
    bool major = false;  // labelled with `at`
    bool operator==(const RulerTick&) const = default;
};

// The ticks of a ruler `length` module pixels long, from 0 to `length` both included.
std::vector<RulerTick> RulerTicks(int length, int zoom);

}  // namespace quelmo
