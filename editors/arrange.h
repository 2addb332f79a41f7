#pragma once
// Arranging several frames of the assist design editor at once: lining up their edges or
// centres, spreading them evenly, giving them one width or height. The arithmetic works on plain
// boxes; the frame-level calls decide which frames may take part by their catalogue type.
#include <span>
#include <vector>

#include "editors/axclass.h"

namespace quelmo {

// A frame's box in screen pixels; x2 and y2 are the right and bottom edges.
struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int Width() const { return x2 - x1; }
    int Height() const { return y2 - y1; }
    Box Moved(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
    bool operator==(const Box&) const = default;
};

Box BoxOf(const TAXclass& frame);
// Gives the frame the box, its width and height included.
void SetBox(TAXclass& frame, const Box& box);
// The smallest box holding all of them; an empty box at the origin when there are none.
Box Bounds(std::span<const Box> boxes);

enum class Align { kLeft, kRight, kTop, kBottom, kCentreAcross, kCentreDown };
// Moves each box so that the chosen edge or centre lies where that of the boxes' common bounds
// lies. kCentreAcross lines up the horizontal centres (one vertical line), kCentreDown the
// vertical ones. A centre that falls between two pixels is taken on the left or top one.
void AlignBoxes(std::span<Box> boxes, Align how);

enum class Spread { kAcross, kDown };
// Spreads the boxes so the gaps between neighbours are equal: ordered by left (top) edge, the
// first and the last stay and the others move between them. Fewer than three boxes stay.
void DistributeBoxes(std::span<Box> boxes, Spread how);

// Frames a user may move (they have a frame on the screen) and those whose right or bottom edge
// may be dragged, by catalogue type.
bool CanMove(const TAXclass& frame);
bool CanSizeWidth(const TAXclass& frame);
bool CanSizeHeight(const TAXclass& frame);

enum class Arrange {
    kAlignLeft, kAlignRight, kAlignTop, kAlignBottom, kAlignCentreAcross, kAlignCentreDown,
    kDistributeAcross, kDistributeDown, kSameWidth, kSameHeight
};

struct NewBox {
    int line = 0;
    Box box;
};

// The boxes the selected lines' frames get from the operation, for the frames it changes. Lines
// without a frame take no part; same width (height) changes only frames whose right (bottom)
// edge may be dragged and takes the size of the reference line's frame (the current line), or
// of the first selected frame when the reference has none. `count` is the number of code lines.
std::vector<NewBox> ArrangeFrames(const std::vector<TAXclass>& frames, size_t count, const std::vector<int>& selection,
                                  int reference, Arrange how);

// The selected frames moved together by (dx, dy), as the arrow keys and a drag of the selection
// move them: the move is cut short so that no frame goes left of or above the screen.
std::vector<NewBox> MoveFrames(const std::vector<TAXclass>& frames, size_t count, const std::vector<int>& selection,
                               int dx, int dy);

}  // namespace quelmo
