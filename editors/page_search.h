#pragma once
// Find and replace across the project's 128 stored pages. Matching is byte for byte on the GBK
// text and starts only on a character's first byte, so "A" never matches the second byte of a
// Chinese character. A replacement is planned first and applied as a whole; the plan keeps the
// old and new text of every page it changes, which is what undoing it needs.
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

class THashTable;

// The 128 page texts (page N at index N, keys pgcnN), as stored.
std::vector<std::string> PageTexts(const THashTable& store);

struct PageMatch {
    int page = 0;       // 0..127 (the user sees page + 1)
    int line = 0;       // the line of the page laid out one statement a line, from 1
    size_t offset = 0;  // of the match in the stored text
};

// Every match of `needle` (GBK), page by page, in text order; matches do not overlap. An empty
// needle matches nothing.
std::vector<PageMatch> FindInPages(const std::vector<std::string>& pages, std::string_view needle);

struct PageEdit {
    int page = 0;
    int replaced = 0;  // matches replaced
    std::string before, after;
};

struct PageRefusal {
    int page = 0;
    int matches = 0;
    std::string reason;  // UTF-8
};

struct ReplacePlan {
    std::vector<PageEdit> edits;
    std::vector<PageRefusal> refused;
};

// Replaces every match on every page. A page whose new text would be 1024 bytes or more, or
// would hold text GBK cannot hold, is refused and named; the others still change.
// `replacement_is_gbk` false says the replacement came from text with characters GBK cannot
// hold (the conversion put '?' in their place): every page it would go into is refused.
ReplacePlan PlanReplace(const std::vector<std::string>& pages, std::string_view needle, std::string_view replacement,
                        bool replacement_is_gbk = true);

// Stores the new texts of the plan's pages, or with `undo` their old ones.
void ApplyPlan(THashTable& store, const ReplacePlan& plan, bool undo = false);

}  // namespace quelmo
