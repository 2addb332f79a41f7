#include "editors/page_lines.h"

#include <algorithm>

namespace quelmo {

PageLines::PageLines(std::string_view text) {
    // The flags of the layout: "\'" inside a string neither ends it nor escapes the byte after.
    bool in_string = false, escape = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ';' && !in_string) ends_.push_back(i);
        if (c == '\'' && !in_string)
            in_string = true;
        else if (c == '\'' && in_string && !escape)
            in_string = false;
        else if (c == '\\' && in_string && !escape)
            escape = true;
        else if (escape)
            escape = false;
    }
}

int PageLines::LineOf(size_t offset) const {
    return 1 + static_cast<int>(std::lower_bound(ends_.begin(), ends_.end(), offset) - ends_.begin());
}

int TypedLineOf(std::string_view text, size_t offset) {
    int line = 1;
    const size_t end = std::min(offset, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') ++line;
        else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) ++line;
    }
    return line;
}

}  // namespace quelmo
