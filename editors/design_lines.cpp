/*
 * Converts between page command text and the assist design editor's code lines. LoadCodeLines cuts
 * text into statements with SplitStatements and folds each run from one group starter to the next
 * into a bracketed group line. The text builders join lines back, each through AppendTerminated,
 * so a ';' is added only where none ends the statement. OpenGroupDesign cuts a page at one group
 * line into before, head and after text plus the group's own lines, which EndGroupDesign joins
 * again.
 */
#include "editors/design_lines.h"

#include "core/catalogue.h"
#include "core/gbk.h"
#include "display/tcmd.h"
#include "core/hashtable.h"

namespace quelmo {
namespace {

// Outside an open group, LoadCodeLines drops a statement equal to this; DirectEditGroup refuses
// group text that lacks it.
constexpr std::string_view kGroupEnd = "SXY(0,0)";

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Removes every byte 0x20 or below at either end, CR, LF and tabs included; the unsigned cast
// keeps GBK bytes from counting as blanks.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

bool IsGroupLine(std::string_view line) { return !line.empty() && line.front() == '['; }

// A group line without its brackets; any other line as it is.
std::string_view Unbracketed(std::string_view line) {
    if (IsGroupLine(line) && line.size() >= 2) return line.substr(1, line.size() - 2);
    return line;
}

// A final statement without ';' is kept, and a ';' inside a quoted string stays part of its
// statement; consecutive ';' give no empty statements.
std::vector<std::string> SplitStatements(std::string_view text) {
    std::vector<std::string> out;
    std::string acc;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ';' && !in_string) {
            if (!acc.empty()) out.push_back(std::move(acc));
            acc.clear();
            continue;
        }
        // An opening quote always starts a string; a quote ends it only when the byte before is
        // not a backslash, so 'a\'b' stays one string.
        if (c == '\'') {
            if (!in_string)
                in_string = true;
            else if (i == 0 || text[i - 1] != '\\')
                in_string = false;
        }
        // Outside strings each byte below '!' is dropped, so "DS12(0, 0,'a b')" becomes
        // "DS12(0,0,'a b')".
        if (in_string || static_cast<unsigned char>(c) >= '!') acc.push_back(c);
    }
    if (!acc.empty()) out.push_back(std::move(acc));
    return out;
}

bool StartsGroup(std::string_view statement) { return Tcmd::OpensGroup(Tcmd::StatementName(statement)); }

// Whether the text's last byte other than a blank is a ';' outside a quoted string (the quote
// rule of SplitStatements). GBK trail bytes are 0x40 and above, so neither ';' nor a quote
// can be one.
bool EndsStatement(std::string_view text) {
    bool in_string = false, ended = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'') {
            if (!in_string)
                in_string = true;
            else if (i == 0 || text[i - 1] != '\\')
                in_string = false;
        }
        // Each byte above ' ' replaces the answer, so "A; " ends a statement while "A;B" and
        // "'x;'" do not.
        if (static_cast<unsigned char>(c) > ' ') ended = c == ';' && !in_string;
    }
    return ended;
}

// A line typed with its ';' (or a default statement that has one) gets no second one: an
// empty statement would become a lone ';' line in the batch interface editor and the C code.
void AppendTerminated(std::string& out, std::string_view line) {
    out.append(line);
    if (!EndsStatement(line)) out.push_back(';');
}

// Takes lines from index from up to but not including to, with no separator: {"A",
// "[SXY(1,2);B;]"} gives "A;SXY(1,2);B;", the group's own final ';' kept and no second one added.
std::string JoinEachWithSemicolon(const std::vector<std::string>& lines, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) AppendTerminated(out, Unbracketed(lines[i]));
    return out;
}

std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(what, pos)) != std::string_view::npos; pos = hit + what.size())
        out.append(text.substr(pos, hit - pos));
    out.append(text.substr(pos));
    return out;
}

}  // namespace

std::vector<std::string> LoadCodeLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string group;
    bool open = false;
    const std::vector<std::string> statements = SplitStatements(text);
    for (const std::string& s : statements) {
        const bool starter = StartsGroup(s);
        // While a group is open, each statement is appended after a ';'. The next starter is
        // appended too and closes the group without opening another: "SXY(1,2);A;SXY(3,4);B" gives
        // "[SXY(1,2);A;SXY(3,4);]" and "B".
        if (open) {
            group.push_back(';');
            group.append(s);
            if (starter) {
                group.append(";]");
                lines.emplace_back(TrimSpaces(group));
                open = false;
            }
        } else if (s == kGroupEnd) {
            continue;
        } else if (starter) {
            group.clear();
            group.push_back('[');
            group.insert(group.end(), s.begin(), s.end());
            open = true;
        } else {
            lines.emplace_back(TrimSpaces(s));
        }
    }
    if (open) lines.emplace_back(TrimSpaces(group.append(";]")));
    return lines;
}

std::string LayOutStatements(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 32);
    bool in_string = false, escape = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c != ' ' || in_string) out.push_back(c);
        if (c == ';' && !in_string) out.append("\r\n");
        // A backslash inside a string makes the next byte literal, so 'a\'b' stays one string and
        // '\\' ends at the quote after the second backslash.
        if (c == '\'' && !in_string)
            in_string = true;
        else if (c == '\'' && in_string && !escape)
            in_string = false;
        else if (c == '\\' && in_string && !escape)
            escape = true;
        else if (escape)
            escape = false;
    }
    return out;
}

std::string EndDesignText(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.append("\r\n");
        AppendTerminated(out, Unbracketed(lines[i]));
    }
    return out;
}

std::string ConvertToCText(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.append("\r\n");
        // Group lines keep their brackets and, ending in ']', each gets a ';': "[SXY(1,2);B;]"
        // becomes "[SXY(1,2);B;];".
        AppendTerminated(out, lines[i]);
    }
    return out;
}

std::string ImportText(const std::vector<std::string>& edit_lines) {
    std::string out;
    // TrimBlanks also strips CR and LF, so the lines run together with nothing between them.
    for (const auto& line : edit_lines) out.append(TrimBlanks(line));
    if (!EndsStatement(out)) out.push_back(';');
    return out;
}

std::string GroupEditText(std::string_view group_line) {
    const std::string laid = LayOutStatements(group_line);
    // Layout puts CR LF after the group's last ';', so dropping the first and last bytes removes
    // the brackets but keeps a final line break: "[A;B;]" becomes "A;" CR LF "B;" CR LF.
    if (laid.size() < 2) return {};
    return laid.substr(1, laid.size() - 2);
}

Result<std::string> DirectEditGroup(std::string_view text) {
    const auto lines = SplitLines(text);
    if (lines.empty() || !StartsGroup(TrimBlanks(lines.front())))
        return Error{"语句组必须以 SXY 等设置左上角坐标的语句开头", 1};
    // The group end may stand anywhere in the text, not only at its end.
    if (text.find(kGroupEnd) == std::string_view::npos) return Error{"语句组必须以 SXY(0,0); 语句结尾", 1};
    std::string line = "[";
    for (char c : text)
        if (c != '\r' && c != '\n') line.push_back(c);
    line.push_back(']');
    return line;
}

GroupDesign OpenGroupDesign(const std::vector<std::string>& lines, size_t current,
                            std::vector<std::string>& group_lines) {
    GroupDesign d;
    group_lines.clear();
    if (current >= lines.size()) return d;
    d.before = JoinEachWithSemicolon(lines, 0, current);
    d.after = JoinEachWithSemicolon(lines, current + 1, lines.size());
    const std::string_view group = Unbracketed(lines[current]);
    // Every "SXY(0,0);" is removed before the group is laid out one statement per line, so
    // "[SXY(10,20);A;B;SXY(0,0);]" gives head "SXY(10,20);" and group lines "A" and "B".
    const auto laid = SplitLines(LayOutStatements(RemoveAll(group, "SXY(0,0);")));
    if (laid.empty()) return d;
    d.head = laid.front();
    std::string rest;
    for (size_t i = 1; i < laid.size(); ++i) rest.append(laid[i]);
    group_lines = LoadCodeLines(rest);
    return d;
}

std::string EndGroupDesign(const GroupDesign& design, const std::vector<std::string>& group_lines) {
    std::string text = design.before;
    AppendTerminated(text, design.head);
    text.append(JoinEachWithSemicolon(group_lines, 0, group_lines.size()));
    // The "SXY(0,0);" that OpenGroupDesign removed is put back between the group's lines and the
    // after text; the parts are joined with no line breaks.
    text.append("SXY(0,0);");
    text.append(design.after);
    return text;
}

bool AppendPaletteLine(const Catalogue& catalogue, std::string_view caption, std::vector<std::string>& lines) {
    std::string statement = catalogue.PaletteStatement(caption);
    if (statement.empty()) return false;
    lines.push_back(std::move(statement));
    return true;
}

}  // namespace quelmo
