#include "check/design_check.h"

namespace quelmo::check {

std::vector<Problem> CheckDesign(const Facts& facts, int page, const DesignState& design) {
    // One code line a text line (a group without its brackets), so typed line numbers are code
    // line numbers.
    const std::string lines = EndDesignText(design.lines);
    if (!design.group_open) return CheckText(facts, page, lines, Lines::kTyped);

    std::string text = design.group.head + "\r\n" + lines + (design.lines.empty() ? "" : "\r\n") + "SXY(0,0);";
    std::vector<Problem> problems = CheckText(facts, page, text, Lines::kTyped);
    const int last = static_cast<int>(design.lines.size());
    for (Problem& p : problems) p.line = p.line >= 2 && p.line - 1 <= last ? p.line - 1 : 0;
    return problems;
}

}  // namespace quelmo::check
