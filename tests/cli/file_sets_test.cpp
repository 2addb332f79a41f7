// Files that belong together (the settings pair, the picture data and its index) replaced by a
// run that is killed between their renames: the next run sees the whole new set, never a new
// file beside an old one.
#include <gtest/gtest.h>

#include <string>

#include "support/picture_files.h"
#include "support/workdir_cli.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

class FileSets : public WorkdirCli {
protected:
    // The files as the run leaves them when nothing stops it, from a copy of the working folder.
    std::map<std::string, std::string> Uninterrupted(const std::string& args, const std::vector<std::string>& files) {
        const fs::path copy = dir_ / "copy";
        fs::remove_all(copy);
        fs::copy(work(), copy, fs::copy_options::recursive);
        EXPECT_EQ(Shell(ShellQuote(QUELMO_CLI_PATH) + " --workdir " + Q(copy) + " " + args + " >/dev/null 2>&1"), 0);
        std::map<std::string, std::string> out;
        for (const auto& f : files) out[f] = ReadFile(copy / f);
        return out;
    }
    std::map<std::string, std::string> Current(const std::vector<std::string>& files) {
        std::map<std::string, std::string> out;
        for (const auto& f : files) out[f] = ReadFile(work() / f);
        return out;
    }
};

TEST_F(FileSets, ARunKilledBetweenTheRenamesOfASetLeavesTheWholeNewSet) {
    ASSERT_EQ(Run("project new p " + Q(file("p.gpu"))).code, 0);
    WriteJpeg(work() / "temp/pic/1.jpg", Solid(8, 6, 255, 0, 0));
    ASSERT_EQ(Run("pictures make").code, 0);
    ASSERT_EQ(Run("set key old").code, 0);
    // The next generation: other pictures, another value.
    fs::remove(work() / "temp/pic/1.jpg");
    WriteJpeg(work() / "temp/pic/1.jpg", Solid(20, 3, 0, 255, 0));
    WriteJpeg(work() / "temp/pic/2.jpg", Solid(5, 5, 0, 0, 255));

    const struct {
        std::string args, renamed;
        std::vector<std::string> files;
    } runs[] = {
        {"pictures make", "temp/pic.", {"temp/pic.sbin", "temp/pic.idx"}},
        {"set key new", "temp/prj.ini.", {"temp/prj.ini.key", "temp/prj.ini.val"}},
    };
    for (const auto& r : runs) {
        const auto before = Current(r.files);
        const auto after = Uninterrupted(r.args, r.files);
        ASSERT_NE(before, after) << r.args;
        for (int nth = 1; nth <= 2; ++nth) {
            ASSERT_EQ(Run("project info").code, 0);
            for (const auto& [name, bytes] : before) WriteFile(work() / name, bytes);
            EXPECT_EQ(RunKilledAfterRename(r.args, r.renamed, nth).code, kKilled) << r.args << " " << nth;
            // Any next run, a reading one too, finds the set whole.
            EXPECT_EQ(Run("get key").code, 0);
            EXPECT_TRUE(Current(r.files) == after) << r.args << ", killed after rename " << nth;
            for (const auto& [name, bytes] : Snapshot(work() / "temp"))
                EXPECT_EQ(name.find(".journal"), std::string::npos) << name;
        }
    }
    EXPECT_EQ(Run("get key").out, "new\n");
}

}  // namespace
}  // namespace quelmo::test
