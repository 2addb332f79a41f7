/*
 * Geometry for mouse and arrow-key editing of TAXclass frames. FindHover picks the frame and zone
 * under the pointer. StartDrag records grab offsets and the starting box in a DesignDrag. DragBox
 * applies each pointer move to the frame's fields. EndDrag applies the last point once more and
 * reports whether the box changed.
 */
#include "editors/design_mouse.h"

#include <algorithm>
#include <utility>

namespace quelmo {

Hover FindHover(const std::vector<TAXclass>& frames, size_t count, int current, int x, int y) {
    count = std::min(count, frames.size());
    if (count == 0) return {};
    // The current line's frame wins over any frame overlapping it.
    if (current >= 0 && static_cast<size_t>(current) < count)
        if (const int zone = frames[current].HitTest(x, y)) return {current, zone};
    for (size_t i = count; i-- > 0;)
        if (const int zone = frames[i].HitTest(x, y)) return {static_cast<int>(i), zone};
    return {};
}

DesignDrag StartDrag(const TAXclass& frame, int zone, int x, int y) {
    DesignDrag d;
    d.zone = zone;
    d.last_x = x;
    d.last_y = y;
    d.start = frame.Box();
    // Example: frame x1 = 100, press at x = 130 gives dx = -30; DragBox at x = 200 then sets x1 =
    // 170.
    if (zone == TAXclass::kMoveZone) {
        d.dx = frame.x1 - x;
        d.dy = frame.y1 - y;
    } else if (zone == TAXclass::kRightEdge) {
        d.dx = frame.x2 - x;
    } else if (zone == TAXclass::kBottomEdge) {
        d.dy = frame.y2 - y;
    }
    return d;
}

void DragBox(TAXclass& f, DesignDrag& d, int x, int y, int width, int height) {
    d.last_x = x;
    d.last_y = y;
    switch (d.zone) {
    case TAXclass::kMoveZone:
        f.x1 = std::max(0, x + d.dx);
        f.y1 = std::max(0, y + d.dy);
        f.x2 = f.x1 + f.w;
        f.y2 = f.y1 + f.h;
        break;
    case TAXclass::kRightEdge:
        // The edge moves only while strictly inside the screen; the width is then recomputed from
        // the edges.
        if (x + d.dx < width) f.x2 = x + d.dx;
        f.w = f.x2 - f.x1;
        break;
    case TAXclass::kBottomEdge:
        if (y + d.dy < height) f.y2 = y + d.dy;
        f.h = f.y2 - f.y1;
        break;
    default:
        break;
    }
}

bool EndDrag(TAXclass& frame, DesignDrag& drag, int width, int height) {
    DragBox(frame, drag, drag.last_x, drag.last_y, width, height);
    drag.zone = TAXclass::kNoZone;
    return frame.Box() != drag.start;
}

bool NudgeBox(TAXclass& f, int dx, int dy) {
    const FrameBox before = f.Box();
    f.x1 = std::max(0, f.x1 + dx);
    f.y1 = std::max(0, f.y1 + dy);
    f.x2 = f.x1 + f.w;
    f.y2 = f.y1 + f.h;
    return f.Box() != before;
}

const char* SwitchScreen(int& width, int& height) {
    // A square screen counts as going to landscape, since equal sizes are not height < width.
    const bool to_portrait = height < width;
    std::swap(width, height);
    return to_portrait ? "切换横屏" : "切换竖屏";
}

}  // namespace quelmo
