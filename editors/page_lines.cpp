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

TypedLines::TypedLines(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) breaks_.push_back(i);
}

int TypedLines::LineOf(size_t offset) const {
    // The breaks before the byte: those at offsets below it.
    return 1 + static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) - breaks_.begin());
}

}  // namespace quelmo
