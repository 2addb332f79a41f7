/*
 * Cuts command text into statements and a statement into its arguments, with one quote rule shared
 * by both so they agree on what lies inside a string.
 */
#include "check/statements.h"

namespace quelmo::check {
namespace {

// The quote rule of the module's splitter: a quote opens a string; a quote ends it unless the
// byte before it is '\'.
bool UpdateQuoted(std::string_view text, size_t i, bool quoted) {
    if (text[i] != '\'') return quoted;
    if (!quoted) return true;
    // Inside a string, a quote ends the string unless a backslash comes before it, so 'a\'b' stays
    // open at its middle quote.
    return i > 0 && text[i - 1] == '\\';
}

}  // namespace

SplitText SplitStatements(std::string_view text) {
    SplitText out;
    out.statements.reserve(text.size() / 16);
    Statement acc;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char b = text[i];
        // A ';' inside quotes stays part of the statement.
        if (b == ';' && !quoted) {
            // Empty statements, as between ";;", are dropped.
            if (!acc.text.empty()) out.statements.push_back(std::move(acc));
            acc = {};
            continue;
        }
        // The state is updated first, so both the opening and the closing quote are kept.
        quoted = UpdateQuoted(text, i, quoted);
        // Outside quotes, bytes up to 0x20 are dropped; the unsigned cast keeps GBK bytes from
        // 0x80 up.
        if (static_cast<unsigned char>(b) > 0x20 || quoted) {
            if (acc.text.empty()) acc.offset = i;
            acc.text.push_back(b);
        }
    }
    // Whatever follows the last ';' becomes the unended statement.
    out.unended = std::move(acc);
    return out;
}

Arguments SplitArguments(std::string_view st, std::string_view name) {
    Arguments out;
    // The name must be followed directly by '('.
    if (st.size() <= name.size() || st[name.size()] != '(') return out;
    const size_t start = name.size() + 1;
    size_t from = start;
    bool quoted = false;
    for (size_t i = start; i < st.size(); ++i) {
        quoted = UpdateQuoted(st, i, quoted);
        if (quoted || st[i] == '\'') continue;
        if (st[i] == ',') {
            out.args.push_back(st.substr(from, i - from));
            from = i + 1;
        } else if (st[i] == ')') {
            out.closed = true;
            // "X()" gives no arguments, while "X(,)" gives two empty ones.
            if (i > start || !out.args.empty()) out.args.push_back(st.substr(from, i - from));
            return out;
        }
    }
    // Without a ')', the rest is the last argument and closed stays false.
    if (st.size() > start || !out.args.empty()) out.args.push_back(st.substr(from));
    return out;
}

}  // namespace quelmo::check
