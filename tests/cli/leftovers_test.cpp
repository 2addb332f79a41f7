// What interrupted runs leave: a file size limit that once ended runs without a word, and the
// temporary files of killed runs, which piled up and went into the next saved archive.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/picture_files.h"
#include "support/workdir_cli.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

// The temporary files and unpacking folders below `root`.
std::vector<std::string> TemporaryFiles(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& [name, bytes] : Snapshot(root))
        if (name.find(".part") != std::string::npos || name.find(".old") != std::string::npos ||
            name.find(".journal") != std::string::npos || name.find(".unpack-") != std::string::npos)
            found.push_back(name);
    return found;
}

class Leftovers : public WorkdirCli {
protected:
    // A project saved as a.gpu whose workspace holds 300 KB that do not compress.
    void BigProject() {
        ASSERT_EQ(Run("project new p " + Q(file("a.gpu"))).code, 0);
        std::string noise(300000, '\0');
        std::mt19937 rng(7);
        for (auto& c : noise) c = static_cast<char>(rng());
        WriteFile(work() / "temp/pic/noise.bin", noise);
        WriteJpeg(work() / "temp/pic/1.jpg", Solid(200, 100, 10, 20, 30));  // 40,000 bytes of pixels
        ASSERT_EQ(Run("project save").code, 0);
    }
};

// Files may grow to 16 KB only: each run fails with its error as on a full disk, keeps what
// was there, and leaves no temporary file. The signal of the limit once ended them silently.
TEST_F(Leftovers, AFileSizeLimitFailsTheRunWithItsError) {
    BigProject();
    ASSERT_EQ(Run("project saveas " + Q(file("b.gpu"))).code, 0);
    const std::string archive = ReadFile(file("a.gpu"));
    const char* limit = "ulimit -f 32; ";
    const struct {
        std::string args;
        int code;
        std::string written;
    } runs[] = {
        {"project save", 2, file("b.gpu").string()},
        {"pictures make", 1, (work() / "temp/pic.sbin").string()},
        {"project close --save", 2, file("b.gpu").string()},
    };
    for (const auto& r : runs) {
        const Output out = Run(r.args, limit);
        EXPECT_EQ(out.code, r.code) << r.args << ": " << out.err;
        EXPECT_NE(out.err.find("cannot write " + r.written + ": File too large"), std::string::npos) << r.args << ": " << out.err;
        EXPECT_EQ(TemporaryFiles(dir_.path()), std::vector<std::string>{}) << r.args;
    }
    EXPECT_EQ(Info().rfind("open: yes\n", 0), 0u);
    ASSERT_EQ(Run("project close --no-save").code, 0);
    const Output open = Run("project open " + Q(file("a.gpu")), limit);
    EXPECT_EQ(open.code, 2) << open.err;
    EXPECT_NE(open.err.find(": File too large"), std::string::npos) << open.err;
    EXPECT_EQ(TemporaryFiles(dir_.path()), std::vector<std::string>{});
    EXPECT_EQ(Info().rfind("open: no\n", 0), 0u);
    EXPECT_EQ(ReadFile(file("a.gpu")), archive);
}

// Runs killed while writing leave their temporary files (beside the archive too) and unpacking
// folders; the next start of any command clears them.
TEST_F(Leftovers, TheNextStartClearsWhatKilledRunsLeft) {
    BigProject();
    const struct {
        std::string args, renamed;
        bool close_first;
    } runs[] = {
        {"project save", "a.gpu", false},
        {"pictures make", "pic.sbin", false},
        {"set key value", "prj.ini", false},
        {"project open " + Q(file("a.gpu")), "/temp", true},
    };
    for (const auto& r : runs) {
        if (r.close_first) {
            ASSERT_EQ(Run("project close --no-save").code, 0);
        }
        EXPECT_EQ(RunKilledBeforeRename(r.args, r.renamed).code, kKilled) << r.args;
        EXPECT_NE(TemporaryFiles(dir_.path()), std::vector<std::string>{}) << r.args;
        EXPECT_EQ(Run("project info").code, 0);
        EXPECT_EQ(TemporaryFiles(dir_.path()), std::vector<std::string>{}) << r.args;
    }
}

}  // namespace
}  // namespace quelmo::test
