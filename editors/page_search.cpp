/*
 * Finds and replaces byte strings across the stored page texts. PageTexts copies the texts out;
 * FindInPages and PlanReplace locate matches with Matches and work only on those copies. A plan
 * reaches the store only through ApplyPlan, which writes each edited page's new text or, when
 * undoing, its old one.
 */
#include "editors/page_search.h"

#include <cstring>

#include "core/hashtable.h"
#include "editors/gbk_text.h"
#include "editors/page_lines.h"
#include "editors/pages.h"

namespace quelmo {
namespace {

// Offsets of the non-overlapping matches, each on a character's first byte.
std::vector<size_t> Matches(std::string_view text, std::string_view needle) {
    std::vector<size_t> out;
    if (needle.empty()) return out;
    const char first = needle.front();
    for (size_t i = 0; i + needle.size() <= text.size();) {
        // The first-byte test is a cheap filter before memcmp. After a match the scan jumps past
        // the whole needle, so in "aaa" the needle "aa" matches only at offset 0.
        if (text[i] == first && std::memcmp(text.data() + i, needle.data(), needle.size()) == 0) {
            out.push_back(i);
            i += needle.size();
            continue;
        }
        // Stepping by character length keeps every candidate offset on a character's first byte.
        i += CharLength(text, i);
    }
    return out;
}

}  // namespace

std::vector<std::string> PageTexts(const THashTable& store) {
    std::vector<std::string> pages(pages::kPageCount);
    for (int n = 0; n < pages::kPageCount; ++n) pages[static_cast<size_t>(n)] = store.GetValue(PageTextKey(n));
    return pages;
}

std::vector<PageMatch> FindInPages(const std::vector<std::string>& pages, std::string_view needle) {
    std::vector<PageMatch> out;
    for (size_t n = 0; n < pages.size(); ++n) {
        const std::vector<size_t> hits = Matches(pages[n], needle);
        if (hits.empty()) continue;
        // Line numbering is built only for pages that have a match.
        const PageLines lines(pages[n]);
        for (size_t at : hits) out.push_back({static_cast<int>(n), lines.LineOf(at), at});
    }
    return out;
}

ReplacePlan PlanReplace(const std::vector<std::string>& pages, std::string_view needle, std::string_view replacement,
                        bool replacement_is_gbk) {
    ReplacePlan plan;
    for (size_t n = 0; n < pages.size(); ++n) {
        const std::string& text = pages[n];
        const std::vector<size_t> hits = Matches(text, needle);
        if (hits.empty()) continue;
        const int page = static_cast<int>(n);
        const int count = static_cast<int>(hits.size());
        if (!replacement_is_gbk) {
            // A replacement GBK cannot hold refuses every page that has a match, with its match
            // count, and adds no edit.
            plan.refused.push_back({page, count, "the replacement holds characters GBK cannot hold"});
            continue;
        }
        std::string after;
        after.reserve(text.size() + hits.size() * replacement.size());
        size_t pos = 0;
        for (size_t at : hits) {
            // Copies the text between matches and puts the replacement in place of each match:
            // "a;a" with needle "a" and replacement "bb" gives "bb;bb".
            after.append(text, pos, at - pos);
            after.append(replacement);
            pos = at + needle.size();
        }
        after.append(text, pos);
        // The new text must stay below kTextLimit, so the longest one accepted is kTextLimit - 1
        // bytes, as the message says.
        if (after.size() >= pages::kTextLimit) {
            plan.refused.push_back({page, count, "the page would be " + std::to_string(after.size()) +
                                                     " bytes; a page holds at most " +
                                                     std::to_string(pages::kTextLimit - 1)});
            continue;
        }
        // A page is refused only when the replacement introduces non-GBK bytes; a page whose old
        // text already held such bytes is not refused for this.
        if (FindNotGbk(after) != std::string_view::npos && FindNotGbk(text) == std::string_view::npos) {
            plan.refused.push_back({page, count, "the page would hold bytes that are not GBK text"});
            continue;
        }
        plan.edits.push_back({page, count, text, std::move(after)});
    }
    return plan;
}

void ApplyPlan(THashTable& store, const ReplacePlan& plan, bool undo) {
    // Only edited pages are written, so refused pages keep their stored text; undo writes back
    // each edit's before text.
    for (const PageEdit& e : plan.edits) store.SetValue(PageTextKey(e.page), undo ? e.before : e.after);
}

}  // namespace quelmo
