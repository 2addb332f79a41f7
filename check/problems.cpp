/*
 * Finds, without running anything, what in a project's pages the module will not draw as designed
 * or probably does not mean, and turns each finding into a Problem with its page, line, offset,
 * rule and severity. A Checker cuts one page's text into statements and checks them in text order,
 * carrying the SXY display offset and the statement that opened the current group from one
 * statement to the next. Questions about other pages (whether one is empty, which menu titles it
 * defines) go through an OtherPages that is shared by all pages checked together and caches each
 * answer. Typed UTF-8 text is first converted to GBK, with each character GBK cannot hold
 * reported, and is then checked like a stored page. Each checked text's problems come back stably
 * sorted by line.
 */
#include "check/problems.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "check/arguments.h"
#include "check/signatures.h"
#include "check/statements.h"
#include "check/text_fonts.h"
#include "core/gbk.h"
#include "display/tcmd.h"
#include "editors/gbk_text.h"
#include "editors/page_lines.h"
#include "editors/pages.h"

namespace quelmo::check {
namespace {

// One entry per Rule, giving its json name and severity; InfoOf searches this table, so a Rule
// without an entry takes the first entry's name and severity.
constexpr RuleInfo kRules[] = {
    {Rule::kUnknownCommand, "unknown-command", Severity::kError},
    {Rule::kMissingParameters, "missing-parameters", Severity::kError},
    {Rule::kExtraParameters, "extra-parameters", Severity::kWarning},
    {Rule::kNotANumber, "not-a-number", Severity::kError},
    {Rule::kBadString, "bad-string", Severity::kError},
    {Rule::kOffScreen, "off-screen", Severity::kError},
    {Rule::kColour, "colour", Severity::kError},
    {Rule::kPicture, "picture", Severity::kError},
    {Rule::kFont, "font", Severity::kError},
    {Rule::kPageTooLong, "page-too-long", Severity::kError},
    {Rule::kNotGbk, "not-gbk", Severity::kError},
    {Rule::kOpenGroup, "open-group", Severity::kWarning},
    {Rule::kJumpToEmptyPage, "jump-to-empty-page", Severity::kWarning},
    {Rule::kMenuEmptyPage, "menu-empty-page", Severity::kError},
    {Rule::kUnended, "unended", Severity::kError},
};

// Colours run 0..63; anything above is reported, except TPOW's pen-off value.
constexpr int kMaxColour = 63;
constexpr int kPenOff = 255;           // TPOW's colour that switches the pen off
// Only 0..511 can be looked up in facts_.pictures; a number from 512 up to 1023 is always
// reported.
constexpr int kFlashPictures = 512;    // picture numbers 1..511 are the flash list's
constexpr int kSdPictures = 1024;      // from 1024 on, the SD card's pictures
constexpr int kFirstPageJump = 129;    // key code 129 + n jumps to page n + 1
// For example, with 128 pages the jump codes are 129..256.
constexpr int kLastPageJump = kFirstPageJump + pages::kPageCount - 1;
// Compared with the whole statement text, which the splitter has already stripped of blanks, so
// "SXY( 0, 0)" also matches.
constexpr std::string_view kGroupEnd = "SXY(0,0)";

std::string Num(long long n) { return std::to_string(n); }

// The size a text statement draws at from its name (DS24, PS16, BS12), or nothing.
std::optional<int> SizeInName(std::string_view name) {
    // Needs a prefix and at least one character after it, all digits: "DS24" gives 24, while "DS"
    // and "DSX" give nothing.
    if (name.size() < 3 || (name.substr(0, 2) != "DS" && name.substr(0, 2) != "PS" && name.substr(0, 2) != "BS"))
        return std::nullopt;
    const std::string_view digits = name.substr(2);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return TextToInt(digits);
}

// "U+XXXX" of one UTF-8 character.
std::string CodePoint(std::string_view c) {
    // The lead byte keeps 0x7F >> length bits. For "é" (C3 A9): C3 & 0x1F = 3, then 3 << 6 | 0x29
    // = 0xE9, printed as "U+00E9".
    const auto b0 = static_cast<unsigned char>(c[0]);
    uint32_t cp = c.size() == 1 ? b0 : b0 & (0x7F >> c.size());
    for (size_t i = 1; i < c.size(); ++i) cp = cp << 6 | (static_cast<unsigned char>(c[i]) & 0x3F);
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// What other pages hold that a page's statements refer to, worked out once for all the pages
// checked together: whether a page is empty, and the menu item titles it defines.
class OtherPages {
public:
    // Both caches hold one slot per page and are filled only when asked.
    explicit OtherPages(const Facts& facts)
        : facts_(facts), empty_(facts.pages.size(), -1), titles_(facts.pages.size()) {}
    bool Empty(int n) {
        // A page number outside the pages counts as empty.
        if (n < 0 || static_cast<size_t>(n) >= facts_.pages.size()) return true;
        signed char& known = empty_[static_cast<size_t>(n)];
        // Only statements ended by ';' count, so a page holding just an unended statement is
        // empty.
        if (known < 0) known = SplitStatements(facts_.pages[static_cast<size_t>(n)]).statements.empty() ? 1 : 0;
        return known == 1;
    }
    // The titles of the page's MDF statements, one after the other, as the module reads them.
    const std::string& Titles(int n) {
        // Expects n within the pages; CheckMenu calls this only after its range and emptiness
        // check.
        std::optional<std::string>& t = titles_[static_cast<size_t>(n)];
        if (t) return *t;
        // The slot is filled before parsing, so a page without MDF titles is still parsed only
        // once.
        t.emplace();
        const Signature* mdf = FindSignature("MDF");
        const SplitText items = SplitStatements(facts_.pages[static_cast<size_t>(n)]);
        for (const Statement& item : items.statements) {
            if (Tcmd::StatementName(item.text) != "MDF" || !mdf) continue;
            const ReadArguments a = ReadStatementArguments(item.text, "MDF", *mdf);
            // Titles are joined with no separator, and an MDF whose arguments have faults adds
            // nothing.
            if (a.faults.empty() && a.args.size() >= 3) t->append(a.Text(2));
        }
        return *t;
    }

private:
    const Facts& facts_;
    std::vector<signed char> empty_;  // -1 not known yet
    std::vector<std::optional<std::string>> titles_;
};

class Checker {
public:
    // Only the view matching `lines` is built on the text; the other is built on an empty view and
    // is never asked.
    Checker(const Facts& facts, OtherPages& others, int page, std::string_view text, Lines lines)
        : facts_(facts),
          others_(others),
          page_(page),
          text_(text),
          typed_(lines == Lines::kTyped),
          laid_out_(typed_ ? std::string_view{} : text),
          typed_lines_(typed_ ? text : std::string_view{}) {}

    std::vector<Problem> Run();

private:
    int LineOf(size_t offset) const { return typed_ ? typed_lines_.LineOf(offset) : laid_out_.LineOf(offset); }
    // The severity always comes from the rule's table entry.
    void Report(Rule rule, size_t offset, std::string message) {
        out_.push_back({page_, LineOf(offset), offset, rule, InfoOf(rule).severity, std::move(message)});
    }
    void CheckStatement(const Statement& st);
    bool CheckNumberedName(const Statement& st, std::string_view name);
    void CheckGroup(const Statement& st, std::string_view name);
    void CheckValues(const Statement& st, std::string_view name, const Signature& sig, const ReadArguments& a);
    void CheckCoordinate(const Statement& st, std::string_view name, const Parameter& p, int value);
    void CheckText(const Statement& st, std::string_view name, int size, std::string_view text);
    void CheckMenu(const Statement& st, const ReadArguments& a, const Signature& sig);
    void CheckPageBytes();

    const Facts& facts_;
    OtherPages& others_;
    int page_;
    std::string_view text_;
    bool typed_;
    // Problems are numbered by the lines of the text as shown: one statement a line for a stored
    // page, its own line breaks for text being typed.
    PageLines laid_out_;
    TypedLines typed_lines_;
    // Set by SXY and added to later coordinates; each Checker starts at 0, so an offset never
    // carries over to another page.
    int offset_x_ = 0, offset_y_ = 0;
    // The statement that opened the group still running; empty when no group is open.
    std::optional<Statement> open_group_;
    std::vector<Problem> out_;
};

// The statement checks must run in text order, because the SXY offset and the open group carry
// from each statement to the next.
std::vector<Problem> Checker::Run() {
    const SplitText split = SplitStatements(text_);
    for (const Statement& st : split.statements) CheckStatement(st);
    // A group still open after the last statement is reported at the statement that opened it.
    if (open_group_)
        Report(Rule::kOpenGroup, open_group_->offset,
               std::string(Tcmd::StatementName(open_group_->text)) + ": the group does not end in SXY(0,0)");
    if (!split.unended.text.empty())
        Report(Rule::kUnended, split.unended.offset,
               std::string(Tcmd::StatementName(split.unended.text)) + ": no ';' ends it, so the module never runs it");
    // Page-level problems are added after the statement problems; the sort below puts them in
    // place by line.
    CheckPageBytes();
    // The sort is stable, so problems on the same line keep the order in which they were reported.
    std::stable_sort(out_.begin(), out_.end(), [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return std::move(out_);
}

// An unknown name yields that one problem and nothing else, since there is no signature to read
// its arguments by.
void Checker::CheckStatement(const Statement& st) {
    const std::string_view name = Tcmd::StatementName(st.text);
    const Signature* sig = FindSignature(name);
    if (!sig) return Report(Rule::kUnknownCommand, st.offset, "unknown command " + std::string(name));
    // Qn, Sn and DRn stop here and take no part in groups or argument checks.
    if (CheckNumberedName(st, name)) return;
    // The group state is updated before the arguments are read, so a statement with bad arguments
    // still opens or closes a group.
    CheckGroup(st, name);
    const ReadArguments a = ReadStatementArguments(st.text, name, *sig);
    // For example, with 3 needed and 2 given: "2 of its 3 parameters given". The missing and extra
    // checks exclude each other.
    if (a.args.size() < sig->fewest)
        Report(Rule::kMissingParameters, st.offset,
               std::string(name) + ": " + Num(a.args.size()) + " of its " + Num(sig->fewest) +
                   " parameters given; the others read as 0");
    else if (a.args.size() > sig->most)
        Report(Rule::kExtraParameters, st.offset,
               std::string(name) + ": " + Num(a.args.size()) + " parameters given; the module reads " + Num(sig->most));
    for (const ArgumentFault& f : a.faults)
        Report(f.is_string ? Rule::kBadString : Rule::kNotANumber, st.offset, std::string(name) + ": " + f.message);
    // A misread argument shifts every one after it: their values mean nothing.
    if (a.faults.empty()) CheckValues(st, name, *sig, a);
}

// Qn, Sn and DRn carry their number in the name itself.
bool Checker::CheckNumberedName(const Statement& st, std::string_view name) {
    // The digits are whatever follows the name's letter prefix: "S12" gives "12", "DR7" gives "7".
    if (name != "Qn" && name != "Sn" && name != "DRn") return false;
    const std::string_view digits = std::string_view(st.text).substr(name == "DRn" ? 2 : 1);
    // An empty number, a non-digit or more than 5 digits is reported, for example "S123456".
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        Report(Rule::kNotANumber, st.offset, st.text + ": the module reads only the digits after the name");
    // Returns true for all three names, reported or not, so CheckStatement skips their argument
    // checks.
    return true;
}

// Only statements that OpensGroup accepts can open a group or close it.
void Checker::CheckGroup(const Statement& st, std::string_view name) {
    if (!Tcmd::OpensGroup(name)) return;
    // Only the exact text SXY(0,0) closes a group; any other opening statement starts a new one.
    if (st.text == kGroupEnd) {
        open_group_.reset();
        return;
    }
    // A second opening statement while a group is open reports the first one, then takes its
    // place.
    if (open_group_)
        Report(Rule::kOpenGroup, open_group_->offset,
               std::string(Tcmd::StatementName(open_group_->text)) + ": the group does not end in SXY(0,0) before " +
                   std::string(name) + " opens the next");
    open_group_ = st;
}

void Checker::CheckValues(const Statement& st, std::string_view name, const Signature& sig, const ReadArguments& a) {
    // SXY replaces both offsets rather than adding to them, and its own values are not checked as
    // coordinates.
    if (name == "SXY") {
        // The display offset: read as plain numbers, added to every coordinate after it.
        offset_x_ = a.Int(0);
        offset_y_ = a.Int(1);
        return;
    }
    // DS, PS and BS statements draw at the size in their name; LABL and PLAB take it from
    // parameter m below.
    std::optional<int> size = SizeInName(name);
    std::string_view text;
    // Extra arguments that have no parameter are never checked.
    for (size_t i = 0; i < sig.params.size() && i < a.args.size(); ++i) {
        const Parameter& p = sig.params[i];
        const int v = a.Int(i);
        if (p.kind == "X" || p.kind == "Y") {
            CheckCoordinate(st, name, p, v);
        } else if (p.kind == "c") {
            // For example, 64 is reported, while 255 passes only as TPOW's pen-off value.
            if (v > kMaxColour && !(name == "TPOW" && v == kPenOff))
                Report(Rule::kColour, st.offset, std::string(name) + ": colour " + Num(v) + " is over 63");
        } else if (p.kind == "pic") {
            const bool sd = v >= kSdPictures;  // the SD card's pictures are not part of the project
            const bool none_meant = v == 0 && name == "MDF";  // a menu item without an icon
            // Numbers from 1024 up are always accepted, and 0 is accepted only for MDF; for
            // example, 600 is reported.
            if (!sd && !none_meant && (v >= kFlashPictures || !facts_.pictures.test(static_cast<size_t>(v))))
                Report(Rule::kPicture, st.offset,
                       std::string(name) + ": picture " + Num(v) + " is not in the picture list, which holds " +
                           Num(facts_.picture_count) + (facts_.picture_count == 1 ? " picture" : " pictures"));
        } else if (p.kind == "asc") {
            // For example, key code 130 jumps to page index 1, which the message shows as page 2.
            if (v >= kFirstPageJump && v <= kLastPageJump && others_.Empty(v - kFirstPageJump))
                Report(Rule::kJumpToEmptyPage, st.offset,
                       std::string(name) + ": key code " + Num(v) + " jumps to page " + Num(v - kFirstPageJump + 1) +
                           ", which is empty");
        } else if (p.kind == "str") {
            // If several string parameters are present, the last one is checked.
            text = a.Text(i);
        }
        if (p.name == "m" && (name == "LABL" || name == "PLAB")) size = v;
    }
    // A statement with a size but no string is checked against an empty text, which FontGaps turns
    // into no gaps.
    if (size) CheckText(st, name, *size, text);
    if (name == "MENU") CheckMenu(st, a, sig);
}

// The position checked is the value plus the current offset for its axis.
void Checker::CheckCoordinate(const Statement& st, std::string_view name, const Parameter& p, int value) {
    const bool x = p.kind == "X";
    const int offset = x ? offset_x_ : offset_y_;
    const int at = value + offset;
    const int size = x ? facts_.screen_width : facts_.screen_height;
    // A start point must lie on the screen; an end or a limit may lie on its far edge. A right
    // limit at or left of the offset is no limit at all.
    const bool start = p.name == "x1" || p.name == "y1";
    // A right limit of 0 means no limit, so it is never checked.
    if (!start && x && value == 0) return;
    // With a width of 320 and an offset of 10: x1 = 310 gives 320, which is not below 320, so it
    // is reported; x2 = 310 also gives 320, which passes because an end may lie on the edge.
    if (start ? at < size : at <= size) return;
    std::string where = p.name + " = " + Num(value);
    // The position with the offset is shown only when the offset is positive.
    if (offset > 0) where += " (" + Num(at) + " with the offset)";
    Report(Rule::kOffScreen, st.offset,
           std::string(name) + ": " + where + " is outside the " + Num(facts_.screen_width) + " x " +
               Num(facts_.screen_height) + " screen");
}

void Checker::CheckText(const Statement& st, std::string_view name, int size, std::string_view text) {
    // Each font gap becomes its own problem.
    for (const FontGap& gap : FontGaps(facts_.fonts, size, text))
        Report(Rule::kFont, st.offset, std::string(name) + ": " + DescribeGap(size, gap));
}

// A menu draws its items' titles and icons from the MDF statements of page pg, at size hzm.
void Checker::CheckMenu(const Statement& st, const ReadArguments& a, const Signature& sig) {
    // pg and hzm are found by parameter name, and pg counts pages from 1.
    std::optional<int> pg, hzm;
    for (size_t i = 0; i < sig.params.size() && i < a.args.size(); ++i) {
        if (sig.params[i].name == "pg") pg = a.Int(i);
        if (sig.params[i].name == "hzm") hzm = a.Int(i);
    }
    if (!pg) return;
    // Page 0 or a page past kPageCount is reported as not existing; otherwise an empty page is
    // reported.
    if (*pg < 1 || *pg > pages::kPageCount || others_.Empty(*pg - 1)) {
        Report(Rule::kMenuEmptyPage, st.offset,
               "MENU: its items come from page " + Num(*pg) + (*pg < 1 || *pg > pages::kPageCount ? ", which does not exist" : ", which is empty"));
        return;
    }
    // Without hzm there is no size to check the titles against.
    if (!hzm) return;
    // All the titles on the page are checked together at the menu's size.
    const std::string& titles = others_.Titles(*pg - 1);
    for (const FontGap& gap : FontGaps(facts_.fonts, *hzm, titles))
        Report(Rule::kFont, st.offset, "MENU: item titles of page " + Num(*pg) + ": " + DescribeGap(*hzm, gap));
}

void Checker::CheckPageBytes() {
    // The problem is placed at the first byte past what a slot holds.
    if (text_.size() >= pages::kTextLimit) {
        Report(Rule::kPageTooLong, pages::kTextLimit - 1,
               "the page is " + Num(text_.size()) + " bytes; a page holds at most " + Num(pages::kTextLimit - 1));
    } else if (page_ == 0 && facts_.btl != flash::kDefaultBtl) {
        // Page 1 goes to the module behind the baud rate prefix "U" + BTL + ";", without line breaks.
        const size_t prefix = 2 + Num(facts_.btl).size();
        // Line breaks are not sent, so they are not counted. This check is reached only when the
        // page was not already reported as too long.
        const size_t compiled = prefix + static_cast<size_t>(std::count_if(text_.begin(), text_.end(),
                                                                           [](char c) { return c != '\r' && c != '\n'; }));
        if (compiled >= pages::kTextLimit)
            Report(Rule::kPageTooLong, 0,
                   "with the baud rate prefix U" + Num(facts_.btl) + "; the page is " + Num(compiled) +
                       " bytes; a page holds at most " + Num(pages::kTextLimit - 1));
    }
    // Lines count from 1, so starting at 0 lets the first bad byte always be reported.
    int last_line = 0;
    for (size_t at = FindNotGbk(text_); at != std::string_view::npos; at = FindNotGbk(text_, at + 1)) {
        // After the first report on a line, further bad bytes on that line are skipped.
        if (LineOf(at) == last_line) continue;  // one a line
        last_line = LineOf(at);
        Report(Rule::kNotGbk, at, "bytes that are not GBK text");
    }
}

}  // namespace

// A linear search over kRules; a rule with no entry gets the first entry.
const RuleInfo& InfoOf(Rule rule) {
    for (const RuleInfo& r : kRules)
        if (r.rule == rule) return r;
    return kRules[0];
}

const char* SeverityName(Severity s) { return s == Severity::kError ? "error" : "warning"; }

// A fresh OtherPages for each call, so its caches last only for this one text.
std::vector<Problem> CheckText(const Facts& facts, int page, std::string_view text, Lines lines) {
    OtherPages others(facts);
    return Checker(facts, others, page, text, lines).Run();
}

std::vector<Problem> CheckPage(const Facts& facts, int page) {
    // A page number outside the pages yields no problems.
    if (page < 0 || static_cast<size_t>(page) >= facts.pages.size()) return {};
    return CheckText(facts, page, facts.pages[static_cast<size_t>(page)], Lines::kLaidOut);
}

std::vector<Problem> CheckPages(const Facts& facts) {
    std::vector<Problem> all;
    // Shared by every page's Checker, so each page's emptiness and titles are worked out at most
    // once.
    OtherPages others(facts);
    for (int n = 0; n < static_cast<int>(facts.pages.size()); ++n) {
        std::vector<Problem> page = Checker(facts, others, n, facts.pages[static_cast<size_t>(n)], Lines::kLaidOut).Run();
        // Each page's problems are already sorted by line, and the pages follow one another.
        all.insert(all.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    }
    return all;
}

std::vector<Problem> CheckTypedText(const Facts& facts, int page, std::string_view utf8) {
    bool ok = true;
    const std::string gbk = Utf8ToGbk(utf8, &ok);
    std::vector<Problem> problems;
    // When the whole text converts without loss, the per-character pass is skipped.
    if (!ok) {
        // Convert character by character to find those GBK cannot hold, and where they land.
        const TypedLines lines(gbk);
        std::string done;
        for (size_t i = 0; i < utf8.size();) {
            size_t n = 1;
            while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
            bool one_ok = true;
            const std::string c = Utf8ToGbk(utf8.substr(i, n), &one_ok);
            if (!one_ok)
                problems.push_back({page, lines.LineOf(done.size()), done.size(), Rule::kNotGbk,
                                    InfoOf(Rule::kNotGbk).severity,
                                    "the character " + CodePoint(utf8.substr(i, n)) + " cannot be written in GBK"});
            // Whatever GBK the character converted to is still appended, so later offsets keep
            // pace with the converted text.
            done += c;
            i += n;
        }
    }
    std::vector<Problem> rest = CheckText(facts, page, gbk, Lines::kTyped);
    problems.insert(problems.end(), rest.begin(), rest.end());
    // Because the sort is stable, the GBK problems inserted first stay ahead of the others on the
    // same line.
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return problems;
}

bool HasErrors(const std::vector<Problem>& problems) {
    // Warnings alone, or an empty list, give false.
    return std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return p.severity == Severity::kError; });
}

}  // namespace quelmo::check
