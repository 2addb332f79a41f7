#pragma once
// Writing code lines back after their frames' boxes changed on the screen (moved together,
// aligned, spread, sized): each line goes through the catalogue's RebuildStatement with its new
// box, as a drag of one frame does.
#include <string>
#include <string_view>
#include <vector>

#include "editors/arrange.h"

namespace quelmo {

class Tcmd;

// The display offset in force when a code line ran (the editor notes one per line).
struct LineOffset {
    int x = 0, y = 0;
};

// The code line rebuilt for its frame's box going from `before` to `after`: the parameters the
// box gives (x1, y1, x2, y2, w, h) from the new box, the others as the line holds them, read
// with `offset` in force. When the box only moved, w and h keep the line's values (a menu's box
// is all its items high, its h one item) and the other coordinates in use (a text's right-edge
// limit, an input box's right edge) move with it; an offset above 0 is taken off them as off
// the box's. The interpreter's offset and bounds are as they were afterwards.
std::string RebuildFromBox(Tcmd& cmd, std::string_view line, LineOffset offset, const Box& before, const Box& after);

// Gives each frame its new box and rewrites its code line and frame statement. `offsets` holds
// one per code line (missing ones read as none).
void ApplyBoxes(Tcmd& cmd, std::vector<std::string>& lines, std::vector<TAXclass>& frames,
                const std::vector<LineOffset>& offsets, const std::vector<NewBox>& boxes);

}  // namespace quelmo
