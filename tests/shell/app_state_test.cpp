// The application state without any window: start-up, the project lifecycle and what it tells
// its listeners, the connection rules, the stop flag, the receive view and a port that goes
// away under a connection.
#include "shell/app_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/dispatcher.h"
#include "core/gbk.h"
#include "core/hashtable.h"
#include "link/virtual_module.h"
#include "project/archive.h"
#include "shell/context.h"
#include "support/scratch_dir.h"

namespace quelmo::test {
namespace {

namespace fs = std::filesystem;

struct RecordingPrompts : Prompts {
    std::vector<bool> answers;  // No once they run out
    std::vector<std::string> questions, messages, warnings;
    bool Ask(std::string_view q) override {
        questions.emplace_back(q);
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    void Show(std::string_view m, bool warning) override { (warning ? warnings : messages).emplace_back(m); }
};

const char* Name(AppChange c) {
    switch (c) {
        case AppChange::Connection: return "connection";
        case AppChange::Project: return "project";
        case AppChange::Image: return "image";
        case AppChange::Pages: return "pages";
        case AppChange::Pictures: return "pictures";
        case AppChange::Received: return "received";
        case AppChange::Refreshed: return "refreshed";
    }
    return "?";
}

// A state over a working folder (one of its own unless given) that builds without drawing a
// base image.
struct Fixture {
    explicit Fixture(const fs::path& root = {})
        : g(root.empty() ? dir.path() : root), state(std::make_unique<AppState>(g, prompts)) {
        state->BuildOptions.draw_missing_base = false;
        heard = state->Subscribe([this](AppChange c) { changes.push_back(Name(c)); });
    }
    std::vector<std::string> Take() { return std::exchange(changes, {}); }

    ScratchDir dir;
    Tglobal g;
    RecordingPrompts prompts;
    std::unique_ptr<AppState> state;
    std::vector<std::string> changes;
    Subscription heard;
};

TEST(AppState, StartsOnTheBaseImageOrWithTheProjectLeftOpen) {
    ScratchDir root;
    {
        Fixture f(root.path());
        f.state->Start();
        EXPECT_TRUE(fs::is_directory(root / "temp" / "pic"));
        EXPECT_FALSE(f.state->Project().State().IsOpen());
        EXPECT_TRUE(f.state->ImageBuilt());
        EXPECT_EQ(f.Take(), (std::vector<std::string>{"image", "refreshed"}));
        ASSERT_TRUE(f.state->CreateProject("demo", root / "demo.gpu"));
        f.state->Pages().Choose(0);
        ASSERT_TRUE(f.state->SavePage("CLS(1);", "menu"));
        ASSERT_TRUE(f.state->Finish());  // the settings stay for the next start
    }
    Fixture f(root.path());
    f.state->Start();
    EXPECT_TRUE(f.state->Project().State().IsOpen());
    EXPECT_EQ(f.state->Pages().Item(0).caption, "1:menu");
    EXPECT_EQ(f.state->Pages().Item(0).text, "CLS(1);");
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"image", "refreshed"}));
}

// What each file operation tells, in order, so the windows can follow without being told by
// name: the pages and the picture list with the project, the menus and status panel after.
TEST(AppState, TheProjectLifecycleTellsWhatChanged) {
    Fixture f;
    f.state->Start();
    f.Take();
    ASSERT_TRUE(f.state->CreateProject("demo", f.dir / "demo.gpu"));
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"project", "pages", "pictures", "image", "refreshed"}));

    f.state->GoOffline("480X272", "4M");
    EXPECT_EQ(f.state->Connection(), ConnectionState::Offline);
    EXPECT_EQ(f.g.Rom().Device().ScreenWidth, 480);
    EXPECT_EQ(f.g.Rom().Device().MemorySize, 4);
    f.state->GoOffline("854X480", "16M");
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"connection", "connection"})) << "another screen, still offline";

    ASSERT_TRUE(f.state->SaveProject());
    EXPECT_EQ(f.prompts.messages, std::vector<std::string>{"保存成功!"});
    EXPECT_TRUE(fs::exists(f.dir / "demo.gpu"));
    f.Take();

    f.prompts.answers = {false};
    ASSERT_TRUE(f.state->CloseProject());
    EXPECT_EQ(f.prompts.questions.size(), 1u);
    EXPECT_FALSE(fs::exists(f.dir / "temp"));
    EXPECT_EQ(f.state->Connection(), ConnectionState::NotConnected);
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"connection", "project", "pages", "pictures", "refreshed"}));

    ASSERT_TRUE(f.state->OpenProject(f.dir / "demo.gpu"));
    EXPECT_EQ(f.state->Project().State().Name, "demo");
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"image", "refreshed", "project", "pages", "pictures"}));

    // Not an archive: refused, nothing changes and nothing is told.
    std::ofstream(f.dir / "junk.gpu") << "junk";
    ASSERT_TRUE(f.state->CloseProject());
    f.Take();
    EXPECT_FALSE(f.state->OpenProject(f.dir / "junk.gpu"));
    EXPECT_FALSE(f.state->Project().State().IsOpen());
    EXPECT_TRUE(f.Take().empty());
}

// A project file handed over while another is open: a file that holds no project leaves the
// open one as it was and asks nothing; a project closes the open one with Close's question first.
TEST(AppState, AProjectFileHandedOverReplacesTheOpenProjectOnlyWhenItHoldsOne) {
    Fixture f;
    f.state->Start();
    ASSERT_TRUE(f.state->CreateProject("one", f.dir / "one.gpu"));
    ASSERT_TRUE(f.state->SaveProject());
    f.prompts.answers = {false};
    ASSERT_TRUE(f.state->CloseProject());
    ASSERT_TRUE(f.state->CreateProject("two", f.dir / "two.gpu"));
    ASSERT_TRUE(f.state->SaveProject());
    f.prompts.questions.clear();

    std::ofstream(f.dir / "junk.gpu") << "junk";
    {
        // A ZIP of names under temp/ that holds no settings is no project either.
        f.prompts.answers = {false};
        ASSERT_TRUE(f.state->CloseProject());
        ASSERT_TRUE(f.state->CreateProject("empty", f.dir / "empty.gpu"));
        fs::remove(f.dir / "temp" / "prj.ini.key");
        ASSERT_TRUE(Tmakeprjfile::Pack(f.g.Workdir(), f.dir / "empty.gpu"));
        ASSERT_TRUE(f.state->CloseProject());
        ASSERT_TRUE(f.state->OpenProject(f.dir / "two.gpu"));
        f.prompts.questions.clear();
    }
    for (const char* bad : {"junk.gpu", "empty.gpu", "missing.gpu"}) {
        EXPECT_FALSE(f.state->OpenProjectFile(f.dir / bad)) << bad;
        EXPECT_EQ(f.state->Project().State().FileName, f.dir / "two.gpu") << bad;
        EXPECT_TRUE(fs::exists(f.dir / "temp" / "prj.ini.key")) << bad;
    }
    EXPECT_TRUE(f.prompts.questions.empty());

    // The open project given again: nothing asked, nothing changed.
    f.Take();
    ASSERT_TRUE(f.state->OpenProjectFile(f.dir / "two.gpu"));
    EXPECT_TRUE(f.prompts.questions.empty());
    EXPECT_TRUE(f.Take().empty());

    f.prompts.answers = {false};
    ASSERT_TRUE(f.state->OpenProjectFile(f.dir / "one.gpu"));
    EXPECT_EQ(f.prompts.questions, std::vector<std::string>{"是否保存工程:two 到工程文件:" + (f.dir / "two.gpu").string()});
    EXPECT_EQ(f.state->Project().State().Name, "one");
    EXPECT_EQ(f.state->Project().State().FileName, f.dir / "one.gpu");

    // Without a project open it is Open.
    ASSERT_TRUE(f.state->CloseProject());
    ASSERT_TRUE(f.state->OpenProjectFile(f.dir / "two.gpu"));
    EXPECT_EQ(f.state->Project().State().Name, "two");
}

// The menu rules have their say on the connection at every refresh: without a project nothing
// reads as connected, whatever was set before.
TEST(AppState, WithoutAProjectTheRefreshLeavesNothingConnected) {
    Fixture f;
    f.state->Start();
    f.state->GoOffline("320X240", "8M");
    f.Take();
    f.state->Refresh();
    EXPECT_EQ(f.state->Connection(), ConnectionState::NotConnected);
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"connection", "refreshed"}));
    EXPECT_FALSE(fs::exists(f.dir / "temp" / "prj.ini.key")) << "no project: no settings saved";
}

// A stored page reaches the image and the settings files at once, and the page table's
// listeners hear of it; a refused page changes nothing.
TEST(AppState, AStoredPageIsBuiltAndSaved) {
    Fixture f;
    f.state->Start();
    ASSERT_TRUE(f.state->CreateProject("demo", f.dir / "demo.gpu"));
    f.Take();
    EXPECT_FALSE(f.state->SavePage("CLS(1);", "x")) << "no page chosen";
    EXPECT_TRUE(f.Take().empty());
    f.state->Pages().Choose(4);
    ASSERT_TRUE(f.state->SavePage("CLS(2);", "menu"));
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"pages", "image", "refreshed"}));
    THashTable stored;
    ASSERT_TRUE(stored.Load(f.dir / "temp", "prj.ini"));
    EXPECT_EQ(stored.GetValue("pgcn4"), "CLS(2);");
    EXPECT_EQ(stored.GetValue("page4"), "menu");
}

// Received bytes reach the receive log while the batch interface editor is in front, and not
// once the upload window has come to the front; other windows leave the view as it is.
TEST(AppState, TheWindowInFrontDecidesWhereReceivedBytesShow) {
    Fixture f;
    DeviceLink& link = f.state->Link();
    EXPECT_EQ(link.Receiving(), ReceiveView::Nowhere);
    f.state->WindowShown("pjm");
    f.state->WindowShown("start");
    link.HandleReceive("OK", 2);
    EXPECT_EQ(link.RxLog().Text(), "OK");
    EXPECT_EQ(f.Take(), std::vector<std::string>{"received"});
    f.state->WindowShown("sync");
    link.HandleReceive("W OK", 4);
    EXPECT_EQ(link.RxLog().Text(), "OK");
    EXPECT_EQ(link.ReplyBuffer, "OKW OK");
    EXPECT_TRUE(f.Take().empty());
}

// Closing the program ends an automatic search at its next probe; a new search starts afresh.
TEST(AppState, TheStopFlagEndsASearchAtItsNextProbe) {
    Fixture f;
    const std::vector<std::string> ports = {"/dev/quelmo-missing-1", "/dev/quelmo-missing-2"};
    Subscription stopper = f.state->Link().Logged.Subscribe([&](const std::string& line) {
        if (line.find("连接不上!") != std::string::npos) f.state->RequestStop();
    });
    EXPECT_FALSE(f.state->Search(ports, "3"));
    const auto& log = f.state->Link().ConnectionLog();
    EXPECT_EQ(log.back(), "/dev/quelmo-missing-1连接不上!");
    stopper.Cancel();
    EXPECT_TRUE(f.state->StopRequested());
    EXPECT_FALSE(f.state->Search(ports, "3"));
    EXPECT_EQ(log.back(), "没有发现串口屏!");
}

// The module goes away while connected: the port is closed, the connection log and a warning
// name the port, and the refresh brings menus and status panel up to date.
TEST(AppState, APortThatGoesAwayEndsTheConnection) {
    auto created = VirtualModule::Create({});
    ASSERT_TRUE(created.ok());
    auto module = std::move(*created);
    module->Start();
    Fixture f;
    f.state->Link().Timings = LinkTimings{150, 300, 50, 100};
    auto connected = f.state->Link().ManualConnect(module->DevicePath(), 115200, "3");
    ASSERT_TRUE(connected.ok() && *connected);
    f.Take();
    module->Hangup();
    PumpUntil(2000, [&] { return !f.prompts.warnings.empty(); });
    ASSERT_EQ(f.prompts.warnings.size(), 1u);
    const std::string lost = "串口" + module->DevicePath() + "已断开,连接已关闭。请检查连接线后重新连接串口屏!";
    EXPECT_EQ(f.prompts.warnings[0], lost);
    EXPECT_EQ(f.state->Link().ConnectionLog().back(), lost);
    EXPECT_EQ(f.state->Connection(), ConnectionState::NotConnected);
    EXPECT_FALSE(f.state->Port().IsOpen());
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"connection", "refreshed"}));
    f.state.reset();
    module->Stop();
    MainDispatcher().RunPending();
}

}  // namespace
}  // namespace quelmo::test
