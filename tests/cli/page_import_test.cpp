// Importing old page files from a folder that holds more than page files: a folder, a named pipe
// and a link to an endless device of a page file's name, and a file far too large for one.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "support/workdir_cli.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

class PageImport : public WorkdirCli {};

// Once a folder wiped its page and was reported imported, a pipe hung the import for ever and
// /dev/zero read until memory ran out.
TEST_F(PageImport, OnlyRegularPageFilesAreReadAndTheOthersAreNamed) {
    ASSERT_EQ(Run("project new p " + Q(file("p.gpu"))).code, 0);
    for (int n : {3, 4, 5, 6}) ASSERT_EQ(Run("page set " + std::to_string(n) + " --text 'CLS(" + std::to_string(n) + ");'").code, 0);
    const fs::path scr = dir_ / "scr";
    WriteFile(scr / "Page1.str", "x\r\none\r\nCLS(1);\r\n");
    ASSERT_EQ(::mkfifo((scr / "Page3.str").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", scr / "Page4.str");
    fs::create_directories(scr / "Page5.str");
    WriteFile(scr / "Page6.str", "x\r\nbig\r\n" + std::string(10 << 20, 'a') + "\r\n");

    const Output r = Run("page import " + Q(scr / "Page1.str"), "timeout 30 ");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "imported pages: 1\n");
    for (int n : {3, 4, 5, 6}) {
        const std::string line = "quelmo: page " + std::to_string(n) + " not imported: Page" + std::to_string(n) + ".str: ";
        EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
        EXPECT_EQ(Run("page show " + std::to_string(n)).out, "CLS(" + std::to_string(n) + ");\n") << n;
    }
    EXPECT_NE(r.err.find("Page5.str: not a regular file"), std::string::npos) << r.err;
    EXPECT_EQ(Run("page show 1").out, "CLS(1);\n");
}

}  // namespace
}  // namespace quelmo::test
