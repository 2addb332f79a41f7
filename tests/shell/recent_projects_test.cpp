// The recent projects list: order, repeats, the length limit, and files that are gone.
#include "shell/recent_projects.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace quelmo::test {
namespace {

namespace fs = std::filesystem;
using shell::RecentProjects;

std::vector<std::string> Names(const RecentProjects& r) {
    std::vector<std::string> out;
    for (const fs::path& p : r.Files()) out.push_back(p.filename().string());
    return out;
}

TEST(RecentProjects, NewestFirstEachFileOnceAtMostEight) {
    ScratchDir dir;
    RecentProjects r;
    for (int i = 1; i <= 10; ++i) r.Add(dir / (std::to_string(i) + ".gpu"));
    EXPECT_EQ(Names(r), (std::vector<std::string>{"10.gpu", "9.gpu", "8.gpu", "7.gpu", "6.gpu", "5.gpu", "4.gpu", "3.gpu"}));

    // Opened again, under another spelling of the same path: it moves up, it is not listed twice.
    r.Add(dir / "sub" / ".." / "5.gpu");
    EXPECT_EQ(Names(r), (std::vector<std::string>{"5.gpu", "10.gpu", "9.gpu", "8.gpu", "7.gpu", "6.gpu", "4.gpu", "3.gpu"}));
    EXPECT_EQ(r.Files().front(), dir / "5.gpu");
    r.Remove(dir / "10.gpu");
    EXPECT_EQ(r.Files().size(), 7u);
}

TEST(RecentProjects, AStoredListIsTakenCleaned) {
    ScratchDir dir;
    std::vector<fs::path> stored = {"", dir / "a.gpu", dir / "b.gpu", dir / "." / "a.gpu"};
    for (int i = 0; i < 10; ++i) stored.push_back(dir / ("n" + std::to_string(i) + ".gpu"));
    const RecentProjects r(stored);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"a.gpu", "b.gpu", "n0.gpu", "n1.gpu", "n2.gpu", "n3.gpu", "n4.gpu",
                                                   "n5.gpu"}));
}

TEST(RecentProjects, FilesThatAreGoneAreDroppedAndNamed) {
    ScratchDir dir;
    std::ofstream(dir / "kept.gpu") << "x";
    fs::create_directories(dir / "folder.gpu");  // a folder of that name is no project file
    RecentProjects r({dir / "gone.gpu", dir / "kept.gpu", dir / "folder.gpu"});
    EXPECT_EQ(r.DropMissing(), (std::vector<fs::path>{dir / "gone.gpu", dir / "folder.gpu"}));
    EXPECT_EQ(Names(r), std::vector<std::string>{"kept.gpu"});
    EXPECT_TRUE(r.DropMissing().empty());
}

}  // namespace
}  // namespace quelmo::test
