/*
 * Rewrites code lines for new frame boxes by filling a parameter grid from each line, putting the
 * new box's values into it and rebuilding the statement from the grid. The interpreter's offset
 * and bounds are borrowed for each line and put back after it.
 */
#include "editors/rebuild_boxes.h"

#include "core/hashtable.h"
#include "display/tcmd.h"
#include "editors/statement_help.h"

namespace quelmo {
namespace {

// These four come from the new box through the bounds set below, so the loop leaves their rows
// alone.
bool IsBoxParameter(std::string_view name) { return name == "x1" || name == "y1" || name == "x2" || name == "y2"; }

}  // namespace

std::string RebuildFromBox(Tcmd& cmd, std::string_view line, LineOffset offset, const Box& before, const Box& after) {
    const int old_x = cmd.OffsetX(), old_y = cmd.OffsetY();
    const auto old_bounds = cmd.Bounds();
    cmd.SetOffset(offset.x, offset.y);

    EditorState state;  // the window's own state (its grid's kinds) stays untouched
    ParameterGrid grid;
    ShowStatementHelp(cmd, state, line, grid);
    const bool moved_only = before.Width() == after.Width() && before.Height() == after.Height();
    const int dx = after.x1 - before.x1, dy = after.y1 - before.y1;
    state.width_value = after.Width();
    state.height_value = after.Height();
    for (GridRow& row : grid.rows) {
        if (moved_only && row.name == "w") state.width_value = TextToInt(row.value);
        if (moved_only && row.name == "h") state.height_value = TextToInt(row.value);
        if ((row.kind != "X" && row.kind != "Y") || IsBoxParameter(row.name)) continue;
        // The grid shows the value with the offset added; the line holds it without.
        const bool x = row.kind == "X";
        int value = TextToInt(row.value) - (x ? offset.x : offset.y);
        // Example: with offset.x 10, a right-edge limit shown as 110 is held as 100; after a move
        // by dx 5 it becomes 105.
        if (moved_only && value > 0) value += x ? dx : dy;  // 0 stands for "none" (a limit left out)
        row.value = std::to_string(value);
    }
    // The new box goes in as the bounds before rebuilding; offset and bounds are restored only
    // after the rebuilt line is taken.
    cmd.SetBounds({after.x1, after.y1, after.x2, after.y2});
    std::string rebuilt = RebuildStatement(cmd, state, line, grid);
    cmd.SetOffset(old_x, old_y);
    cmd.SetBounds(old_bounds);
    return rebuilt;
}

void ApplyBoxes(Tcmd& cmd, std::vector<std::string>& lines, std::vector<TAXclass>& frames,
                const std::vector<LineOffset>& offsets, const std::vector<NewBox>& boxes) {
    for (const NewBox& nb : boxes) {
        const auto i = static_cast<size_t>(nb.line);
        if (nb.line < 0 || i >= lines.size() || i >= frames.size()) continue;
        const LineOffset offset = i < offsets.size() ? offsets[i] : LineOffset{};
        // BoxOf is read before SetBox, so `before` is the frame's old box and RebuildFromBox can
        // tell a move from a resize.
        lines[i] = RebuildFromBox(cmd, lines[i], offset, BoxOf(frames[i]), nb.box);
        frames[i].SetStatement(lines[i]);
        SetBox(frames[i], nb.box);
    }
}

}  // namespace quelmo
