/*
 * Works out new corner boxes for the editor's arrange and move commands on the selected statement
 * frames, leaving the frames unchanged. ArrangeFrames and MoveFrames first keep the selected lines
 * that can move, copy their boxes, align, spread, size or shift the copies, and return only the
 * boxes that differ as line and box pairs. A frame's statement type decides what is allowed:
 * kTypeNoBounds frames and frames with no statement stay put, and only some types may change width
 * or height.
 */
#include "editors/arrange.h"

#include <algorithm>
#include <numeric>

#include "display/tcmd.h"

namespace quelmo {
namespace {

// Division rounding to the nearest whole number, halves away from zero; d > 0.
int RoundDiv(long long n, long long d) { return static_cast<int>(n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d))); }

// Half of n rounded down, also for negative n.
int FloorHalf(int n) { return n >= 0 ? n / 2 : -((1 - n) / 2); }

// The frames of the selected lines that exist and have a frame, in selection order.
std::vector<int> Movable(const std::vector<TAXclass>& frames, size_t count, const std::vector<int>& selection) {
    // Lines at or past count, or past the frame list, are dropped; a line selected twice is kept
    // twice.
    std::vector<int> out;
    const size_t n = std::min(count, frames.size());
    for (int line : selection)
        if (line >= 0 && static_cast<size_t>(line) < n && CanMove(frames[static_cast<size_t>(line)])) out.push_back(line);
    return out;
}

// boxes[i] belongs to lines[i], so both lists must be the same length.
std::vector<NewBox> Changed(const std::vector<TAXclass>& frames, const std::vector<int>& lines, const std::vector<Box>& boxes) {
    std::vector<NewBox> out;
    for (size_t i = 0; i < lines.size(); ++i)
        if (boxes[i] != BoxOf(frames[static_cast<size_t>(lines[i])])) out.push_back({lines[i], boxes[i]});
    return out;
}

}  // namespace

Box BoxOf(const TAXclass& f) { return {f.x1, f.y1, f.x2, f.y2}; }

// w and h are worked out again from the corners so they stay in step with the new box.
void SetBox(TAXclass& f, const Box& b) {
    f.x1 = b.x1;
    f.y1 = b.y1;
    f.x2 = b.x2;
    f.y2 = b.y2;
    f.w = b.Width();
    f.h = b.Height();
}

// An empty list gives a default Box.
Box Bounds(std::span<const Box> boxes) {
    if (boxes.empty()) return {};
    Box u = boxes.front();
    for (const Box& b : boxes.subspan(1)) {
        u.x1 = std::min(u.x1, b.x1);
        u.y1 = std::min(u.y1, b.y1);
        u.x2 = std::max(u.x2, b.x2);
        u.y2 = std::max(u.y2, b.y2);
    }
    return u;
}

// The union is taken once, before any box moves, so every box lines up on the same edge; centring
// with union 0..100 and box 10..30 gives FloorHalf(60) = 30, moving the box to 40..60.
void AlignBoxes(std::span<Box> boxes, Align how) {
    const Box u = Bounds(boxes);
    for (Box& b : boxes) {
        int dx = 0, dy = 0;
        switch (how) {
        case Align::kLeft: dx = u.x1 - b.x1; break;
        case Align::kRight: dx = u.x2 - b.x2; break;
        case Align::kTop: dy = u.y1 - b.y1; break;
        case Align::kBottom: dy = u.y2 - b.y2; break;
        // Centres compared doubled, so that half pixels need no rounding until the move.
        case Align::kCentreAcross: dx = FloorHalf(u.x1 + u.x2 - b.x1 - b.x2); break;
        case Align::kCentreDown: dy = FloorHalf(u.y1 + u.y2 - b.y1 - b.y2); break;
        }
        b = b.Moved(dx, dy);
    }
}

// With fewer than three boxes nothing changes, because the first and last keep their places. For
// example, boxes 10 wide starting at 0, 15 and 90 have sizes 30 and room 100 - 0 - 30 = 70, so
// they start at 0, 10 + 35 = 45 and 20 + 70 = 90.
void DistributeBoxes(std::span<Box> boxes, Spread how) {
    const size_t n = boxes.size();
    if (n < 3) return;
    const bool across = how == Spread::kAcross;
    auto start = [across](const Box& b) { return across ? b.x1 : b.y1; };
    auto end = [across](const Box& b) { return across ? b.x2 : b.y2; };
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    // A stable sort keeps boxes with the same start in selection order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return start(boxes[a]) < start(boxes[b]); });
    // Box i of the order starts at first + (sizes before it) + i * gap, the gap being the free
    // room between the first start and the last end shared by the n - 1 spaces.
    const int first = start(boxes[order.front()]);
    long long sizes = 0;
    for (size_t i : order) sizes += end(boxes[i]) - start(boxes[i]);
    const long long room = end(boxes[order.back()]) - first - sizes;
    long long before = 0;
    for (size_t k = 0; k < n; ++k) {
        Box& b = boxes[order[k]];
        const int at = first + static_cast<int>(before) + RoundDiv(room * static_cast<long long>(k), static_cast<long long>(n - 1));
        before += end(b) - start(b);
        b = across ? b.Moved(at - b.x1, 0) : b.Moved(0, at - b.y1);
    }
}

// Only rect, right-edge and size frames may change width, and only rect and size frames may change
// height.
bool CanMove(const TAXclass& f) { return f.type != Tcmd::kTypeNoBounds && !f.statement.empty(); }
bool CanSizeWidth(const TAXclass& f) { return f.type == Tcmd::kTypeRect || f.type == Tcmd::kTypeRightEdge || f.type == Tcmd::kTypeSize; }
bool CanSizeHeight(const TAXclass& f) { return f.type == Tcmd::kTypeRect || f.type == Tcmd::kTypeSize; }

// The reference line sets the size only when it is one of the movable selected lines; otherwise
// the first movable line does. Lines that can't be sized that way are skipped, not refused.
std::vector<NewBox> ArrangeFrames(const std::vector<TAXclass>& frames, size_t count, const std::vector<int>& selection,
                                  int reference, Arrange how) {
    std::vector<int> lines = Movable(frames, count, selection);
    if (lines.empty()) return {};
    if (how == Arrange::kSameWidth || how == Arrange::kSameHeight) {
        const bool width = how == Arrange::kSameWidth;
        const bool ref_ok = std::find(lines.begin(), lines.end(), reference) != lines.end();
        const Box ref = BoxOf(frames[static_cast<size_t>(ref_ok ? reference : lines.front())]);
        std::vector<int> sized;
        std::vector<Box> boxes;
        for (int line : lines) {
            const TAXclass& f = frames[static_cast<size_t>(line)];
            if (!(width ? CanSizeWidth(f) : CanSizeHeight(f))) continue;
            Box b = BoxOf(f);
            (width ? b.x2 : b.y2) = width ? b.x1 + ref.Width() : b.y1 + ref.Height();
            sized.push_back(line);
            boxes.push_back(b);
        }
        return Changed(frames, sized, boxes);
    }
    std::vector<Box> boxes;
    for (int line : lines) boxes.push_back(BoxOf(frames[static_cast<size_t>(line)]));
    switch (how) {
    case Arrange::kAlignLeft: AlignBoxes(boxes, Align::kLeft); break;
    case Arrange::kAlignRight: AlignBoxes(boxes, Align::kRight); break;
    case Arrange::kAlignTop: AlignBoxes(boxes, Align::kTop); break;
    case Arrange::kAlignBottom: AlignBoxes(boxes, Align::kBottom); break;
    case Arrange::kAlignCentreAcross: AlignBoxes(boxes, Align::kCentreAcross); break;
    case Arrange::kAlignCentreDown: AlignBoxes(boxes, Align::kCentreDown); break;
    case Arrange::kDistributeAcross: DistributeBoxes(boxes, Spread::kAcross); break;
    case Arrange::kDistributeDown: DistributeBoxes(boxes, Spread::kDown); break;
    default: break;
    }
    return Changed(frames, lines, boxes);
}

std::vector<NewBox> MoveFrames(const std::vector<TAXclass>& frames, size_t count, const std::vector<int>& selection,
                               int dx, int dy) {
    const std::vector<int> lines = Movable(frames, count, selection);
    if (lines.empty()) return {};
    std::vector<Box> boxes;
    for (int line : lines) boxes.push_back(BoxOf(frames[static_cast<size_t>(line)]));
    const Box u = Bounds(boxes);
    // Cut the move short at the left and top edges; a set already past them does not move further.
    if (dx < 0) dx = std::min(0, std::max(dx, -u.x1));
    if (dy < 0) dy = std::min(0, std::max(dy, -u.y1));
    for (Box& b : boxes) b = b.Moved(dx, dy);
    return Changed(frames, lines, boxes);
}

}  // namespace quelmo
