#pragma once
// Snapping while a frame or a selection is dragged or resized on the assist design editor's
// screen: the moving edges and centre catch the other frames' edges and centres and the
// screen's edges and centre when they come within the snap distance, else an optional grid. The
// lines they caught come back as guides for the view to draw.
#include <span>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "editors/arrange.h"

namespace quelmo {

class THashTable;

// The snap distance in pixels of the desktop's screen, whatever the zoom: at zoom z it reaches
// 4 / z pixels of the module's screen.
inline constexpr int kSnapDistance = 4;

// The snapping grid's size in pixels, kept per project; absent or 0 means no grid.
inline constexpr std::string_view kGridSizeKey = "GridSize";
inline constexpr int kGridMin = 2, kGridMax = 100;
// The project's grid size, or 0 when it has none or holds a size outside kGridMin..kGridMax.
int GridSize(const THashTable& store);
// 0 switches the grid off; any other size must lie in kGridMin..kGridMax.
Status SetGridSize(THashTable& store, int size);

struct SnapOptions {
    int screen_width = 320, screen_height = 240;
    double zoom = 1;  // desktop pixels per module pixel
    int grid = 0;     // 0: no grid
};

// A guide line: vertical lines stand at x = at and run from y = from to y = to, horizontal ones
// at y = at from x = from to x = to.
struct Guide {
    bool vertical = true;
    int at = 0, from = 0, to = 0;
    bool operator==(const Guide&) const = default;
};

struct Snapped {
    Box box;                    // where the box goes
    std::vector<Guide> guides;  // the lines its edges or centre rest on
};

// A box being moved (its edges and centre catch, each axis on its own): the candidate nearest
// to one of them within the snap distance wins; without one the left (top) edge goes to the
// nearest grid line. The box never goes left of or above the screen. `others` are the frames
// that do not move.
Snapped SnapMove(const Box& moving, std::span<const Box> others, const SnapOptions& options);

// A box whose right edge (`zone` TAXclass::kRightEdge) or bottom edge (kBottomEdge) is being
// dragged: only that edge catches, and never on or past the screen's edge, where a drag leaves
// the edge as it was.
Snapped SnapEdge(const Box& resizing, int zone, std::span<const Box> others, const SnapOptions& options);

}  // namespace quelmo
