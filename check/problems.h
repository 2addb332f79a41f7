#pragma once
// The problem list: what in a project's pages the module will not draw as designed (errors) or
// what is probably not meant (warnings), found without running anything, from the catalogue,
// the picture list, the font settings and files, and the page table.
#include <string>
#include <string_view>
#include <vector>

#include "check/facts.h"

namespace quelmo::check {

enum class Severity { kWarning, kError };

enum class Rule {
    kUnknownCommand,     // a name the module does not know
    kMissingParameters,  // fewer arguments than the command needs (the rest read as 0)
    kExtraParameters,    // more arguments than the module reads
    kNotANumber,         // a number argument the module reads differently (a sign, letters, 6 digits)
    kBadString,          // a string argument the module reads differently (no quotes, too long, ...)
    kOffScreen,          // a coordinate outside the module's screen
    kColour,             // a colour number over 63
    kPicture,            // a picture number the picture list does not hold
    kFont,               // text at a size whose font is missing, unbuilt or lacks its characters
    kPageTooLong,        // a page of 1024 bytes or more (its slot holds 1023 and the end byte)
    kNotGbk,             // text GBK cannot hold
    kOpenGroup,          // a statement group that does not end in SXY(0,0)
    kJumpToEmptyPage,    // a key code jumping to an empty page
    kMenuEmptyPage,      // a MENU reading its items from an empty page
    kUnended,            // a last statement without ';', which the module never runs
};

struct RuleInfo {
    Rule rule;
    const char* name;  // as the json output names it
    Severity severity;
};
const RuleInfo& InfoOf(Rule rule);
const char* SeverityName(Severity severity);  // "error", "warning"

struct Problem {
    int page = 0;       // 0..127 (the user sees page + 1)
    int line = 0;       // from 1
    size_t offset = 0;  // of the statement (or byte) concerned in the checked GBK text
    Rule rule = Rule::kUnknownCommand;
    Severity severity = Severity::kError;
    std::string message;  // GBK: the command's name, then what is wrong
};

// How lines are counted: a stored page as the batch editor lays it out (one statement a line),
// text being typed by its own line breaks (the assist editor's lines joined one a line count
// the same way).
enum class Lines { kLaidOut, kTyped };

// The problems of stored page `page` (0..127), in text order.
std::vector<Problem> CheckPage(const Facts& facts, int page);
// The problems of every stored page, page after page.
std::vector<Problem> CheckPages(const Facts& facts);
// The problems of a text (GBK) that is to be stored as page `page`; the other pages are those of
// the facts.
std::vector<Problem> CheckText(const Facts& facts, int page, std::string_view text, Lines lines);
// The same for text typed in a window (UTF-8): characters GBK cannot hold come first.
std::vector<Problem> CheckTypedText(const Facts& facts, int page, std::string_view utf8);

bool HasErrors(const std::vector<Problem>& problems);

}  // namespace quelmo::check
