/*
 * Checks the project lifecycle against a scratch working folder, whose workspace is its temp/
 * folder. It covers the settings pair prj.ini.key and prj.ini.val, the start-up rule, screen sizes
 * passed between the device info and the project, the parameters model, and creating, saving,
 * opening and closing projects. Each case builds a Fixture whose Tproject works over that folder,
 * a THashTable store and a RecordingHost. Create or Open makes a project current, and Save packs
 * temp/ into the archive. Close asks the host whether to save, then removes temp/ and empties the
 * store. Archive contents are read back through Tmakeprjfile and THashTable.
 */
#include "project/project.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "core/gbk.h"
#include "flash/trom.h"
#include "project/archive.h"
#include "project/parameters.h"
#include "support/scratch_dir.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

// Stands in for the window side: every question gets the same preset answer, so a case decides
// whether Close saves. Messages and questions are recorded for comparison. on_refresh lets a case
// sample state at the moment of a status refresh.
struct RecordingHost : ProjectHost {
    bool answer = false;
    std::vector<std::string> questions, messages;
    int refreshes = 0;
    std::function<void()> on_refresh;
    bool Ask(std::string_view q) override {
        questions.emplace_back(q);
        return answer;
    }
    void Show(std::string_view m) override { messages.emplace_back(m); }
    void RefreshStatus() override {
        ++refreshes;
        if (on_refresh) on_refresh();
    }
};

// Members are built in declaration order, so project must come after dir, store and host, which it
// is handed at construction.
struct Fixture {
    ScratchDir dir;
    THashTable store;
    RecordingHost host;
    Tproject project{dir.path(), store, host};
    fs::path Temp(std::string_view rel = {}) const { return dir / "temp" / rel; }
};

TEST(ProjectSettings, SaveWritesTheProjectKeysInOrder) {
    Fixture f;
    fs::create_directories(f.Temp());
    // The fields map to the value lines in order: MinFontsize 1, PicSize 2, Fontsize 3, BTL 4. The
    // empty last field writes no key, so only six lines appear.
    f.project.State() = {"/p/a.gpu", Utf8ToGbk("演示"), 1, 2, 3, 4, {}};
    ASSERT_TRUE(f.project.SaveSettings());
    EXPECT_EQ(ReadFile(f.Temp("prj.ini.key")), "PrjFileName\r\nPrjName\r\nMinFontsize\r\nPicSize\r\nFontsize\r\nBTL\r\n");
    // The name is stored as given, GBK bytes included. Key and value files are aligned line for
    // line, each line ending in CRLF.
    EXPECT_EQ(ReadFile(f.Temp("prj.ini.val")), "/p/a.gpu\r\n\xD1\xDD\xCA\xBE\r\n1\r\n2\r\n3\r\n4\r\n");
}

TEST(ProjectSettings, LoadTakesStoredValuesAndAbsentKeysAsZero) {
    Fixture f;
    WriteFile(f.Temp("prj.ini.key"), "PrjFileName\r\nPrjName\r\n");
    WriteFile(f.Temp("prj.ini.val"), "/stored.gpu\r\nname\r\n");
    ASSERT_TRUE(f.project.LoadSettings());
    EXPECT_EQ(f.project.State().FileName, "/stored.gpu");
    EXPECT_EQ(f.project.State().Name, "name");
    // A key missing from the files reads as 0, and index 0 of the baud table is 2400.
    EXPECT_EQ(f.project.State().BTL, 0);
    EXPECT_EQ(BaudText(f.project.State().BTL), "2400");

    // A name already set wins over the stored one.
    Fixture g;
    // The same settings files are copied into a second workspace to show that a FileName set
    // before loading is not overwritten.
    fs::copy(f.Temp(), g.Temp());
    g.project.State().FileName = "/opened.gpu";
    ASSERT_TRUE(g.project.LoadSettings());
    EXPECT_EQ(g.project.State().FileName, "/opened.gpu");
}

TEST(ProjectSettings, BaudTable) {
    // BaudIndex needs an exact match, so spaces or values not in the table give -1. The table runs
    // from 2400 at 0 through 19200 at 3 to 115200 at 6.
    EXPECT_EQ(BaudIndex("115200"), 6);
    EXPECT_EQ(BaudIndex("2400"), 0);
    for (const char* bad : {"115200 ", " 9600", "", "9601", "0"}) EXPECT_EQ(BaudIndex(bad), -1) << bad;
    // Any index outside 0..6, on either side, shows as 115200.
    EXPECT_EQ(BaudText(-1), "115200");
    EXPECT_EQ(BaudText(7), "115200");
    EXPECT_EQ(BaudText(3), "19200");
}

TEST(ProjectStartup, FollowsTheWorkspaceRule) {
    {  // no temp/: temp/ and temp/pic/ are made, no project is open
        Fixture f;
        auto r = f.project.Startup();
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, StartupResult::CreatedWorkspace);
        EXPECT_TRUE(fs::is_directory(f.Temp("pic")));
        EXPECT_FALSE(f.project.State().IsOpen());
    }
    {  // temp/ without settings: nothing is made
        Fixture f;
        fs::create_directories(f.Temp());
        ASSERT_EQ(*f.project.Startup(), StartupResult::NothingDone);
        // Only temp/ itself exists afterwards; no pic folder or settings files are made.
        EXPECT_EQ(Snapshot(f.dir.path()).size(), 1u);
        EXPECT_FALSE(f.project.State().IsOpen());
    }
    {  // temp/ with settings: the project named there is open again and the image rebuilt
        Fixture f;
        WriteFile(f.Temp("prj.ini.key"), "PrjFileName\r\nBTL\r\n");
        WriteFile(f.Temp("prj.ini.val"), "/x/b.gpu\r\n3\r\n");
        ASSERT_EQ(*f.project.Startup(), StartupResult::RestoredProject);
        EXPECT_EQ(f.project.State().FileName, "/x/b.gpu");
        EXPECT_EQ(f.project.State().BTL, 3);
        // Restoring refreshes the status once, which is when the image gets rebuilt.
        EXPECT_EQ(f.host.refreshes, 1);
    }
}

// A program over a working folder with the device info and connection state it keeps.
struct DeviceFixture : Fixture {
    // state 1 counts as connected through the lambda handed to FollowDevice; any other value does
    // not.
    DeviceInfo device;
    int state = 0;
    DeviceFixture() { project.FollowDevice(device, [this] { return state == 1; }); }
    std::pair<std::string, std::string> Remembered() const {
        THashTable back;
        // A failed load returns a marker no stored value takes, so an unreadable file is not
        // mistaken for empty keys.
        if (!back.Load(Temp(), "prj.ini")) return {"<unreadable>", ""};
        return {back.GetValue("ScreenSize"), back.GetValue("MemorySize")};
    }
};

using Sizes = std::array<int, 3>;
Sizes SizesOf(const DeviceInfo& d) { return {d.ScreenWidth, d.ScreenHeight, d.MemorySize}; }

TEST(ProjectScreen, AnOfflineScreenComesBackAfterARestart) {
    DeviceFixture f;
    f.state = 2;
    // State 2 is neither connected nor 0, so this offline setup decides the project's screen.
    // Create stores it as ScreenSize "480X272" and MemorySize "8".
    f.device = {"", 480, 272, "", 0, 8, DeviceSource::kOffline};
    ASSERT_TRUE(f.project.Create("a", f.dir / "a.gpu"));
    EXPECT_EQ(f.Remembered(), std::make_pair(std::string("480X272"), std::string("8")));

    // The next start, nothing connected: the device info is the project's before the first
    // status refresh builds the image. The program ties the project to it after or before the
    // start-up rule ran.
    for (bool tie_first : {true, false}) {
        SCOPED_TRACE(tie_first);
        THashTable store;
        RecordingHost host;
        // A second Tproject over the same folder plays the next start of the program.
        Tproject again(f.dir.path(), store, host);
        DeviceInfo device;
        const int state = 0;
        Sizes at_refresh{};
        // Captured at refresh time, so the check below proves the sizes were already applied when
        // the image was built.
        host.on_refresh = [&] { at_refresh = SizesOf(device); };
        const auto connected = [&state] { return state == 1; };
        if (tie_first) again.FollowDevice(device, connected);
        ASSERT_EQ(*again.Startup(), StartupResult::RestoredProject);
        if (!tie_first) again.FollowDevice(device, connected);
        EXPECT_EQ(SizesOf(device), (Sizes{480, 272, 8}));
        EXPECT_EQ(device.Source, DeviceSource::kProject);
        // When tied after Startup, the refresh has already run on the untied device, so there is
        // nothing to compare.
        if (tie_first) {
            EXPECT_EQ(at_refresh, (Sizes{480, 272, 8}));
        }
    }
}

TEST(ProjectScreen, AConnectedModuleWinsAndIsRememberedInstead) {
    DeviceFixture f;
    f.state = 2;
    f.device = {"", 480, 272, "", 0, 8, DeviceSource::kOffline};
    ASSERT_TRUE(f.project.Create("a", f.dir / "a.gpu"));
    ASSERT_TRUE(f.project.Save());
    ASSERT_TRUE(f.project.Close());
    // Closing leaves the sizes, no longer the project's.
    EXPECT_EQ(f.device.Source, DeviceSource::kOffline);

    f.state = 1;
    f.device = {"QV1", 800, 480, "5.56", 556, 16, DeviceSource::kModule};
    ASSERT_TRUE(f.project.Open(f.dir / "a.gpu"));
    // With a module connected, its sizes are kept and the project's stored 480x272 is ignored.
    EXPECT_EQ(SizesOf(f.device), (Sizes{800, 480, 16}));
    EXPECT_EQ(f.device.Source, DeviceSource::kModule);
    ASSERT_TRUE(f.project.SaveSettings());
    // The module's sizes replace the stored ones at the next settings save.
    EXPECT_EQ(f.Remembered(), std::make_pair(std::string("800X480"), std::string("16")));

    // Disconnected, the module's sizes are still what the editors draw on: a project opened now
    // brings its own.
    ASSERT_TRUE(f.project.Save());
    ASSERT_TRUE(f.project.Close());
    f.state = 0;
    f.device = {"", 320, 240, "", 0, 16, DeviceSource::kNone};
    ASSERT_TRUE(f.project.Open(f.dir / "a.gpu"));
    // Not connected, the project's stored sizes (now the module's) are applied and the source
    // becomes kProject.
    EXPECT_EQ(SizesOf(f.device), (Sizes{800, 480, 16}));
    EXPECT_EQ(f.device.Source, DeviceSource::kProject);
    ASSERT_TRUE(f.project.Close());
    // Close sets the source back to kNone but keeps the sizes.
    EXPECT_EQ(f.device.Source, DeviceSource::kNone);
    EXPECT_EQ(SizesOf(f.device), (Sizes{800, 480, 16}));
}

// A project from before these keys opens as it did and its settings files stay byte for byte
// what they were while nothing describes a module; the sizes built into the program are
// nobody's screen, whatever the connection state says.
TEST(ProjectScreen, AnOldProjectReadsAndWritesAsBefore) {
    DeviceFixture f;
    const std::string keys = "PrjFileName\r\nPrjName\r\nMinFontsize\r\nPicSize\r\nFontsize\r\nBTL\r\n";
    const std::string values = "/p/a.gpu\r\nold\r\n0\r\n0\r\n0\r\n6\r\n";
    WriteFile(f.Temp("prj.ini.key"), keys);
    WriteFile(f.Temp("prj.ini.val"), values);
    ASSERT_EQ(*f.project.Startup(), StartupResult::RestoredProject);
    // Without ScreenSize and MemorySize keys the project has no known screen, and the device keeps
    // its defaults of 320x240 and 16.
    EXPECT_FALSE(f.project.State().Screen.Known());
    EXPECT_EQ(SizesOf(f.device), (Sizes{320, 240, 16}));
    EXPECT_EQ(f.device.Source, DeviceSource::kNone);
    f.state = 2;
    // With the source kNone, saving adds no keys, whatever the connection state.
    ASSERT_TRUE(f.project.SaveSettings());
    EXPECT_EQ(ReadFile(f.Temp("prj.ini.key")), keys);
    EXPECT_EQ(ReadFile(f.Temp("prj.ini.val")), values);

    // The first offline setup is remembered from then on.
    f.device = {"", 220, 176, "", 0, 2, DeviceSource::kOffline};
    // Now the source is kOffline, so the next save stores that screen.
    ASSERT_TRUE(f.project.SaveSettings());
    EXPECT_EQ(f.Remembered(), std::make_pair(std::string("220X176"), std::string("2")));
}

TEST(ProjectScreen, StoredValuesOutOfRangeAreNoScreen) {
    const struct {
        const char* screen;
        const char* memory;
        ProjectScreen parsed;
    } cases[] = {
        {"480X272", "8", {480, 272, 8}},
        {"480x272", "16", {480, 272, 16}},
        {"1X999", "2", {1, 999, 2}},
        {"1000X272", "8", {}},
        {"0X272", "8", {}},
        {"480X272", "3", {}},
        {"480X272", "", {}},
        {"", "8", {}},
        {"480X", "8", {}},
        {"+480X272", "8", {}},
        {"480X272 ", "8", {}},
        {"480*272", "8", {}},
    };
    // Width and height must both be 1..999, and the separator is X or x. Memory must be one of the
    // sizes seen here (2, 8, 16, not 3). No sign, space or other separator is accepted, and any
    // failure yields the default, unknown screen.
    for (const auto& c : cases) EXPECT_EQ(ParseProjectScreen(c.screen, c.memory), c.parsed) << c.screen << " " << c.memory;
    // What cannot be stored is not remembered either.
    DeviceFixture f;
    f.state = 1;
    // A width of 0 fails the parse, so Create writes neither key and both values read back empty.
    f.device = {"QV1", 0, 272, "5.56", 556, 8, DeviceSource::kModule};
    ASSERT_TRUE(f.project.Create("a", f.dir / "a.gpu"));
    EXPECT_EQ(f.Remembered(), std::make_pair(std::string(), std::string()));
}

TEST(ProjectParameters, BaudTextOutsideTheTableWritesNothing) {
    Fixture f;
    ASSERT_TRUE(f.project.Create("a", f.dir / "a.gpu"));
    const auto before = Snapshot(f.dir.path());
    // The trailing space makes the baud text unknown, so the save stops before any file is
    // written. The name has already been taken into State().
    auto r = f.project.SaveParameters("renamed", "115200 ");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "波特率设置不正确,保存失败!");
    EXPECT_EQ(f.project.State().Name, "renamed");  // kept in memory for the next save
    EXPECT_EQ(Snapshot(f.dir.path()), before);

    r = f.project.SaveParameters("renamed", "9600");
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, "保存成功!");
    THashTable back;
    ASSERT_TRUE(back.Load(f.Temp(), "prj.ini"));
    // "9600" is stored as its table index, 2.
    EXPECT_EQ(back.GetInt("BTL"), 2);
    EXPECT_EQ(back.GetValue("PrjName"), "renamed");
}

// The window's model: what it shows of the project, and the same save as the window's.
TEST(ProjectParameters, ShownFromTheProjectAndSavedBack) {
    Fixture f;
    ASSERT_TRUE(f.project.Create("a", f.dir / "a.gpu"));
    // ProjectParameters::Of shows any BTL outside 0..6 as 6, the 115200 entry, for example 42 or
    // -1.
    for (const auto& [btl, shown] : {std::pair{0, 0}, {6, 6}, {42, 6}, {-1, 6}}) {
        f.project.State().BTL = btl;
        EXPECT_EQ(ProjectParameters::Of(f.project.State()).btl, shown) << btl;
    }
    ProjectParameters p = ProjectParameters::Of(f.project.State());
    EXPECT_EQ(p.name, "a");
    p.name = "b";
    p.btl = 3;
    // SaveTo goes through the same save as SaveParameters and returns its success text.
    ASSERT_EQ(*p.SaveTo(f.project), "保存成功!");
    THashTable back;
    ASSERT_TRUE(back.Load(f.Temp(), "prj.ini"));
    EXPECT_EQ(back.GetInt("BTL"), 3);
    EXPECT_EQ(back.GetValue("PrjName"), "b");
}

TEST(NewProject, EmptyNameIsRefused) {
    Fixture f;
    auto s = f.project.AcceptNewProject("", f.dir / "a.gpu");
    ASSERT_FALSE(s);
    // The name is checked before anything on disk: temp/ is not made and no project opens.
    EXPECT_EQ(s.error().message, "工程名为空");
    EXPECT_FALSE(f.project.State().IsOpen());
    EXPECT_EQ(f.project.Create("", f.dir / "a.gpu").error().message, "工程名为空");
    EXPECT_FALSE(fs::exists(f.Temp()));
}

TEST(NewProject, CopiesTheBaseImageAndWritesNoArchive) {
    Fixture f;
    WriteFile(f.dir / "default.bin", "BASE");
    // A value already in the store survives Create and is written with the new settings.
    f.store.SetValue("pgcn0", "kept");  // a new project does not empty the store
    f.project.State().BTL = 2;
    ASSERT_TRUE(f.project.Create("a", f.dir / "a.gpu"));
    EXPECT_EQ(ReadFile(f.Temp("rom.bin")), "BASE");
    EXPECT_TRUE(fs::is_directory(f.Temp("pic")));
    // Create writes settings into temp/ only; the archive appears at the first Save.
    EXPECT_FALSE(fs::exists(f.dir / "a.gpu"));
    // A new project always starts at BTL 6 (115200), whatever was set before.
    EXPECT_EQ(f.project.State().BTL, 6);
    THashTable back;
    ASSERT_TRUE(back.Load(f.Temp(), "prj.ini"));
    EXPECT_EQ(back.GetValue("pgcn0"), "kept");
    EXPECT_EQ(back.GetValue("PrjFileName"), (f.dir / "a.gpu").string());

    // A second project is refused while one is open.
    EXPECT_FALSE(f.project.Create("b", f.dir / "b.gpu"));
}

TEST(NewProject, KeepsAnExistingRomCopyAndWorksWithoutABaseImage) {
    Fixture f;
    WriteFile(f.dir / "default.bin", "NEW");
    WriteFile(f.Temp("rom.bin"), "OLD");
    ASSERT_TRUE(f.project.Create("a", f.dir / "a.gpu"));
    // An existing temp/rom.bin is not replaced by default.bin.
    EXPECT_EQ(ReadFile(f.Temp("rom.bin")), "OLD");

    Fixture g;
    ASSERT_TRUE(g.project.Create("a", g.dir / "a.gpu"));
    // Without default.bin the project is still created, just without rom.bin.
    EXPECT_FALSE(fs::exists(g.Temp("rom.bin")));
}

TEST(NewProject, ProjectFileMustLieOutsideTheWorkspace) {
    Fixture f;
    // Close deletes temp/: an archive kept there would go with it.
    for (const fs::path& inside : {f.Temp("a.gpu"), f.dir / "temp/../temp/pic/a.gpu"}) {
        // Both paths resolve into temp/, the second only after ".." is collapsed, and both are
        // refused before a project opens.
        EXPECT_FALSE(f.project.Create("a", inside)) << inside;
        EXPECT_FALSE(f.project.State().IsOpen());
    }
    ASSERT_TRUE(f.project.Create("a", f.dir / "temp-not/a.gpu"));
    EXPECT_FALSE(f.project.SaveAs(f.Temp("b.gpu")));
    // SaveAs applies the same rule and leaves no archive inside the workspace.
    EXPECT_FALSE(fs::exists(f.Temp("b.gpu")));
}

// A project with a picture, saved: the archive holds the settings, the base image copy and the
// picture, and no entries for folders.
Fixture& SavedProject(Fixture& f) {
    // The base image is 5000 bytes of 0xFF.
    WriteFile(f.dir / "default.bin", std::string(5000, '\xFF'));
    EXPECT_TRUE(f.project.Create(Utf8ToGbk("演示"), f.dir / "a.gpu"));
    WriteFile(f.Temp("pic/1.jpg"), "JPEG");
    EXPECT_TRUE(f.project.Save());
    return f;
}

TEST(ProjectSave, ArchiveHoldsEveryWorkspaceFile) {
    Fixture f;
    SavedProject(f);
    EXPECT_EQ(f.host.messages, std::vector<std::string>{"保存成功!"});
    auto names = Tmakeprjfile::ListFiles(f.dir.path());
    ASSERT_TRUE(names);
    // The four workspace files appear and no folder entries, not even temp/pic/.
    EXPECT_EQ(*names, (std::vector<std::string>{"temp/pic/1.jpg", "temp/prj.ini.key", "temp/prj.ini.val", "temp/rom.bin"}));
    EXPECT_TRUE(fs::exists(f.dir / "a.gpu"));
    // Only the archive itself is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path()), fs::directory_iterator()), 3);
}

TEST(ProjectSave, FailedSaveAsKeepsTheProjectAndItsArchive) {
    Fixture f;
    SavedProject(f);
    const std::string archive = ReadFile(f.dir / "a.gpu");
    WriteFile(f.dir / "file", "x");
    // One target's parent is a plain file and the other's parent does not exist, so the write
    // fails before the current name or archive changes.
    for (const fs::path& target : {f.dir / "file/b.gpu", f.dir / "missing/b.gpu"}) {
        EXPECT_FALSE(f.project.SaveAs(target)) << target;
        EXPECT_EQ(f.project.State().FileName, f.dir / "a.gpu");
        EXPECT_EQ(ReadFile(f.dir / "a.gpu"), archive);
    }
    ASSERT_TRUE(f.project.SaveAs(f.dir / "b.gpu"));
    EXPECT_EQ(f.project.State().FileName, f.dir / "b.gpu");
    // The new archive names itself, as does the workspace.
    ScratchDir other;
    ASSERT_TRUE(Tmakeprjfile::Unpack(other.path(), f.dir / "b.gpu"));
    THashTable stored;
    ASSERT_TRUE(stored.Load(other / "temp", "prj.ini"));
    // The settings are written with the new name before packing, so the archive holds b.gpu as its
    // own name.
    EXPECT_EQ(stored.GetValue("PrjFileName"), (f.dir / "b.gpu").string());
    ASSERT_TRUE(stored.Load(f.Temp(), "prj.ini"));
    EXPECT_EQ(stored.GetValue("PrjFileName"), (f.dir / "b.gpu").string());
}

TEST(ProjectOpen, OpenedPathWinsOverTheStoredOne) {
    Fixture f;
    SavedProject(f);
    fs::rename(f.dir / "a.gpu", f.dir / "moved.gpu");
    // Answering no keeps Close from packing again, so the moved archive is what gets opened.
    f.host.answer = false;
    ASSERT_TRUE(f.project.Close());

    ASSERT_TRUE(f.project.Open(f.dir / "moved.gpu"));
    // The path given to Open replaces the a.gpu stored in the archive, and the next settings save
    // keeps it.
    EXPECT_EQ(f.project.State().FileName, f.dir / "moved.gpu");
    EXPECT_EQ(GbkToUtf8(f.project.State().Name), "演示");
    EXPECT_EQ(ReadFile(f.Temp("pic/1.jpg")), "JPEG");
    ASSERT_TRUE(f.project.SaveSettings());
    THashTable back;
    ASSERT_TRUE(back.Load(f.Temp(), "prj.ini"));
    EXPECT_EQ(back.GetValue("PrjFileName"), (f.dir / "moved.gpu").string());
}

// An archive without settings holds no project: it would open with an empty name.
TEST(ProjectOpen, ArchiveWithoutSettingsIsRefused) {
    Fixture f;
    fs::create_directories(f.Temp());
    // Packing an empty temp/ gives a valid archive with no settings files.
    ASSERT_TRUE(Tmakeprjfile::Pack(f.dir.path(), f.dir / "empty.gpu"));
    fs::remove_all(f.Temp());
    auto s = f.project.Open(f.dir / "empty.gpu");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().message, "文件格式不对");
    EXPECT_FALSE(f.project.State().IsOpen());
    // The refused archive leaves no temp/ behind.
    EXPECT_FALSE(fs::exists(f.Temp()));
}

TEST(ProjectOpen, WrongArchiveChangesNothing) {
    Fixture f;
    WriteFile(f.Temp("leftover.txt"), "mine");
    WriteFile(f.dir / "text.gpu", "not an archive\r\n");
    const auto before = Snapshot(f.dir.path());
    auto s = f.project.Open(f.dir / "text.gpu");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().message, "文件格式不对");
    EXPECT_FALSE(f.project.State().IsOpen());
    EXPECT_EQ(Snapshot(f.dir.path()), before);
    // Nothing is unpacked, so no refresh is asked for either.
    EXPECT_EQ(f.host.refreshes, 0);
}

TEST(ProjectClose, AnswerDecidesTheSaveAndTheWorkspaceGoesEitherWay) {
    for (bool yes : {false, true}) {
        Fixture f;
        SavedProject(f);
        const std::string archive = ReadFile(f.dir / "a.gpu");
        WriteFile(f.Temp("pic/2.jpg"), "NEW");
        f.host.answer = yes;
        ASSERT_TRUE(f.project.Close());
        // The question shows the GBK project name converted to UTF-8, followed by the archive
        // path.
        EXPECT_EQ(f.host.questions, std::vector<std::string>{"是否保存工程:演示 到工程文件:" + (f.dir / "a.gpu").string()});
        EXPECT_FALSE(f.project.State().IsOpen());
        EXPECT_EQ(f.store.Count(), 0u);
        EXPECT_FALSE(fs::exists(f.Temp()));
        // Only a yes packs the added pic/2.jpg, so the archive differs exactly when the answer was
        // yes.
        EXPECT_EQ(ReadFile(f.dir / "a.gpu") == archive, !yes);
    }
}

TEST(ProjectClose, FailedSaveKeepsTheProjectOpen) {
    Fixture f;
    SavedProject(f);
    fs::remove(f.dir / "a.gpu");
    // The folder makes the save fail, so Close stops before removing temp/ or emptying the store.
    fs::create_directories(f.dir / "a.gpu/blocker");  // a folder now stands where the archive goes
    f.host.answer = true;
    EXPECT_FALSE(f.project.Close());
    EXPECT_TRUE(f.project.State().IsOpen());
    EXPECT_TRUE(fs::exists(f.Temp("pic/1.jpg")));
    EXPECT_GT(f.store.Count(), 0u);
}

}  // namespace
}  // namespace quelmo::test
