#include "editors/snap.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/hashtable.h"

namespace quelmo {
namespace {

// Positions are compared doubled, so a centre between two pixels is exact.
struct Target {
    int at2;            // doubled position
    int from, to;       // the span a guide to it covers on the other axis
};

// The edges and centre of a box on one axis (across: x), doubled.
std::array<int, 3> Features(const Box& b, bool across) {
    return across ? std::array{2 * b.x1, 2 * b.x2, b.x1 + b.x2} : std::array{2 * b.y1, 2 * b.y2, b.y1 + b.y2};
}

// What a moving box may catch on one axis: the other frames' edges and centres, then the
// screen's edges and centre.
std::vector<Target> Targets(std::span<const Box> others, const SnapOptions& o, bool across) {
    std::vector<Target> t;
    t.reserve(others.size() * 3 + 3);
    for (const Box& b : others) {
        const int from = across ? b.y1 : b.x1, to = across ? b.y2 : b.x2;
        for (int at2 : Features(b, across)) t.push_back({at2, from, to});
    }
    const int size = across ? o.screen_width : o.screen_height;
    const int span = across ? o.screen_height : o.screen_width;
    for (int at2 : {0, 2 * size, size}) t.push_back({at2, 0, span});
    return t;
}

// Whether a doubled distance lies within the snap distance at the zoom.
bool Within(int d2, double zoom) { return std::abs(d2) * zoom <= 2.0 * kSnapDistance; }

// Half of n rounded down, also for negative n.
int FloorHalf(int n) { return n >= 0 ? n / 2 : -((1 - n) / 2); }

// The shift that brings the nearest feature onto its nearest target within reach, or nothing.
bool NearestShift(std::span<const int> features, const std::vector<Target>& targets, double zoom, int limit2,
                  int& shift) {
    int best = 0;
    bool found = false;
    for (int f : features)
        for (const Target& t : targets) {
            if (t.at2 >= limit2) continue;
            const int d2 = t.at2 - f;
            if (!Within(d2, zoom) || (found && std::abs(d2) >= std::abs(best))) continue;
            best = d2;
            found = true;
        }
    if (found) shift = FloorHalf(best);
    return found;
}

int GridShift(int at, int grid) {
    if (grid <= 0) return 0;
    const int below = at >= 0 ? at / grid * grid : -((-at + grid - 1) / grid * grid);
    return (at - below) * 2 >= grid ? below + grid - at : below - at;
}

// Guides for the features that rest on a target (within half a pixel), one a position, each
// covering the moving box and everything it rests on.
void AddGuides(std::span<const int> features, const std::vector<Target>& targets, const Box& box, bool across,
               std::vector<Guide>& guides) {
    const int from = across ? box.y1 : box.x1, to = across ? box.y2 : box.x2;
    for (int f : features)
        for (const Target& t : targets) {
            if (std::abs(t.at2 - f) > 1) continue;
            const int at = FloorHalf(t.at2);
            auto same = std::find_if(guides.begin(), guides.end(),
                                     [&](const Guide& g) { return g.vertical == across && g.at == at; });
            if (same == guides.end()) {
                guides.push_back({across, at, std::min(from, t.from), std::max(to, t.to)});
            } else {
                same->from = std::min({same->from, from, t.from});
                same->to = std::max({same->to, to, t.to});
            }
        }
}

}  // namespace

int GridSize(const THashTable& store) {
    const int size = store.GetInt(kGridSizeKey);
    return size >= kGridMin && size <= kGridMax ? size : 0;
}

Status SetGridSize(THashTable& store, int size) {
    if (size != 0 && (size < kGridMin || size > kGridMax))
        return Error{"the grid size must be 0 (no grid) or " + std::to_string(kGridMin) + ".." + std::to_string(kGridMax), 2};
    store.SetInt(kGridSizeKey, size);
    return {};
}

Snapped SnapMove(const Box& moving, std::span<const Box> others, const SnapOptions& o) {
    Snapped out{moving, {}};
    for (bool across : {true, false}) {
        const std::vector<Target> targets = Targets(others, o, across);
        const auto features = Features(moving, across);
        int shift = 0;
        if (!NearestShift(features, targets, o.zoom, INT_MAX, shift)) shift = GridShift(across ? moving.x1 : moving.y1, o.grid);
        const int start = across ? moving.x1 : moving.y1;
        shift = std::max(shift, -start);  // never left of or above the screen
        out.box = across ? out.box.Moved(shift, 0) : out.box.Moved(0, shift);
        AddGuides(Features(out.box, across), targets, out.box, across, out.guides);
    }
    return out;
}

Snapped SnapEdge(const Box& resizing, int zone, std::span<const Box> others, const SnapOptions& o) {
    Snapped out{resizing, {}};
    const bool across = zone == TAXclass::kRightEdge;
    if (!across && zone != TAXclass::kBottomEdge) return out;
    const std::vector<Target> targets = Targets(others, o, across);
    int& edge = across ? out.box.x2 : out.box.y2;
    const int limit = across ? o.screen_width : o.screen_height;
    const int feature[1] = {2 * edge};
    int shift = 0;
    if (!NearestShift(feature, targets, o.zoom, 2 * limit, shift)) shift = GridShift(edge, o.grid);
    if (edge + shift < limit) edge += shift;
    const int rests[1] = {2 * edge};
    AddGuides(rests, targets, out.box, across, out.guides);
    return out;
}

}  // namespace quelmo
