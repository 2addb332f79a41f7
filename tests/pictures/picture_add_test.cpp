// Adding picture files to a picture folder: the numbers they get, what is left out, what would
// be replaced, and the copies.
#include "pictures/picture_add.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace quelmo::test {
namespace {

namespace fs = std::filesystem;
using pictures::AddPlan;
using pictures::PlanAddPictures;

// A plan as text: "source>target" for each copy, "!" after a replacing one.
std::vector<std::string> Copies(const AddPlan& plan) {
    std::vector<std::string> out;
    // Only the source's file name is shown, not its folder, so the cases can be written as short
    // strings.
    for (const auto& c : plan.copies) out.push_back(c.source.filename().string() + ">" + c.target + (c.replaces ? "!" : ""));
    return out;
}

TEST(AddPictures, NumbersAndWhatIsLeftOut) {
    struct Case {
        const char* what;
        std::vector<std::string> existing;
        std::vector<std::string> chosen;
        PicLayout layout;
        std::vector<std::string> copies;
        size_t notes;
    };
    // Rules these cases pin down: a chosen file named by its number claims that number before the
    // unnumbered ones. Numbers with a leading zero, numbers over 512, and other extensions don't
    // count as taken. 512 is the last number, and each file left out adds one note. The SD card
    // layout takes only JPEGs.
    const std::vector<Case> cases = {
        {"an empty folder starts at 1", {}, {"a.jpg", "b.GIF", "c.JPEG"}, PicLayout::kFlash,
         {"a.jpg>1.jpg", "b.GIF>2.gif", "c.JPEG>3.jpg"}, 0},
        {"after the highest number, gaps stay", {"1.jpg", "5.gif", "logo.jpg", "notes.txt"}, {"a.jpg"}, PicLayout::kFlash,
         {"a.jpg>6.jpg"}, 0},
        {"numbers of other files and of halfway sorts do not count", {"7.txt", "_@9.jpg", "012.jpg", "600.jpg"},
         {"a.jpg"}, PicLayout::kFlash, {"a.jpg>1.jpg"}, 0},
        {"a numbered file keeps its number, replacing", {"1.jpg", "2.jpg"}, {"2.jpg", "x.jpg"}, PicLayout::kFlash,
         {"2.jpg>2.jpg!", "x.jpg>3.jpg"}, 0},
        {"a number beside the other kind replaces nothing", {"2.jpg"}, {"2.gif"}, PicLayout::kFlash, {"2.gif>2.gif"}, 0},
        {"a numbered file is counted before the others", {}, {"x.jpg", "4.jpg"}, PicLayout::kFlash,
         {"x.jpg>5.jpg", "4.jpg>4.jpg"}, 0},
        {"the same number twice: the second gets the next", {}, {"3.jpg", "3.jpeg"}, PicLayout::kFlash,
         {"3.jpg>3.jpg", "3.jpeg>4.jpg"}, 0},
        {"other files are left out", {}, {"a.png", "b", "c.jpg"}, PicLayout::kFlash, {"c.jpg>1.jpg"}, 2},
        {"the SD card's list takes no GIF", {}, {"a.gif", "b.jpg"}, PicLayout::kSd, {"b.jpg>1.jpg"}, 1},
        {"no number past the last", {"511.jpg"}, {"a.jpg", "b.jpg"}, PicLayout::kFlash, {"a.jpg>512.jpg"}, 1},
    };
    for (const Case& c : cases) {
        std::vector<fs::path> chosen;
        // The sources are under /elsewhere, so none of them already lies in /pictures.
        for (const std::string& name : c.chosen) chosen.push_back(fs::path("/elsewhere") / name);
        // This overload works from the given names alone and doesn't look at /pictures.
        const AddPlan plan = PlanAddPictures(c.existing, chosen, c.layout, "/pictures");
        EXPECT_EQ(Copies(plan), c.copies) << c.what;
        EXPECT_EQ(plan.notes.size(), c.notes) << c.what;
    }
}

TEST(AddPictures, CopiesIntoTheFolderAndReplacesOnlyWhenAllowed) {
    ScratchDir dir;
    const fs::path folder = dir / "temp" / "pic";
    fs::create_directories(dir / "from");
    std::ofstream(dir / "from" / "1.jpg") << "new one";
    std::ofstream(dir / "from" / "sky.gif") << "GIF89a";
    fs::create_directories(folder);
    std::ofstream(folder / "1.jpg") << "old one";

    // This overload reads the folder itself. The third source is the folder's own 1.jpg, so it is
    // left out with a note.
    auto plan = PlanAddPictures(folder, {dir / "from" / "1.jpg", dir / "from" / "sky.gif", folder / "1.jpg"},
                                PicLayout::kFlash);
    ASSERT_TRUE(plan);
    EXPECT_EQ(Copies(*plan), (std::vector<std::string>{"1.jpg>1.jpg!", "sky.gif>2.gif"}));
    ASSERT_EQ(plan->notes.size(), 1u) << "a file already in the folder is not copied onto itself";

    // When replacing isn't allowed, a copy marked as replacing is skipped. Only sky.gif is
    // written, so the count is 1.
    auto copied = pictures::CopyPictures(folder, plan->copies, false);
    ASSERT_TRUE(copied);
    EXPECT_EQ(*copied, 1);
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(folder / "1.jpg"), "old one");
    EXPECT_EQ(read(folder / "2.gif"), "GIF89a");
    ASSERT_TRUE(pictures::CopyPictures(folder, plan->copies, true));
    EXPECT_EQ(read(folder / "1.jpg"), "new one");

    // A source that cannot be read is named; the folder is made when missing.
    const fs::path fresh = dir / "fresh";
    // A source that cannot be read gives an error naming the file. The target folder is still
    // created, and no partial target is left.
    auto failed = pictures::CopyPictures(fresh, {{dir / "from" / "gone.jpg", "1.jpg", false}}, false);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().message.find("gone.jpg"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_FALSE(fs::exists(fresh / "1.jpg"));
}

}  // namespace
}  // namespace quelmo::test
