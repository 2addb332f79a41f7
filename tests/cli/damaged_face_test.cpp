// A font build over a face whose file is damaged or cut short after the system listed it: the
// glyphs would come out blank, and the build once said it was done. The build runs in a
// program of its own that sees only the test's font folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/workdir_cli.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

constexpr const char* kUnifont = "/usr/share/fonts/opentype/unifont/unifont.otf";

class DamagedFace : public WorkdirCli {
protected:
    // `quelmo args` with a font configuration that lists only the test's font folder.
    Output WithFonts(const std::string& args) {
        return Run(args, "FONTCONFIG_FILE=" + Q(dir_ / "fonts.conf") + " ");
    }
    void SetUp() override {
        if (!fs::exists(kUnifont)) GTEST_SKIP() << "no " << kUnifont;
        fs::create_directories(dir_ / "fonts");
        fs::copy_file(kUnifont, dir_ / "fonts/face.otf");
        WriteFile(dir_ / "fonts.conf", "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                       "<fontconfig><dir>" + (dir_ / "fonts").string() + "</dir><cachedir>" +
                                           (dir_ / "cache").string() + "</cachedir></fontconfig>\n");
        for (const char* n : {"24", "32", "48", "64"})
            ASSERT_EQ(WithFonts(std::string("fonts set ") + n + " --hz-face Unifont --hz-chars 汉字 --asc-face Unifont").code, 0);
        // A good build first: its files must outlive the failed ones. It also lists the face.
        const Output good = WithFonts("fonts build");
        ASSERT_EQ(good.code, 0) << good.err;
    }
};

TEST_F(DamagedFace, AFaceThatCannotDrawFailsTheBuildAndKeepsTheOldFiles) {
    const auto before = Snapshot(work() / "temp");
    const fs::path face = dir_ / "fonts/face.otf";
    const uintmax_t size = fs::file_size(face);
    const struct {
        const char* what;
        std::function<void()> damage;
        const char* says;
    } cases[] = {
        // In place: the folder's listing stays as the system made it.
        {"cut short", [&] { fs::resize_file(face, size / 3); }, "cannot be opened"},
        {"glyph data overwritten", [&] {
             fs::resize_file(face, size);
             std::fstream f(face, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(200000);
             const std::string zeros(4600000, '\0');
             f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
         }, "cannot draw"},
    };
    for (const auto& c : cases) {
        c.damage();
        const Output r = WithFonts("fonts build");
        EXPECT_EQ(r.code, 1) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("the face Unifont"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.out.find("汉字点阵生成完成"), std::string::npos) << c.what;
        EXPECT_EQ(Snapshot(work() / "temp"), before) << c.what;
    }
}

}  // namespace
}  // namespace quelmo::test
