/*
 * BeginSetDrag splits the movable framed lines into the dragged set and the still boxes it snaps
 * to; DragSet moves the set's common bounds and applies their final shift to each start box.
 */
#include "editors/set_drag.h"

#include <algorithm>

namespace quelmo {

SetDrag BeginSetDrag(const std::vector<TAXclass>& frames, size_t count, const std::vector<int>& selection) {
    SetDrag d;
    const size_t n = std::min(count, frames.size());
    for (size_t i = 0; i < n; ++i) {
        if (!CanMove(frames[i])) continue;
        const bool selected = std::find(selection.begin(), selection.end(), static_cast<int>(i)) != selection.end();
        if (selected) {
            d.lines.push_back(static_cast<int>(i));
            d.start.push_back(BoxOf(frames[i]));
        } else {
            d.still.push_back(BoxOf(frames[i]));
        }
    }
    d.bounds = Bounds(d.start);
    return d;
}

SetStep DragSet(const SetDrag& drag, int dx, int dy, const SnapOptions& options, bool snap) {
    SetStep step;
    if (drag.lines.empty()) return step;
    // As a single frame's drag: the set stops at the left and top edges of the screen.
    Box moved = drag.bounds.Moved(std::max(dx, -drag.bounds.x1), std::max(dy, -drag.bounds.y1));
    if (snap) {
        Snapped s = SnapMove(moved, drag.still, options);
        moved = s.box;
        step.guides = std::move(s.guides);
    }
    // The shift is taken from the bounds after snapping, so every box moves by the same amount and
    // the set keeps its shape.
    const int sx = moved.x1 - drag.bounds.x1, sy = moved.y1 - drag.bounds.y1;
    for (size_t i = 0; i < drag.lines.size(); ++i) step.boxes.push_back({drag.lines[i], drag.start[i].Moved(sx, sy)});
    return step;
}

}  // namespace quelmo
