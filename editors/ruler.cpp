/*
 * Chooses tick spacing for a zoom from a fixed step list and lays the ticks out with it.
 */
#include "editors/ruler.h"

#include <algorithm>
#include <array>

namespace quelmo {
namespace {

constexpr std::array kSteps = {1, 2, 5, 10, 20, 25, 50, 100, 200, 500};

}  // namespace

RulerScale ScaleFor(int zoom) {
    zoom = std::max(zoom, 1);
    RulerScale s{kSteps.back(), kSteps.back()};
    // Zoom 3: major is 20, the first step with 3 × step ≥ 40; minor is 5, the first step dividing
    // 20 with 3 × step ≥ 8.
    for (int step : kSteps)
        if (step * zoom >= kMinLabelGap) {
            s.major = step;
            break;
        }
    for (int step : kSteps)
        if (s.major % step == 0 && step * zoom >= kMinTickGap) {
            s.minor = step;
            break;
        }
    s.minor = std::min(s.minor, s.major);
    return s;
}

std::vector<RulerTick> RulerTicks(int length, int zoom) {
    const RulerScale s = ScaleFor(zoom);
    std::vector<RulerTick> ticks;
    for (int at = 0; at <= length; at += s.minor) ticks.push_back({at, at % s.major == 0});
    return ticks;
}

}  // namespace quelmo
