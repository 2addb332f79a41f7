#pragma once
// Command text cut into statements as the module cuts it (at ';' outside quotes, blanks and
// control bytes outside quotes dropped), each with where it starts in the text, and a statement
// cut into its arguments.
#include <string>
#include <string_view>
#include <vector>

namespace quelmo::check {

struct Statement {
    std::string text;   // as the module runs it
    size_t offset = 0;  // of its first byte in the text
};

struct SplitText {
    std::vector<Statement> statements;
    // Text after the last ';' that the module never runs (blanks dropped); empty when none.
    Statement unended;
};

SplitText SplitStatements(std::string_view text);

struct Arguments {
    std::vector<std::string_view> args;  // the texts between the separators, quotes kept
    bool closed = false;                 // a ')' outside quotes ended them
};

// The arguments of `statement` after its name and '(' up to the ')' that closes them: split at
// ',' outside quotes. A statement without '(' after its name, or with "()", has none.
Arguments SplitArguments(std::string_view statement, std::string_view name);

}  // namespace quelmo::check
