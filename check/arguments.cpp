#include "check/arguments.h"

#include "check/statements.h"
#include "editors/gbk_text.h"

namespace quelmo::check {
namespace {

constexpr size_t kMaxDigits = 5;        // the module's integer reader stops after five digits
constexpr int kStringReads = 103;       // and its string reader after 103 bytes, closing quote included

// An argument of a number kind: empty (read as 0) or up to five digits.
bool ReadNumber(std::string_view arg, int& value, std::string& why) {
    value = 0;
    if (arg.find_first_not_of("0123456789") != std::string_view::npos) {
        why = std::string(arg) + " is not a number (no sign, no letters, no point)";
        return false;
    }
    if (arg.size() > kMaxDigits) {
        why = std::string(arg) + " has more than 5 digits; the module takes the sixth for the next argument";
        return false;
    }
    for (char c : arg) value = value * 10 + (c - '0');
    return true;
}

// An argument of the string kind, read as the module's string reader reads it.
bool ReadText(std::string_view arg, std::string& text, std::string& why) {
    text.clear();
    if (arg.empty() || arg.front() != '\'') {
        why = (arg.empty() ? std::string("an empty argument") : std::string(arg)) + " is not a string in quotes";
        return false;
    }
    size_t i = 1;
    bool closed = false;
    for (int n = 0; n < kStringReads && i < arg.size(); ++n) {
        char b = arg[i++];
        if (b == '\'') {
            closed = true;
            break;
        }
        if (b == '\\' && i < arg.size()) b = arg[i++];
        text.push_back(b);
    }
    if (!closed) {
        why = i < arg.size() ? "the string is longer than the 102 bytes the module reads"
                             : "the string has no closing quote";
        return false;
    }
    if (i != arg.size()) {
        why = std::string(arg) + " has text after the string's closing quote";
        return false;
    }
    // A Chinese character whose second byte is '\' loses it to the escape unless it is doubled.
    const std::string_view inner = arg.substr(1, arg.size() - 2);
    for (size_t k = 0; k < inner.size();) {
        if (inner[k] == '\\') {
            k += 2;  // an escape pair: the byte after it is taken as it is
        } else if (CharLength(inner, k) == 2 && inner[k + 1] == '\\') {
            if (k + 2 >= inner.size() || inner[k + 2] != '\\') {
                why = "\"" + std::string(inner.substr(k, 2)) +
                      "\" ends in the byte \\, which the module takes for an escape: write \\ after it";
                return false;
            }
            k += 3;
        } else {
            k += CharLength(inner, k);
        }
    }
    return true;
}

}  // namespace

ReadArguments ReadStatementArguments(std::string_view statement, std::string_view name, const Signature& sig) {
    ReadArguments r;
    r.args = SplitArguments(statement, name).args;
    r.ints.assign(r.args.size(), 0);
    r.texts.resize(r.args.size());
    for (size_t i = 0; i < r.args.size() && i < sig.params.size(); ++i) {
        const Parameter& p = sig.params[i];
        std::string why;
        const bool is_string = p.kind == "str";
        const bool ok = is_string ? ReadText(r.args[i], r.texts[i], why) : ReadNumber(r.args[i], r.ints[i], why);
        if (!ok) r.faults.push_back({is_string, p.name + ": " + why});
    }
    return r;
}

}  // namespace quelmo::check
