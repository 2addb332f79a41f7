// quelmo check and quelmo page find / replace, run as a user runs them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/scratch_dir.h"

namespace quelmo::test {
namespace {

class CheckCli : public ::testing::Test {
protected:
    // Each run gets --workdir on the scratch folder's work subfolder ahead of the caller's
    // arguments, so runs within one test share a project and separate tests do not.
    CliRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--workdir", (dir_ / "work").string()});
        return RunQuelmo(args);
    }
    // The bundled demo project, opened as the start page opens it.
    void OpenDemo() {
        ::unsetenv("QUELMO_SAMPLES");
        ASSERT_EQ(Run({"samples", "open", "demo.gpu"}).exit_code, 0);
    }
    ScratchDir dir_;
};

TEST_F(CheckCli, TheDemoHasNoProblemsAndAddedFaultsAreFound) {
    OpenDemo();
    // A clean check prints nothing and exits 0; any error among the problems makes it exit 1.
    CliRun r = Run({"check"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");

    // Against the demo's own picture list (8 pictures) and its 24-pixel small library.
    ASSERT_EQ(Run({"page", "set", "6", "--text", "PIC(0,0,9);DS24(0,0,'彩龙',1);\nBTN(1,0,0,9,9,1,140);"}).exit_code, 0);
    r = Run({"check"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out,
              "6:1: error: PIC: picture 9 is not in the picture list, which holds 8 pictures\n"
              "6:2: error: DS24: \"龙\" not in the 24-pixel small library\n"
              "6:3: warning: BTN: key code 140 jumps to page 12, which is empty\n");
    // Only the first 160 bytes are compared exactly; the second entry and the closing bracket are
    // found separately.
    r = Run({"check", "--page", "6", "--format", "json"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out.substr(0, 160),
              "[\n {\"page\": 6, \"line\": 1, \"severity\": \"error\", \"rule\": \"picture\", \"message\": \"PIC: picture 9 "
              "is not in the picture list, which holds 8 pictures\"},\n {\"page\": 6, ");
    EXPECT_NE(r.out.find("\"message\": \"DS24: \\\"龙\\\" not in the 24-pixel small library\"}"), std::string::npos);
    EXPECT_EQ(r.out.substr(r.out.size() - 4), "}\n]\n");

    // Warnings alone pass; the screen size decides what is off it.
    ASSERT_EQ(Run({"page", "set", "6", "--text", "BTN(1,0,0,150,9,1,140);"}).exit_code, 0);
    // A warning alone exits 0; x2 = 150 fits the default 320-wide screen.
    r = Run({"check", "--page", "6"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "6:1: warning: BTN: key code 140 jumps to page 12, which is empty\n");
    // At 100 x 100 the same x2 of 150 is off the screen, an error, so the exit code becomes 1.
    r = Run({"check", "--page", "6", "--size", "100x100", "--format", "json"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("x2 = 150 is outside the 100 x 100 screen"), std::string::npos);
    EXPECT_EQ(Run({"check", "--page", "2"}).out, "");
    // A page without problems prints nothing as text and an empty array as JSON.
    EXPECT_EQ(Run({"check", "--page", "3", "--format", "json"}).out, "[]\n");
    // Without --size, the screen the project remembers.
    ASSERT_EQ(Run({"set", "ScreenSize", "120X90"}).exit_code, 0);
    ASSERT_EQ(Run({"set", "MemorySize", "16"}).exit_code, 0);
    r = Run({"check", "--page", "6"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("6:1: error: BTN: x2 = 150 is outside the 120 x 90 screen\n"), std::string::npos) << r.out;
    EXPECT_EQ(Run({"check", "--page", "6", "--size", "320x240"}).exit_code, 0);
}

TEST_F(CheckCli, NeedsAnOpenProject) {
    const CliRun r = Run({"check"});
    EXPECT_EQ(r.exit_code, 1);
    // No open project exits 1, while a bad format or page 129 exits 2.
    EXPECT_NE(r.err.find("no project is open"), std::string::npos);
    EXPECT_EQ(Run({"check", "--format", "xml"}).exit_code, 2);
    EXPECT_EQ(Run({"check", "--page", "129"}).exit_code, 2);
}

TEST_F(CheckCli, FindAndReplaceAcrossThePages) {
    OpenDemo();
    const std::string page7 = "CLS(0);\nDS16(0,0,'ab',1);DS16(0,20,'ab',2);";
    // "DS16(0,0,'ab',1);" is 17 bytes, plus 1005 spaces is 1022; 'abcd' adds 2, giving 1024, over
    // the 1023 a page holds, so page 8 is refused.
    const std::string page8 = "DS16(0,0,'ab',1);" + std::string(1005, ' ');  // 1022 bytes; 1024 after the change
    ASSERT_EQ(Run({"page", "set", "7", "--text", page7}).exit_code, 0);
    ASSERT_EQ(Run({"page", "set", "8", "--text", page8}).exit_code, 0);

    // The quotes make the pattern match only the string 'ab'; each match prints page:line:
    // statement.
    CliRun r = Run({"page", "find", "'ab'"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "7:2: DS16(0,0,'ab',1);\n7:3: DS16(0,20,'ab',2);\n8:1: DS16(0,0,'ab',1);\n");
    r = Run({"page", "find", "菜单"});
    EXPECT_EQ(r.out, "1:14: DS16(188,186,'菜单页',15);\n1:15: DS12(8,222,'触摸热区: 图片页 菜单页',7);\n"
                     "2:4: DS24(8,6,'菜单',0);\n");
    // Finding nothing exits 1.
    EXPECT_EQ(Run({"page", "find", "nowhere"}).exit_code, 1);

    r = Run({"page", "replace", "'ab'", "'abcd'", "--dry-run"});
    EXPECT_EQ(r.exit_code, 1);
    // The dry run still exits 1 because page 8 is refused, and the find that follows shows nothing
    // was written.
    EXPECT_EQ(r.out, "page 7: 2 would be replaced\npages that would change: 1\n");
    EXPECT_EQ(r.err, "quelmo: page 8 not changed (1 found): the page would be 1024 bytes; a page holds at most 1023\n");
    EXPECT_EQ(Run({"page", "find", "abcd"}).exit_code, 1);

    r = Run({"page", "replace", "'ab'", "'abcd'"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "page 7: 2 replaced\npages changed: 1\n");
    // Page 7 is changed while the refused page 8 keeps 'ab'; show prints each statement on its own
    // line.
    EXPECT_EQ(Run({"page", "show", "7"}).out, "CLS(0);\nDS16(0,0,'abcd',1);\nDS16(0,20,'abcd',2);\n");
    EXPECT_EQ(Run({"page", "find", "'ab'"}).out, "8:1: DS16(0,0,'ab',1);\n");

    // A replacement GBK cannot hold changes no page.
    r = Run({"page", "replace", "abcd", "\xF0\x9F\x98\x80"});
    // The whole page is left as it was, not just the matches that cannot be encoded.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "quelmo: page 7 not changed (2 found): the replacement holds characters GBK cannot hold\n");
    EXPECT_EQ(Run({"page", "find", "abcd"}).out, "7:2: DS16(0,0,'abcd',1);\n7:3: DS16(0,20,'abcd',2);\n");
}

}  // namespace
}  // namespace quelmo::test
