#pragma once
// Line numbers within a page text. A stored page is shown laid out one statement a line (the
// batch editor's layout: a line ends after every ';' outside a quoted string), so a byte of the
// stored text is on line 1 + the number of such ';' before it. Text being typed is numbered by
// its own line breaks.
#include <cstddef>
#include <string_view>
#include <vector>

namespace quelmo {

class PageLines {
public:
    explicit PageLines(std::string_view text);
    // The laid-out line (from 1) that the byte at `offset` is on.
    int LineOf(size_t offset) const;

private:
    std::vector<size_t> ends_;  // offsets of the ';' that end lines, ascending
};

// Text numbered by its own line breaks (CR LF, a lone CR or a lone LF), the breaks found once so
// that numbering many offsets of a long text stays linear.
class TypedLines {
public:
    explicit TypedLines(std::string_view text);
    // The line (from 1) that the byte at `offset` is on.
    int LineOf(size_t offset) const;

private:
    std::vector<size_t> breaks_;  // offsets of the bytes that end lines (LF, or a CR not before an LF), ascending
};

}  // namespace quelmo
