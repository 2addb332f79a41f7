/*
 * Turns selected code lines into clipboard command text and back. CopyLines strips a group's
 * brackets and ends each statement with ';'. PasteLines loads text through LoadCodeLines and
 * inserts the result after the current line. RemoveLines deletes a selection.
 */
#include "editors/clipboard.h"

#include <algorithm>

#include "editors/design_lines.h"

namespace quelmo {

std::string CopyLines(const std::vector<std::string>& lines, const std::vector<int>& selection) {
    std::string out;
    for (int i : selection) {
        if (i < 0 || static_cast<size_t>(i) >= lines.size()) continue;
        std::string_view line = lines[static_cast<size_t>(i)];
        // Only a line of two or more bytes starting with '[' loses its first and last bytes.
        if (line.size() >= 2 && line.front() == '[') line = line.substr(1, line.size() - 2);
        if (!out.empty()) out.append("\r\n");
        out.append(line);
        // A group's text already ends in ';' (its SXY(0,0);); a second one would be an empty statement.
        if (line.empty() || line.back() != ';') out.push_back(';');
    }
    return out;
}

Pasted PasteLines(std::vector<std::string>& lines, int current, std::string_view text) {
    std::vector<std::string> loaded = LoadCodeLines(text);
    // An out-of-range current, -1 included, appends: with 4 lines and current 1 the text goes in
    // at 2, with current -1 at 4.
    const int at = current >= 0 && static_cast<size_t>(current) < lines.size() ? current + 1 : static_cast<int>(lines.size());
    lines.insert(lines.begin() + at, std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()));
    return {at, static_cast<int>(loaded.size())};
}

void RemoveLines(std::vector<std::string>& lines, const std::vector<int>& selection) {
    std::vector<int> gone(selection);
    // Sorted, deduplicated and erased from the highest index down, so each erase leaves the
    // indices still to go where they were.
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        if (*it >= 0 && static_cast<size_t>(*it) < lines.size()) lines.erase(lines.begin() + *it);
}

}  // namespace quelmo
