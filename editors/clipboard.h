#pragma once
// The code lines of the assist design editor as plain command text for the clipboard, and
// command text from the clipboard (from this editor, the batch editor or any text editor) back
// into code lines by the editor's own import rule, so a statement group stays one line.
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

// The selected lines (ascending indices) as command text: one line each, a group without its
// brackets, ended by ';' unless it already ends in one, lines joined by CR LF.
std::string CopyLines(const std::vector<std::string>& lines, const std::vector<int>& selection);

struct Pasted {
    int first = 0;  // index of the first pasted line
    int count = 0;
};

// Inserts the lines the text loads into after line `current`, or at the end when no line is
// current (-1). Gives where they went, for the editor to select them.
Pasted PasteLines(std::vector<std::string>& lines, int current, std::string_view text);

// Removes the selected lines (the cut after the copy).
void RemoveLines(std::vector<std::string>& lines, const std::vector<int>& selection);

}  // namespace quelmo
