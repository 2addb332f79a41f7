#pragma once
// The problem lists of the two design editors. The assist design editor's: the page being
// designed, each problem on the code line that causes it; a group opened for a design of its own
// is checked with its head statement before its lines and SXY(0,0) after them, so its
// coordinates read as the module reads them, and the rest of the page waits until the group
// design ends. The batch interface editor's: the edit area as it is typed, then the other
// stored pages.
#include <string_view>
#include <vector>

#include "check/problems.h"
#include "editors/design_document.h"

namespace quelmo::check {

// `page` is the stored page the design goes to (0..127), or -1 when it goes to none. Each
// problem's line is its code line counted from 1; 0 for the group's head and its closing
// SXY(0,0), which have no code line of their own.
std::vector<Problem> CheckDesign(const Facts& facts, int page, const DesignState& design);

// The edit area's text (UTF-8, as typed: characters GBK cannot hold are problems too) as page
// `page` (0..127, or -1 when no page is chosen), numbered by its own lines; then every other
// stored page, numbered as it is laid out, reading the edit area where it refers to `page`.
std::vector<Problem> CheckEditArea(const Facts& facts, int page, std::string_view utf8);

}  // namespace quelmo::check
