#pragma once
// A statement's arguments read by the kinds of its command's parameters, with the ones the
// module would read differently from what they say: a number with a sign, letters or more than
// five digits; a string without quotes, with text after its closing quote, longer than the 102
// bytes the module takes, or with a Chinese character whose second byte the module takes for an
// escape.
#include <string>
#include <string_view>
#include <vector>

#include "check/signatures.h"

namespace quelmo::check {

struct ArgumentFault {
    bool is_string = false;
    std::string message;  // GBK
};

struct ReadArguments {
    std::vector<std::string_view> args;  // the argument texts, views into the statement
    std::vector<int> ints;               // number arguments as the module reads them, else 0
    std::vector<std::string> texts;      // string arguments as the module reads them, else empty
    std::vector<ArgumentFault> faults;

    int Int(size_t i) const { return i < ints.size() ? ints[i] : 0; }
    std::string_view Text(size_t i) const { return i < texts.size() ? std::string_view(texts[i]) : std::string_view(); }
};

ReadArguments ReadStatementArguments(std::string_view statement, std::string_view name, const Signature& signature);

}  // namespace quelmo::check
