// The start page's rules, the offline setup and the sample list with the fetching of a sample.
#include <gtest/gtest.h>

#include "flash/trom.h"
#include "project/project.h"
#include "shell/start_page.h"
#include "support/http_server.h"
#include "support/scratch_dir.h"

using namespace quelmo;
using namespace quelmo::shell;
namespace fs = std::filesystem;

// Each row lists the expected visibility. With no project and no connection, panels 1 and 2 show,
// along with a1 and b. With a project and no connection, only panel 1 and b show. With a project
// that is offline or connected, panel 3 and c show, and d1 shows only with a module. Offline
// without a project, panel 2, a1 and c show.
TEST(StartPage, PanelsAndButtonsFollowProjectAndConnection) {
    constexpr ConnectionState kNone = ConnectionState::NotConnected, kModule = ConnectionState::Connected,
                              kOffline = ConnectionState::Offline;
    struct Case {
        bool open;
        ConnectionState state;
        bool p1, p2, p3, a1, b, c, d1;
    };
    for (const Case& k : {Case{false, kNone, true, true, false, true, true, false, false},
                          Case{true, kNone, true, false, false, false, true, false, false},
                          Case{true, kOffline, false, false, true, false, false, true, false},
                          Case{true, kModule, false, false, true, false, false, true, true},
                          Case{false, kOffline, false, true, false, true, false, true, false}}) {
        SCOPED_TRACE(std::to_string(k.open) + " " + std::to_string(static_cast<int>(k.state)));
        const StartPageView v = StartPageRules(k.open, k.state);
        EXPECT_EQ(v.panel1, k.p1);
        EXPECT_EQ(v.panel2, k.p2);
        EXPECT_EQ(v.panel3, k.p3);
        EXPECT_EQ(v.a1, k.a1);
        EXPECT_EQ(v.b, k.b);
        EXPECT_EQ(v.c, k.c);
        EXPECT_EQ(v.d1, k.d1);
    }
}

// Every call ends Offline with source kOffline, whatever the input. An empty resolution gives
// 320x240. An unparsable "abcXdef" gives 0x0. "12" gives width 12 and height 0. Memory "32M" or ""
// gives 16 MB.
TEST(StartPage, OfflineSetup) {
    struct Case {
        const char* resolution;
        const char* memory;
        int width, height, mb;
    };
    for (const Case& c : {Case{"854X480", "16M", 854, 480, 16}, Case{"220X176", "2M", 220, 176, 2},
                          Case{"", "8M", 320, 240, 8}, Case{"480X272", "4M", 480, 272, 4},
                          Case{"abcXdef", "32M", 0, 0, 16}, Case{"12", "", 12, 0, 16}}) {
        SCOPED_TRACE(c.resolution);
        ConnectionState state = ConnectionState::NotConnected;
        DeviceInfo device;
        OfflineSetup(c.resolution, c.memory, &state, &device);
        EXPECT_EQ(state, ConnectionState::Offline);
        EXPECT_EQ(device.ScreenWidth, c.width);
        EXPECT_EQ(device.ScreenHeight, c.height);
        EXPECT_EQ(device.MemorySize, c.mb);
        EXPECT_EQ(device.Source, DeviceSource::kOffline);
    }
}

// The offline lists start on what the open project remembers.
TEST(StartPage, OfflineListsPreselectTheProjectsScreen) {
    // The closed state differs from the open one only in its empty FileName. That is enough for
    // the preselection to ignore its remembered screen.
    ProjectState open;
    open.FileName = "/p/a.gpu";
    ProjectState closed = open;
    closed.FileName.clear();
    struct Case {
        const ProjectState& project;
        ProjectScreen screen;
        const char* resolution;
        const char* memory;
    } cases[] = {
        {open, {480, 272, 4}, "480X272", "4M"},
        {open, {800, 480, 16}, "800X480", "16M"},
        {open, {}, "320X240", "8M"},
        {closed, {480, 272, 4}, "320X240", "8M"},
        // Read back by its characters 1..3 and 5..7, "96X64" would be no screen at all.
        {open, {96, 64, 2}, "320X240", "2M"},
    };
    // A default screen and a closed project both fall back to "320X240" and "8M". In the 96x64
    // row, the resolution falls back but the memory "2M" is still kept.
    for (const Case& c : cases) {
        ProjectState p = c.project;
        p.Screen = c.screen;
        const OfflineChoice choice = OfflinePreselection(p);
        EXPECT_EQ(choice.resolution, c.resolution);
        EXPECT_EQ(choice.memory, c.memory);
        // What is preselected sets up the screen the project remembers.
        ConnectionState state = ConnectionState::NotConnected;
        DeviceInfo device;
        OfflineSetup(choice.resolution, choice.memory, &state, &device);
        // The screen round trip is checked only for open projects with a width of at least 100,
        // because the other rows preselected a fallback screen.
        if (c.screen.Width >= 100 && p.IsOpen()) {
            EXPECT_EQ(device.ScreenWidth, c.screen.Width);
            EXPECT_EQ(device.ScreenHeight, c.screen.Height);
            EXPECT_EQ(device.MemorySize, c.screen.MemorySize);
        }
    }
}

// Bundled .gpu files come first, sorted by name and labelled "(bundled)", and notes.txt is
// skipped. The ser.ini "#D" entries follow, while "#V" yields nothing. Names that climb out with
// "..", are absolute, sit in a subfolder, are a bare ".." or are empty are dropped. The text keeps
// the parenthesised description, but name does not.
TEST(SampleList, BundledThenServerEntriesWithSafeNames) {
    test::ScratchDir dir;
    test::WriteFile(dir / "bundled" / "b.gpu", "B");
    test::WriteFile(dir / "bundled" / "a.gpu", "A");
    test::WriteFile(dir / "bundled" / "notes.txt", "not a sample");
    test::WriteFile(dir / "ser.ini",
                    "#V 1.0.0\r\n#D demo.gpu(320x240 demo)\r\n#D ../up.gpu\r\n#D /etc/x.gpu\r\n#D sub/x.gpu\r\n"
                    "#D ..\r\n#D\r\n#D \xB2\xE2\xCA\xD4.gpu(\xC0\xFD)\r\n");
    const auto list = SampleList(dir / "ser.ini", dir / "bundled");
    std::vector<std::string> texts, names;
    for (const auto& e : list) {
        texts.push_back(e.text);
        names.push_back(e.name);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a.gpu(bundled)", "b.gpu(bundled)", "demo.gpu(320x240 demo)",
                                               "测试.gpu(例)"}));
    EXPECT_EQ(names, (std::vector<std::string>{"a.gpu", "b.gpu", "demo.gpu", "测试.gpu"}));
    EXPECT_EQ(list[0].bundled, dir / "bundled" / "a.gpu");
    EXPECT_TRUE(list[2].bundled.empty());
    // The display text is converted from the file's byte encoding, while server_name keeps the
    // original bytes for the request.
    EXPECT_EQ(list[3].server_name, "\xB2\xE2\xCA\xD4.gpu");
    // A missing list file together with no bundled folder yields an empty list.
    EXPECT_TRUE(SampleList(dir / "missing.ini", {}).empty());
}

TEST(SampleList, FetchingCopiesOrDownloadsWholeOrNothing) {
    test::ScratchDir dir;
    fs::create_directories(dir / "work");
    const std::string archive(50000, 'z');
    test::ScriptedServer server({{"/wd/gpu/demo.gpu", {archive}}, {"/wd/gpu/cut.gpu", {archive, 1000}}});
    // The fields are, in order, text, name, server_name and bundled path, matching the list
    // entries above.
    const SampleEntry demo{"demo.gpu(320x240 demo)", "demo.gpu", "demo.gpu", {}};
    const SampleEntry cut{"cut.gpu", "cut.gpu", "cut.gpu", {}};

    auto got = FetchSample(demo, dir / "work", server.Address());
    ASSERT_TRUE(got) << got.error().message;
    EXPECT_EQ(*got, dir / "work" / "demo.gpu");
    EXPECT_EQ(test::ReadFile(*got), archive);

    // cut.gpu is scripted with an extra value of 1000, and its fetch must fail, leaving neither
    // cut.gpu nor cut.gpu.part. Fetching demo with no address fails too, even though work/demo.gpu
    // already exists from the first fetch.
    EXPECT_FALSE(FetchSample(cut, dir / "work", server.Address()));
    EXPECT_FALSE(FetchSample(demo, dir / "work", std::nullopt));
    EXPECT_FALSE(fs::exists(dir / "work" / "cut.gpu"));
    EXPECT_FALSE(fs::exists(dir / "work" / "cut.gpu.part"));

    test::WriteFile(dir / "bundled" / "own.gpu", "own archive");
    // A bundled entry is copied from its path and needs no server address.
    const SampleEntry own{"own.gpu(bundled)", "own.gpu", {}, dir / "bundled" / "own.gpu"};
    got = FetchSample(own, dir / "work", std::nullopt);
    ASSERT_TRUE(got);
    EXPECT_EQ(test::ReadFile(dir / "work" / "own.gpu"), "own archive");

    // Opened again unchanged: the same copy. Saved over by the user: the copy is kept and the
    // sample goes beside it.
    EXPECT_EQ(*FetchSample(own, dir / "work", std::nullopt), dir / "work" / "own.gpu");
    // Once the copy differs from the bundled file, a new fetch writes beside it as own-2.gpu,
    // adding "-2" before the extension. The user's edited own.gpu is left untouched.
    test::WriteFile(dir / "work" / "own.gpu", "the user's edits");
    got = FetchSample(own, dir / "work", std::nullopt);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, dir / "work" / "own-2.gpu");
    EXPECT_EQ(test::ReadFile(dir / "work" / "own.gpu"), "the user's edits");
    EXPECT_EQ(test::ReadFile(*got), "own archive");
}
