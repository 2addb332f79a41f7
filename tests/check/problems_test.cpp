// The problem list: one case per rule, each with a page that shows it and one that does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "check/problems.h"
#include "check/text_fonts.h"
#include "core/gbk.h"

namespace quelmo::check {
namespace {

// A project of 320 x 240 with pictures 1..3; page 2 holds a statement, page 3 is empty. At 24
// pixels the small library lists 汉字文 but was built before 文 was added, with every ASC
// character; 32 pixels are not set up; 48 pixels take a GB2312 full font that was never built.
Facts Project() {
    Facts f;
    f.pages.assign(128, "");
    f.pages[1] = "CLS(0);";
    f.pages[2] = " \r\n";
    for (int n : {1, 2, 3}) f.pictures.set(static_cast<size_t>(n));
    f.picture_count = 3;
    const int sizes[4] = {24, 32, 48, 64};
    for (size_t i = 0; i < 4; ++i) f.fonts.sizes[i].size = sizes[i];
    SizeFonts& s24 = f.fonts.sizes[0];
    s24.hz_set_up = s24.asc_set_up = true;
    s24.hz_chars = Utf8ToGbk("汉字\r\n文");
    s24.indexed_pairs.set(0xBABA);  // 汉
    s24.indexed_pairs.set(0xD7D6);  // 字
    for (int c = 0x20; c <= 0x7E; ++c) s24.indexed_codes.set(static_cast<size_t>(c));
    SizeFonts& s48 = f.fonts.sizes[2];
    s48.hz_set_up = true;
    s48.hz_set = 1;
    return f;
}

// Checks UTF-8 text as GBK; bytes that are no UTF-8 go as they are.
std::vector<Problem> Check(const Facts& f, std::string_view text, int page = 10) {
    bool utf8 = true;
    const std::string gbk = Utf8ToGbk(text, &utf8);
    return CheckText(f, page, utf8 ? gbk : std::string(text), Lines::kLaidOut);
}

TEST(Problems, EachRuleWithALineThatShowsItAndOneThatDoesNot) {
    const std::string long_string(103, 'x');
    const struct {
        Rule rule;
        std::string shows, clean;
    } cases[] = {
        {Rule::kUnknownCommand, "cls(0);", "CLS(0);W8UE(1);PS(0,0,1);SXY(0,0);"},
        // A text's right-edge limit and a button's key code may be left out, as the catalogue's
        // own default statements leave them out.
        {Rule::kMissingParameters, "BOX(0,0,10,10);", "DS16(0,0,'a',1);BTN(1,10,10,110,110,3);RQX;"},
        // BPIC reads a fifth argument the catalogue does not list.
        {Rule::kExtraParameters, "CLS(0,1);", "BPIC(1,0,0,1,1);"},
        {Rule::kNotANumber, "PL(0,0,123456,10,1);", "BOX(0,,10,10,1);Q128;"},
        {Rule::kNotANumber, "BOX(-5,0,10,10,1);", "PL(0,0,00300,10,1);"},
        {Rule::kNotANumber, "Q12a;", "S0;DR2;"},
        {Rule::kBadString, "DS16(0,0,abc,1);", "DS16(0,0,'a\\'b;c',1);"},
        {Rule::kBadString, "DS16(0,0,'" + long_string + "',1);", "DS16(0,0,'" + long_string.substr(1) + "',1);"},
        // 乗 is 81 5C in GBK: its second byte is the escape byte unless doubled.
        {Rule::kBadString, "MDF(1,1,'乗a');", "MDF(1,1,'乗\\a');"},
        {Rule::kOffScreen, "BOX(0,0,321,10,1);", "BOX(0,0,320,240,1);DS16(319,0,'a',1);"},
        {Rule::kOffScreen, "PS(0,240,1);", "PS(319,239,1);"},
        {Rule::kOffScreen, "SXY(300,0);PS(30,0,1);SXY(0,0);", "SXY(300,0);PS(19,0,1);SXY(0,0);PS(30,0,1);"},
        {Rule::kColour, "CLS(64);", "CLS(63);TPOW(255);"},
        {Rule::kPicture, "PIC(0,0,4);", "PIC(0,0,3);ICON(0,0,1,2,2,0);"},
        // Picture 0 is never made; SD card pictures (1024 on) and a menu item without an icon are no fault.
        {Rule::kPicture, "BPIC(1,0,0,0);", "PIC(0,0,1024);MDF(1,0,'a');"},
        {Rule::kFont, "DS24(0,0,'汉字文',1);", "DS24(0,0,'汉字 A',1);DS16(0,0,'国',1);"},
        {Rule::kFont, "LABL(32,0,0,100,'A',1,1);", "LABL(24,0,0,100,'A',1,1);"},
        {Rule::kPageTooLong, "CLS(0);" + std::string(1017, ' '), "CLS(0);" + std::string(1016, ' ')},
        {Rule::kNotGbk, "DS16(0,0,'\x80',1);", "DS16(0,0,'\xB9\xFA',1);"},
        {Rule::kOpenGroup, "SXY(10,10);BOX(0,0,5,5,1);", "SXY(10,10);BOX(0,0,5,5,1);SXY(0,0);"},
        {Rule::kOpenGroup, "SXY(10,10);PS(0,0,1);SXY(20,20);PS(0,0,1);SXY(0,0);", "SXY(0,0);CLS(0);"},
        // Key code 129 + n jumps to page n + 1: 130 to page 2, 131 to the empty page 3.
        {Rule::kJumpToEmptyPage, "BTN(1,0,0,10,10,1,131);", "BTN(1,0,0,10,10,1,130);BTN(2,0,0,9,9,1,65);"},
        {Rule::kMenuEmptyPage, "MENU(0,0,100,20,16,0,20,16,0,2,3,1);", "MENU(0,0,100,20,16,0,20,16,0,2,2,1);"},
        {Rule::kMenuEmptyPage, "MENU(0,0,100,20,16,0,20,16,0,2,0,1);", "MSHW;"},
        {Rule::kUnended, "CLS(0);CLS(1)", "CLS(0);CLS(1); \r\n"},
    };
    const Facts f = Project();
    for (const auto& c : cases) {
        const auto shown = Check(f, c.shows);
        ASSERT_EQ(shown.size(), 1u) << c.shows;
        EXPECT_EQ(shown[0].rule, c.rule) << c.shows << ": " << GbkToUtf8(shown[0].message);
        EXPECT_EQ(shown[0].severity, InfoOf(c.rule).severity);
        const auto clean = Check(f, c.clean);
        EXPECT_TRUE(clean.empty()) << c.clean << ": " << (clean.empty() ? "" : GbkToUtf8(clean[0].message));
    }
}

TEST(Problems, SeveritiesSayWhetherTheModuleDrawsItAsDesigned) {
    for (Rule r : {Rule::kExtraParameters, Rule::kOpenGroup, Rule::kJumpToEmptyPage})
        EXPECT_EQ(InfoOf(r).severity, Severity::kWarning) << InfoOf(r).name;
    EXPECT_FALSE(HasErrors(Check(Project(), "CLS(0,1);")));
    EXPECT_TRUE(HasErrors(Check(Project(), "CLS(0,1);CLS(64);")));
}

TEST(Problems, LinesAsThePageIsLaidOutOrAsTyped) {
    const Facts f = Project();
    const std::string text = Utf8ToGbk("CLS(0); PIC(0,0,9);\r\n\r\nBOX(0,0,9,9,1); CLS(64);");
    auto p = CheckText(f, 10, text, Lines::kLaidOut);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ((std::array{p[0].line, p[1].line}), (std::array{2, 4}));
    EXPECT_EQ(p[0].page, 10);
    EXPECT_EQ(p[1].offset, text.find("CLS(64)"));
    p = CheckText(f, 10, text, Lines::kTyped);
    EXPECT_EQ((std::array{p[0].line, p[1].line}), (std::array{1, 3}));
    // The stored pages themselves, page by page.
    Facts g = f;
    g.pages[6] = "PIC(0,0,5);";
    g.pages[100] = "CLS(0);\r\nCLS(99);";
    p = CheckPages(g);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ((std::array{p[0].page, p[0].line, p[1].page, p[1].line}), (std::array{6, 1, 100, 2}));
    EXPECT_EQ(CheckPage(g, 100).size(), 1u);
}

TEST(Problems, MessagesNameTheStatementAndWhatIsWrong) {
    const Facts f = Project();
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"PIC(0,0,9);", "PIC: picture 9 is not in the picture list, which holds 3 pictures"},
        {"BOX(0,0,10,10);", "BOX: 4 of its 5 parameters given; the others read as 0"},
        {"SXY(300,0);PS(30,0,1);SXY(0,0);", "PS: x1 = 30 (330 with the offset) is outside the 320 x 240 screen"},
        {"BTN(1,0,0,10,10,1,131);", "BTN: key code 131 jumps to page 3, which is empty"},
        {"DS24(0,0,'国文',1);", "DS24: \"国\" not in the 24-pixel small library"},
        {"DS32(0,0,'汉',1);", "DS32: no 32-pixel Chinese font is set up for \"汉\""},
        {"DS12(0,0,'丄',1);", "DS12: \"丄\" not in GB2312, all the built-in 12-pixel font holds"},
    };
    for (const auto& c : cases) {
        const auto p = Check(f, c.text);
        ASSERT_FALSE(p.empty()) << c.text;
        EXPECT_EQ(GbkToUtf8(p[0].message), c.message);
    }
}

TEST(Problems, MenuItemTitlesNeedTheMenusFont) {
    Facts f = Project();
    f.pages[4] = Utf8ToGbk("MDF(1,1,'汉字');MDF(2,2,'国');");
    const auto p = Check(f, "MENU(0,0,100,30,24,0,30,24,0,2,5,1);");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(GbkToUtf8(p[0].message), "MENU: item titles of page 5: \"国\" not in the 24-pixel small library");
    EXPECT_TRUE(Check(f, "MENU(0,0,100,30,16,0,30,16,0,2,5,1);").empty());
}

TEST(Problems, PageOneCarriesTheBaudRatePrefix) {
    Facts f = Project();
    f.btl = 3;  // page 1 goes out as "U3;" + its text without line breaks
    const std::string text = "CLS(0);" + std::string(1014, ' ');  // 1021 bytes
    auto p = CheckText(f, 0, text, Lines::kLaidOut);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].rule, Rule::kPageTooLong);
    EXPECT_TRUE(CheckText(f, 1, text, Lines::kLaidOut).empty());
    f.btl = 6;
    EXPECT_TRUE(CheckText(f, 0, text, Lines::kLaidOut).empty());
}

TEST(Problems, TypedTextWithCharactersGbkCannotHold) {
    const auto p = CheckTypedText(Project(), 10, "CLS(0);\nDS16(0,0,'a\xF0\x9F\x98\x80',1);");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].rule, Rule::kNotGbk);
    EXPECT_EQ(p[0].line, 2);
    EXPECT_EQ(GbkToUtf8(p[0].message), "the character U+1F600 cannot be written in GBK");
}

TEST(FontGaps, WhatEachSizeLacks) {
    Facts f = Project();
    const struct {
        int size;
        const char* text;
        std::vector<Gap> gaps;
    } cases[] = {
        {24, "汉A 字", {}},
        {24, "国文汉", {Gap::kNotInLibrary, Gap::kNotBuilt}},
        {32, "汉A", {Gap::kHzNotSetUp, Gap::kAscNotSetUp}},
        {48, "汉", {Gap::kFullFontNotBuilt}},
        {20, "A", {Gap::kNoSuchSize}},
        {16, "国丄A", {Gap::kNotInGb2312}},
        {12, "国丄A", {Gap::kNotInGb2312}},
    };
    for (const auto& c : cases) {
        std::vector<Gap> gaps;
        for (const FontGap& g : FontGaps(f.fonts, c.size, Utf8ToGbk(c.text))) gaps.push_back(g.gap);
        EXPECT_EQ(gaps, c.gaps) << c.size << " " << c.text;
    }
    // With the 16-pixel GBK full font on, every GBK character has a glyph once it is built.
    f.fonts.gbk16 = true;
    EXPECT_EQ(FontGaps(f.fonts, 16, Utf8ToGbk("丄")).front().gap, Gap::kFullFontNotBuilt);
    f.fonts.gbk16_built = true;
    EXPECT_TRUE(FontGaps(f.fonts, 16, Utf8ToGbk("丄")).empty());
    // A GB2312 full font, once built, holds GB2312 only.
    f.fonts.sizes[2].full_font_built = true;
    EXPECT_EQ(FontGaps(f.fonts, 48, Utf8ToGbk("国丄")).front().chars, Utf8ToGbk("丄"));
}

}  // namespace
}  // namespace quelmo::check

namespace quelmo::check {
namespace {

TEST(Problems, AnyBytesAreCheckedWithoutHarm) {
    // Pages of random bytes weighted towards the syntax's own: every problem stays inside its page.
    const std::string alphabet = "();,'\\ \r\nSXY0123456789DSBOXPICMENUBTN\x80\xB9\xFA\x81\x5C\xFF";
    std::mt19937 random(24);
    Facts f = Project();
    for (auto& page : f.pages) {
        page.resize(random() % 1100);
        for (char& c : page) c = alphabet[random() % alphabet.size()];
    }
    for (const Problem& p : CheckPages(f)) {
        const std::string& text = f.pages[static_cast<size_t>(p.page)];
        EXPECT_LE(p.offset, text.size());
        EXPECT_GE(p.line, 1);
        EXPECT_LE(p.line, 1 + static_cast<int>(std::count(text.begin(), text.end(), ';')));
    }
}

}  // namespace
}  // namespace quelmo::check
