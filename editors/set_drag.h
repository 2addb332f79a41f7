#pragma once
// Dragging the selected frames together on the assist design editor's screen: the boxes as the
// drag began, then for each pointer position the boxes the set would take and the guides it
// rests on. The drag tool keeps the begun drag and hands the last step's boxes to ApplyBoxes
// when the button goes up.
#include <vector>

#include "editors/arrange.h"
#include "editors/snap.h"

namespace quelmo {

struct SetDrag {
    std::vector<int> lines;  // the selected lines that have a frame
    std::vector<Box> start;  // their boxes as the drag began
    std::vector<Box> still;  // the boxes of the other framed lines, which the set snaps to
    Box bounds;              // the common bounds of `start`
};

// `count` is the number of code lines.
SetDrag BeginSetDrag(const std::vector<TAXclass>& frames, size_t count, const std::vector<int>& selection);

struct SetStep {
    std::vector<NewBox> boxes;  // every dragged line's box for this step
    std::vector<Guide> guides;
};

// The set moved by (dx, dy) from where it began: its common bounds snap as one box (not when
// `snap` is false, with Alt held), and the set stops at the screen's left and top edges.
SetStep DragSet(const SetDrag& drag, int dx, int dy, const SnapOptions& options, bool snap = true);

}  // namespace quelmo
