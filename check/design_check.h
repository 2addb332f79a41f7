#pragma once
// The problem list of the page being designed in the assist design editor, each problem on the
// code line that causes it. A group opened for a design of its own is checked with its head
// statement before its lines and SXY(0,0) after them, so its coordinates read as the module
// reads them; the rest of the page waits until the group design ends.
#include <vector>

#include "check/problems.h"
#include "editors/design_document.h"

namespace quelmo::check {

// `page` is the stored page the design goes to (0..127), or -1 when it goes to none. Each
// problem's line is its code line counted from 1; 0 for the group's head and its closing
// SXY(0,0), which have no code line of their own.
std::vector<Problem> CheckDesign(const Facts& facts, int page, const DesignState& design);

}  // namespace quelmo::check
