// The problem list of a design in the assist design editor: each problem on its code line.
#include <gtest/gtest.h>

#include <array>

#include "check/design_check.h"
#include "core/gbk.h"

namespace quelmo::check {
namespace {

// A character GBK cannot hold, as typed (UTF-8).
constexpr const char* kEmojiText = "DS16(0,0,'\xF0\x9F\x98\x80',1);";

Facts Empty() {
    Facts f;
    f.pages.assign(128, "");
    const int sizes[4] = {24, 32, 48, 64};
    for (size_t i = 0; i < 4; ++i) f.fonts.sizes[i].size = sizes[i];
    return f;
}

std::vector<std::pair<int, Rule>> Found(const std::vector<Problem>& problems) {
    std::vector<std::pair<int, Rule>> out;
    for (const Problem& p : problems) out.emplace_back(p.line, p.rule);
    return out;
}

TEST(CheckDesign, EachProblemOnItsCodeLine) {
    DesignState design;
    design.lines = {"CLS(0)", "[SXY(300,0);PS(30,0,1);SXY(0,0);]", "BOX(0,0,10,10,64)", "DS24(0,0,'a',1)"};
    const auto found = Found(CheckDesign(Empty(), -1, design));
    EXPECT_EQ(found, (std::vector<std::pair<int, Rule>>{{2, Rule::kOffScreen}, {3, Rule::kColour}, {4, Rule::kFont}}));
}

TEST(CheckDesign, AGroupDesignReadsItsLinesUnderItsHead) {
    DesignState design;
    design.group_open = true;
    design.group = {"CLS(0);", "SXY(300,0);", "PS(1,1,1);"};
    design.lines = {"PS(10,0,1)", "PS(30,0,1)", "BOX(0,0,9,9,99)"};
    const auto found = Found(CheckDesign(Empty(), 3, design));
    EXPECT_EQ(found, (std::vector<std::pair<int, Rule>>{{2, Rule::kOffScreen}, {3, Rule::kColour}}));
    // The group is closed after its lines, so it is no open group; a bad head has no code line.
    design.group.head = "SXY(10,0,5);";
    design.lines.clear();
    const auto head = CheckDesign(Empty(), 3, design);
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].line, 0);
    EXPECT_EQ(head[0].rule, Rule::kExtraParameters);
    EXPECT_EQ(head[0].page, 3);
}

TEST(CheckEditArea, TheTypedPageFirstThenTheOthersReadingIt) {
    Facts f = Empty();
    f.pages[1] = "CLS(99);";
    f.pages[3] = "CLS(0);\r\nBTN(1,0,0,10,10,1,133);";  // 133 jumps to page 5
    f.pages[4] = "CLS(77);";                          // as stored; the edit area replaces it
    const auto found = CheckEditArea(f, 4, "CLS(0);\r\nBOX(0,0,10,10,64);");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ((std::array{found[0].page, found[0].line}), (std::array{4, 2}));
    EXPECT_EQ(found[0].rule, Rule::kColour);
    EXPECT_EQ((std::array{found[1].page, found[1].line}), (std::array{1, 1}));
    // An empty edit area for page 5: page 4's key now jumps to an empty page.
    const auto empty = CheckEditArea(f, 4, "");
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ((std::array{empty[1].page, empty[1].line}), (std::array{3, 2}));
    EXPECT_EQ(empty[1].rule, Rule::kJumpToEmptyPage);
    // No page chosen: the area is no page, and every stored page is checked as stored.
    const auto none = CheckEditArea(f, -1, kEmojiText);
    ASSERT_EQ(none.size(), 3u);
    EXPECT_EQ(none[0].page, -1);
    EXPECT_EQ(none[0].rule, Rule::kNotGbk);
}

}  // namespace
}  // namespace quelmo::check
