// Opening and saving projects when things go wrong: an open that fails or is killed half way, an
// archive that names another file as its project file, a workspace left stuck, and project
// files aimed at the program's own files. Every call is a run of the quelmo program.
#include <gtest/gtest.h>

#include <string>

#include "support/workdir_cli.h"
#include "support/zip_maker.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

class ProjectSafety : public WorkdirCli {
protected:
    // Settings whose project file is `victim` and whose name is "evil".
    std::vector<std::pair<std::string, std::string>> SettingsNaming(const fs::path& victim) {
        return {{"temp/prj.ini.key", "PrjFileName\r\nPrjName\r\nBTL\r\n"},
                {"temp/prj.ini.val", victim.string() + "\r\nevil\r\n6\r\n"}};
    }
    void Victim() { WriteFile(file("x/victim.gpu"), "somebody else's file"); }
    std::string VictimBytes() { return ReadFile(file("x/victim.gpu")); }
    // Whatever the workspace holds, a save may only write the archive that was opened.
    void ExpectSaveSparesTheVictim(const fs::path& opened, const std::string& when) {
        const std::string info = Info();
        if (info.rfind("open: yes\n", 0) == 0) {
            EXPECT_NE(info.find("\nfile: " + opened.string() + "\n"), std::string::npos) << when << "\n" << info;
        }
        Run("project save");
        EXPECT_TRUE(VictimBytes() == "somebody else's file") << when;
    }
};

// Two entries whose names differ in their bytes (GBK unflagged, UTF-8 flagged) but name the
// same file: the open fails, and the settings it had already put in place made the next save
// replace the file those settings named.
TEST_F(ProjectSafety, AFailedOpenLeavesTheWorkingFolderAsItWas) {
    Victim();
    auto entries = SettingsNaming(file("x/victim.gpu"));
    entries.push_back({"temp/pic/\xD6\xD0.jpg", "gbk"});
    entries.push_back({"temp/pic/\xE4\xB8\xAD.jpg", "utf-8"});  // 中 both times
    ASSERT_TRUE(MakeZip(file("evil.gpu"), entries));
    ASSERT_EQ(Info().rfind("open: no\n", 0), 0u);
    const auto before = Snapshot(work());

    const Output open = Run("project open " + Q(file("evil.gpu")));
    EXPECT_EQ(open.code, 1) << open.err;
    EXPECT_EQ(open.err, "quelmo: 文件格式不对\n");
    EXPECT_EQ(Snapshot(work()), before);
    EXPECT_EQ(Info().rfind("open: no\n", 0), 0u);
    ExpectSaveSparesTheVictim(file("evil.gpu"), "after the failed open");
}

// The open killed right after each rename it makes: the next runs see either the working
// folder as it was or the project opened from the file that was opened, never the path its
// settings name.
TEST_F(ProjectSafety, AKilledOpenNeverLetsASaveOverwriteAnotherFile) {
    Victim();
    auto entries = SettingsNaming(file("x/victim.gpu"));
    for (int i = 1; i <= 5; ++i) entries.push_back({"temp/pic/" + std::to_string(i) + ".jpg", std::string(100, 'p')});
    ASSERT_TRUE(MakeZip(file("evil.gpu"), entries));
    bool killed = true;
    for (int nth = 1; killed && nth <= 30; ++nth) {
        fs::remove_all(work());
        ASSERT_EQ(Run("project info").code, 0);
        const Output open = RunKilledAfterRename("project open " + Q(file("evil.gpu")), "/", nth);
        killed = open.code == kKilled;
        ASSERT_TRUE(killed || open.code == 0) << nth << " " << open.err;
        ExpectSaveSparesTheVictim(file("evil.gpu"), "killed after rename " + std::to_string(nth));
        // What a dead open left is cleared by the next start.
        for (const auto& [name, bytes] : Snapshot(work()))
            EXPECT_EQ(name.find(".unpack-"), std::string::npos) << nth << " " << name;
    }
    EXPECT_FALSE(killed) << "the open never ran to its end";
}

TEST_F(ProjectSafety, SaveAsRecordsTheNewProjectFileInTheNewArchive) {
    ASSERT_EQ(Run("project new p " + Q(file("a.gpu"))).code, 0);
    ASSERT_EQ(Run("project saveas " + Q(file("b.gpu"))).code, 0);
    ASSERT_EQ(Shell("unzip -p " + Q(file("b.gpu")) + " temp/prj.ini.val > " + Q(file("val"))), 0);
    const std::string val = ReadFile(file("val"));
    EXPECT_NE(val.find(file("b.gpu").string() + "\r\n"), std::string::npos) << val;
    EXPECT_EQ(val.find(file("a.gpu").string()), std::string::npos) << val;
}

// An archive without settings is no project: it opened with an empty name before.
TEST_F(ProjectSafety, ArchivesWithoutSettingsAreRefused) {
    WriteFile(file("empty.gpu"), std::string("PK\x05\x06", 4) + std::string(18, '\0'));  // no entries
    ASSERT_TRUE(MakeZip(file("folder.gpu"), {{"temp/", ""}}));
    ASSERT_TRUE(MakeZip(file("pictures.gpu"), {{"temp/pic/1.jpg", "x"}}));
    // The settings file a folder: once it left a workspace that nothing could recover.
    std::vector<std::pair<std::string, std::string>> folder_settings = {{"temp/prj.ini.key/", ""}};
    for (int i = 0; i < 17; ++i) folder_settings.push_back({"temp/pic/" + std::to_string(i) + ".jpg", "x"});
    ASSERT_TRUE(MakeZip(file("settings-folder.gpu"), folder_settings));
    ASSERT_EQ(Run("project info").code, 0);
    const auto before = Snapshot(work());
    for (const char* name : {"empty", "folder", "pictures", "settings-folder"}) {
        const Output r = Run("project open " + Q(file(std::string(name) + ".gpu")));
        EXPECT_EQ(r.code, 1) << name;
        EXPECT_EQ(r.err, "quelmo: 文件格式不对\n") << name;
        EXPECT_EQ(Snapshot(work()), before) << name;
        EXPECT_EQ(Info().rfind("open: no\n", 0), 0u) << name;
    }
}

// Whatever a crash or a hand left in the workspace, `close` and `new` get the user going again.
TEST_F(ProjectSafety, CloseAndNewRecoverAStuckWorkspace) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } stuck[] = {
        {"settings file is a folder", [](const fs::path& w) { fs::create_directories(w / "temp/prj.ini.key/x"); }},
        {"workspace is a file", [](const fs::path& w) { WriteFile(w / "temp", "x"); }},
        {"picture folder is a file", [](const fs::path& w) { WriteFile(w / "temp/pic", "x"); }},
        {"base image copy is a folder", [](const fs::path& w) { fs::create_directories(w / "temp/rom.bin"); }},
        {"settings without a project file", [](const fs::path& w) {
             WriteFile(w / "temp/prj.ini.key", "PrjName\r\n");
             WriteFile(w / "temp/prj.ini.val", "lost\r\n");
         }},
    };
    for (const auto& s : stuck) {
        fs::remove_all(work());
        ASSERT_EQ(Run("base").code, 0);
        s.make(work());
        Output r = Run("project close --no-save");
        EXPECT_EQ(r.code, 0) << s.what << ": " << r.err;
        EXPECT_FALSE(fs::exists(work() / "temp")) << s.what;

        s.make(work());
        r = Run("project new fresh " + Q(file("fresh.gpu")));
        EXPECT_EQ(r.code, 0) << s.what << ": " << r.err;
        EXPECT_EQ(Info().rfind("open: yes\nname: fresh\n", 0), 0u) << s.what;
        EXPECT_EQ(Run("project save").code, 0) << s.what;
        EXPECT_EQ(Run("project close --no-save").code, 0) << s.what;
        EXPECT_EQ(Run("project open " + Q(file("fresh.gpu"))).code, 0) << s.what;
        EXPECT_EQ(Run("project close --no-save").code, 0) << s.what;
    }
}

// A project file over the base image, the server's information file, the lock file, or in the
// workspace or SD folder would destroy them at the next save.
TEST_F(ProjectSafety, ProjectFilesNeverReplaceTheProgramsOwnFiles) {
    ASSERT_EQ(Run("project new p " + Q(file("a.gpu"))).code, 0);
    WriteFile(work() / "ser.ini", "#V 1.0.0\r\n");
    WriteFile(work() / "sd/pic.idx", "idx");
    ASSERT_EQ(Run("project save").code, 0);
    const auto before = Snapshot(dir_.path());
    for (const std::string target : {"default.bin", "ser.ini", ".quelmo.lock", "temp", "sd", "sd/x.gpu", "temp/../default.bin"}) {
        Output r = Run("project saveas " + Q(work() / target));
        EXPECT_EQ(r.code, 1) << target;
        EXPECT_NE(r.err.find("the program's own files"), std::string::npos) << target << ": " << r.err;
        EXPECT_EQ(Snapshot(dir_.path()), before) << target;
    }
    EXPECT_NE(Info().find("\nfile: " + file("a.gpu").string() + "\n"), std::string::npos);
    ASSERT_EQ(Run("project close --no-save").code, 0);
    EXPECT_EQ(Run("project new q " + Q(work() / "default.bin")).code, 1);
    EXPECT_EQ(Run("project open " + Q(work() / "ser.ini")).code, 1);
}

}  // namespace
}  // namespace quelmo::test
