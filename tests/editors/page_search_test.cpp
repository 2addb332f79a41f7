// Find and replace across the stored pages.
#include <gtest/gtest.h>

#include "core/gbk.h"
#include "core/hashtable.h"
#include "editors/page_lines.h"
#include "editors/page_search.h"

namespace quelmo {
namespace {

std::vector<std::string> Pages(std::initializer_list<std::pair<int, const char*>> texts) {
    std::vector<std::string> pages(128);
    for (const auto& [n, utf8] : texts) pages[static_cast<size_t>(n)] = Utf8ToGbk(utf8);
    return pages;
}

TEST(PageLines, LinesAsTheBatchEditorLaysThePageOut) {
    // Laid out: "CLS(0);" / "DS16(0,0,'a;b\'c;',1);" / "BOX(0,0,9,9,1);" / "PS".
    const std::string text = "CLS(0);\r\nDS16(0,0,'a;b\\'c;',1); BOX(0,0,9,9,1);PS";
    const PageLines lines(text);
    EXPECT_EQ(lines.LineOf(0), 1);
    EXPECT_EQ(lines.LineOf(6), 1);  // the ';' ends its own line
    EXPECT_EQ(lines.LineOf(text.find("DS16")), 2);
    EXPECT_EQ(lines.LineOf(text.find("c;")), 2);
    EXPECT_EQ(lines.LineOf(text.find("BOX")), 3);
    EXPECT_EQ(lines.LineOf(text.find("PS")), 4);
}

TEST(PageLines, TypedTextIsNumberedByItsOwnLineBreaks) {
    // CR LF, a lone CR and a lone LF each end a line; the break itself is on the line it ends.
    const std::string text = "a\rb\r\nc\nd\r";
    const TypedLines lines(text);
    const std::pair<size_t, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}, {9, 5}, {99, 5}};
    for (const auto& [offset, line] : cases) EXPECT_EQ(lines.LineOf(offset), line) << "offset " << offset;
    EXPECT_EQ(TypedLines("").LineOf(0), 1);
}

TEST(FindInPages, MatchesWholeCharactersWithTheirLines) {
    const auto pages = Pages({{0, "CLS(0);\r\nDS16(0,0,'丄A薄A',1);\r\nDS16(0,20,'A',2);"}, {5, "BOX(0,0,9,9,1);"}, {127, "A"}});
    // The second byte of 丄 is an 'A' (81 41): it is no match.
    const auto found = FindInPages(pages, "A");
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ((std::array{found[0].page, found[0].line}), (std::array{0, 2}));
    EXPECT_EQ(found[0].offset, pages[0].find("A\xB1"));
    EXPECT_EQ((std::array{found[1].page, found[1].line}), (std::array{0, 2}));
    EXPECT_EQ((std::array{found[2].page, found[2].line}), (std::array{0, 3}));
    EXPECT_EQ((std::array{found[3].page, found[3].line}), (std::array{127, 1}));
    EXPECT_EQ(FindInPages(pages, Utf8ToGbk("薄")).size(), 1u);
    EXPECT_TRUE(FindInPages(pages, "").empty());
    EXPECT_TRUE(FindInPages(pages, "BOXF").empty());
}

TEST(PlanReplace, RefusesOnlyThePagesThatWouldNotFit) {
    // Page 2 grows to exactly 1023 bytes and fits; page 3 would reach 1024 and stays.
    auto pages = Pages({{0, "DS16(0,0,'ab',1);DS16(0,20,'ab',1);"}, {4, "CLS(0);"}});
    pages[2] = std::string(1020, 'x') + "ab";    // 1022 bytes, 1023 after the change
    pages[3] = std::string(1019, 'x') + "abab";  // 1023 bytes, 1025 after
    const ReplacePlan plan = PlanReplace(pages, "ab", "abc");
    ASSERT_EQ(plan.edits.size(), 2u);
    EXPECT_EQ(plan.edits[0].page, 0);
    EXPECT_EQ(plan.edits[0].replaced, 2);
    EXPECT_EQ(plan.edits[0].after, "DS16(0,0,'abc',1);DS16(0,20,'abc',1);");
    EXPECT_EQ(plan.edits[1].page, 2);
    EXPECT_EQ(plan.edits[1].after.size(), 1023u);
    ASSERT_EQ(plan.refused.size(), 1u);
    EXPECT_EQ(plan.refused[0].page, 3);
    EXPECT_EQ(plan.refused[0].matches, 2);
    EXPECT_NE(plan.refused[0].reason.find("1025 bytes"), std::string::npos);

    // Applied as one, and undone as one.
    THashTable store;
    for (int n = 0; n < 128; ++n) store.SetValue("pgcn" + std::to_string(n), pages[static_cast<size_t>(n)]);
    ApplyPlan(store, plan);
    EXPECT_EQ(store.GetValue("pgcn0"), plan.edits[0].after);
    EXPECT_EQ(store.GetValue("pgcn3"), pages[3]);
    ApplyPlan(store, plan, true);
    EXPECT_EQ(PageTexts(store), pages);
}

TEST(PlanReplace, TextGbkCannotHoldIsRefusedPageByPage) {
    const auto pages = Pages({{0, "DS16(0,0,'ab',1);"}, {1, "CLS(0);"}, {2, "DS12(0,0,'ab',1);"}});
    // The replacement's conversion put '?' where a character had no GBK code.
    ReplacePlan plan = PlanReplace(pages, "ab", "?", false);
    EXPECT_TRUE(plan.edits.empty());
    ASSERT_EQ(plan.refused.size(), 2u);
    EXPECT_EQ(plan.refused[1].page, 2);
    // A replacement that would leave half a character behind.
    plan = PlanReplace(pages, "b", "\xB1");
    EXPECT_TRUE(plan.edits.empty());
    EXPECT_EQ(plan.refused.size(), 2u);
}

}  // namespace
}  // namespace quelmo
