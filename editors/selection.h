#pragma once
// The code lines selected in the assist design editor, as a click, Ctrl+click, Shift+click or a
// rubber band on the screen (or in the line list) leave them. The anchor is the line the last
// plain or Ctrl click chose; a Shift+click selects the lines from it.
#include <vector>

#include "editors/arrange.h"

namespace quelmo {

class Selection {
public:
    // Only this line, which becomes the anchor.
    void Set(int line);
    // Adds the line, or takes it out when it is in; an added line becomes the anchor.
    void Toggle(int line);
    // The lines from the anchor to `line`, both included; with `add` they join the selection.
    // Without an anchor it is a plain click.
    void ExtendTo(int line, bool add = false);
    // The lines whose frames lie wholly inside the band (corners in any order); lines without a
    // frame are never caught. With `add` they join the selection. `count` is the number of code
    // lines.
    void Band(const std::vector<TAXclass>& frames, size_t count, const Box& band, bool add = false);
    // `count` lines from `first`, as a paste leaves them; the first becomes the anchor.
    void SetRange(int first, int count);
    void Clear();

    // Keeps the selection on the same lines when lines are inserted before or among them, or
    // removed (removed lines leave the selection).
    void Inserted(int at, int count);
    void Removed(const std::vector<int>& removed);

    bool Contains(int line) const;
    bool Empty() const { return lines_.empty(); }
    const std::vector<int>& Lines() const { return lines_; }  // ascending
    int Anchor() const { return anchor_; }                    // -1 when none

private:
    void Add(int line);

    std::vector<int> lines_;
    int anchor_ = -1;
};

}  // namespace quelmo
