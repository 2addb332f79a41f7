// Code lines to and from the clipboard's plain command text.
#include <gtest/gtest.h>

#include "editors/clipboard.h"

namespace quelmo {
namespace {

using Lines = std::vector<std::string>;

TEST(Clipboard, CopiedLinesPasteBackAsTheSameLines) {
    const Lines page = {"CLS(0)", "[SXY(10,20);DS16(0,0,'a;b',1);SXY(0,0);]", "BOX(0,0,9,9,1);", "PS(1,1,1)"};
    const std::string text = CopyLines(page, {0, 1, 2});
    // One statement or group a line, each ended by one ';'.
    EXPECT_EQ(text, "CLS(0);\r\nSXY(10,20);DS16(0,0,'a;b',1);SXY(0,0);\r\nBOX(0,0,9,9,1);");

    Lines other = {"PL(0,0,5,5,1)", "CIR(9,9,3,1)"};
    const Pasted p = PasteLines(other, 0, text);
    EXPECT_EQ(p.first, 1);
    EXPECT_EQ(p.count, 3);
    EXPECT_EQ(other, (Lines{"PL(0,0,5,5,1)", "CLS(0)", "[SXY(10,20);DS16(0,0,'a;b',1);SXY(0,0);]", "BOX(0,0,9,9,1)",
                            "CIR(9,9,3,1)"}));
}

TEST(Clipboard, TextFromATextEditorKeepsItsGroups) {
    // As typed elsewhere: a group over several lines, blanks, a last statement without ';'.
    const std::string typed = "  SXY(5,5);\n  BOX(0,0,1,1,1);\n  SXY(0,0);\nDS12(0,0,'x y',1)\n";
    Lines lines;
    Pasted p = PasteLines(lines, -1, typed);
    EXPECT_EQ(lines, (Lines{"[SXY(5,5);BOX(0,0,1,1,1);SXY(0,0);]", "DS12(0,0,'x y',1)"}));
    EXPECT_EQ(p.first, 0);
    EXPECT_EQ(p.count, 2);
    // With no current line the paste goes to the end.
    p = PasteLines(lines, -1, "CLS(1);");
    EXPECT_EQ(p.first, 2);
    EXPECT_EQ(lines.back(), "CLS(1)");
    EXPECT_EQ(PasteLines(lines, 0, " \r\n").count, 0);
}

TEST(Clipboard, CutRemovesTheSelectedLines) {
    Lines lines = {"A(0)", "B(1)", "C(2)", "D(3)"};
    RemoveLines(lines, {3, 1, 3, 9});
    EXPECT_EQ(lines, (Lines{"A(0)", "C(2)"}));
}

}  // namespace
}  // namespace quelmo
