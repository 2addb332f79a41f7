/*
 * Builds the problem lists of both design editors on top of CheckText, CheckTypedText and
 * CheckPage, and for an open group moves the reported line numbers from the wrapped text back onto
 * the design's own lines.
 */
#include "check/design_check.h"

#include "core/gbk.h"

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

std::vector<Problem> CheckEditArea(const Facts& facts, int page, std::string_view utf8) {
    const bool stored = page >= 0 && static_cast<size_t>(page) < facts.pages.size();
    // Works on a copy so that other pages referring to `page` read the edit area's GBK without
    // touching the caller's facts.
    Facts with_area = facts;
    if (stored) with_area.pages[static_cast<size_t>(page)] = Utf8ToGbk(utf8);
    std::vector<Problem> problems = CheckTypedText(with_area, stored ? page : -1, utf8);
    for (int n = 0; n < static_cast<int>(with_area.pages.size()); ++n) {
        if (n == page) continue;
        std::vector<Problem> other = CheckPage(with_area, n);
        problems.insert(problems.end(), std::make_move_iterator(other.begin()), std::make_move_iterator(other.end()));
    }
    return problems;
}

}  // namespace quelmo::check
