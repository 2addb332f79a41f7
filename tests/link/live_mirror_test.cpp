// The live mirror against the virtual module on a real pseudo-terminal, and the debouncer it
// waits with.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "display/tcmd.h"
#include "editors/design_lines.h"
#include "link/debounce.h"
#include "link/live_mirror.h"
#include "link/upload.h"
#include "link_fixture.h"

namespace quelmo::test {
namespace {

using Clock = std::chrono::steady_clock;
using Outcome = LiveMirror::Outcome;

// Milliseconds since t, truncated to a whole number.
int MsSince(Clock::time_point t) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

TEST(Debouncer, OnlyTheLatestRequestRunsAndNotBeforeItsTime) {
    MainDispatcher().RunPending();
    Debouncer d;
    std::vector<int> ran;
    const auto start = Clock::now();
    // The second Arm, about 30 ms later, replaces this task and restarts the delay.
    d.Arm(std::chrono::milliseconds(80), [&] { ran.push_back(1); });
    PumpWait(30);
    const auto second = Clock::now();
    int waited = -1;
    d.Arm(std::chrono::milliseconds(80), [&] {
        ran.push_back(2);
        waited = MsSince(second);
    });
    // Armed tasks run as posted work, so the dispatcher has to be pumped for them to run.
    EXPECT_TRUE(PumpUntil(3000, [&] { return !ran.empty(); }));
    // An extra 120 ms shows that the replaced task never runs late.
    PumpWait(120);
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_GE(waited, 80);
    // The run came at least 80 ms after the second Arm, which itself came about 30 ms in, so at
    // least 110 ms in all.
    EXPECT_GE(MsSince(start), 110);
    EXPECT_FALSE(d.Armed());

    d.Arm(std::chrono::milliseconds(20), [&] { ran.push_back(3); });
    // Cancel comes before the 20 ms delay is up, so task 3 never runs.
    d.Cancel();
    PumpWait(100);
    EXPECT_EQ(ran, std::vector<int>{2});
    {
        // Gone before its task was run: what it posted does nothing.
        Debouncer gone;
        gone.Arm(std::chrono::milliseconds(1), [&] { ran.push_back(4); });
        // Sleeping without pumping leaves the task due but not yet run when the debouncer is
        // destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    PumpWait(50);
    EXPECT_EQ(ran, std::vector<int>{2});
}

class LiveMirrorTest : public ModuleTest {
protected:
    // Lines of the module that are designs the mirror sent.
    std::vector<std::string> Designs() { return Lines("CLS(0);"); }
    // Counts the module's lines that equal line exactly, not by prefix.
    size_t CountOf(std::string_view line) {
        const auto all = module->Commands();
        return static_cast<size_t>(std::count(all.begin(), all.end(), line));
    }
};

TEST_F(LiveMirrorTest, ADragReachesTheModuleOnceItRestsAndTheScreenEqualsTheRender) {
    StartModule();
    ASSERT_TRUE(Connect());
    LiveMirror mirror(*link);
    int statuses = 0;
    mirror.OnStatus = [&] { ++statuses; };
    ASSERT_TRUE(mirror.Start().ok());

    // A frame dragged in ten steps 20 ms apart: only where it comes to rest is sent.
    std::vector<std::string> lines = {"BOXF(0,0,320,240,3)", "", "[SXY(100,100);BOX(0,0,30,30,4);SXY(0,0);]",
                                      "CIR(200,120,30,5)"};
    // The frame moves through x = 10 to 100. Each Changed replaces the pending design, so only the
    // x = 100 position is sent.
    for (int x = 10; x <= 100; x += 10) {
        lines[1] = "BOXF(" + std::to_string(x) + ",20," + std::to_string(x + 60) + ",80,2)";
        mirror.Changed(EndDesignText(lines));
        PumpWait(20);
    }
    const auto rested = Clock::now();
    ASSERT_TRUE(Eventually([&] { return module->LinesDone() >= 2 && !Designs().empty(); }, 2000));
    // The design reaches the module within 500 ms of the last change.
    EXPECT_LT(MsSince(rested), 500);
    // Waiting past the quiet period shows that no second copy follows.
    PumpWait(LiveMirror::kQuietMs + 100);
    // The sent text is CLS(0); followed by each line ending in ';', with the bracketed group
    // inlined and the empty line dropped.
    const std::string sent =
        "CLS(0);BOXF(0,0,320,240,3);BOXF(100,20,160,80,2);SXY(100,100);BOX(0,0,30,30,4);SXY(0,0);CIR(200,120,30,5);";
    EXPECT_EQ(Designs(), std::vector<std::string>{sent});
    EXPECT_EQ(mirror.LastOutcome(), Outcome::kSent);
    // The size counts the trailing CR, hence the +1.
    EXPECT_EQ(mirror.LastSize(), sent.size() + 1);
    ASSERT_TRUE(mirror.LastReceived());
    EXPECT_LT(std::chrono::system_clock::now() - *mirror.LastReceived(), std::chrono::seconds(2));
    EXPECT_GE(statuses, 2);  // waiting, then sent

    // The same design again is not sent; a change is.
    mirror.Changed(EndDesignText(lines));
    // An identical design gives kUnchanged and sends nothing.
    EXPECT_TRUE(Eventually([&] { return mirror.LastOutcome() == Outcome::kUnchanged; }));
    lines[3] = "CIR(200,120,20,6)";
    mirror.Changed(EndDesignText(lines));
    ASSERT_TRUE(Eventually([&] { return Designs().size() == 2; }));
    const std::string last = Designs().back();
    ASSERT_TRUE(Eventually([&] { return module->LinesDone() >= 3; }));

    // The module is stopped so its screen cannot change. The last design is then rendered locally
    // into a 320x240 buffer and must match the module pixel for pixel.
    module->Stop();
    Trom flash;
    Tcmd cmd(flash);
    PixelBuffer expected(320, 240);
    cmd.Screen().SetSurface(expected.View());
    cmd.RunText(last + ";");
    EXPECT_TRUE(module->Screen().pixels() == expected.pixels()) << "the module shows the design as it renders";
}

TEST_F(LiveMirrorTest, ADesignOverTheBufferIsRefusedWithItsSize) {
    StartModule();
    ASSERT_TRUE(Connect());
    LiveMirror mirror(*link);
    ASSERT_TRUE(mirror.Start().ok());
    // "CLS(0);" + 1016 bytes + CR is 1024: sent; one byte more is not.
    std::string design = "BOX(0,0,9,9,1);";
    while (design.size() < 1016) design += "PS(1,1,1);";
    // 7 for CLS(0); plus 1016 plus the CR is 1024. The trailing CR LF passed to Changed does not
    // count.
    design.resize(1016, ';');
    mirror.Changed(design + "\r\n");
    ASSERT_TRUE(Eventually([&] { return mirror.LastOutcome() == Outcome::kSent; }));
    EXPECT_EQ(mirror.LastSize(), 1024u);
    // One more ';' gives 1017 design bytes, so 1025 in all.
    mirror.Changed(design + ";");
    ASSERT_TRUE(Eventually([&] { return mirror.LastOutcome() == Outcome::kTooLong; }));
    EXPECT_EQ(mirror.Reason(), "the design takes 1025 bytes, more than the module's 1024-byte command buffer: not sent");
    // A refused design leaves the mirror running.
    EXPECT_TRUE(mirror.Running());
    PumpWait(100);
    EXPECT_EQ(Designs().size(), 1u);
}

TEST_F(LiveMirrorTest, NothingGoesOutWhileAnUploadWaitsAndTheDesignFollowsIt) {
    VirtualModuleOptions options;
    options.throttle = true;  // four sectors take about a second and a half
    StartModule(options);
    ASSERT_TRUE(Connect());
    // Fills sectors 300 to 303, 4096 bytes each, so that the upload has data to send.
    for (int s = 300; s < 304; ++s) std::memset(rom.Image() + s * 4096, s & 0x7F, 4096);
    LiveMirror mirror(*link);
    ASSERT_TRUE(mirror.Start().ok());
    SyncUpload upload(*link);
    Clock::time_point changed{};
    upload.OnProgress = [&](int done, int) {
        // The change arrives after the upload's first step, while the upload is still going.
        if (done == 1) {
            mirror.Changed("BOXF(0,0,50,50,2);");
            changed = Clock::now();
        }
    };
    ASSERT_EQ(upload.Run({300 * 16, 3 * 16}), SyncUpload::Outcome::Done);
    // More than two quiet periods pass before the upload ends, so the design was held back rather
    // than merely late.
    EXPECT_GT(MsSince(changed), 2 * LiveMirror::kQuietMs) << "the design was due during the upload";
    EXPECT_TRUE(Designs().empty());
    ASSERT_TRUE(Eventually([&] { return Designs().size() == 1; }));
    const auto all = module->Commands();
    const auto design = std::find(all.begin(), all.end(), "CLS(0);BOXF(0,0,50,50,2);");
    const auto verify = std::find_if(all.rbegin(), all.rend(), [](const std::string& c) { return c.rfind(";RCPG(", 0) == 0; });
    ASSERT_NE(design, all.end());
    ASSERT_NE(verify, all.rend());
    // Turns the reverse iterator into a forward index so that the two positions can be compared.
    const auto last_exchange = all.rend() - verify - 1, design_at = design - all.begin();
    EXPECT_LT(last_exchange, design_at) << "after the upload's last exchange";
}

TEST_F(LiveMirrorTest, AHangUpEndsMirroringAndNothingIsSent) {
    StartModule();
    ASSERT_TRUE(Connect());
    LiveMirror mirror(*link);
    ASSERT_TRUE(mirror.Start().ok());
    mirror.Changed("BOX(0,0,9,9,1);");
    // The hang-up comes during the change's quiet period.
    module->Hangup();  // while the change waits
    ASSERT_TRUE(Eventually([&] { return mirror.LastOutcome() == Outcome::kStopped; }));
    EXPECT_FALSE(mirror.Running());
    EXPECT_EQ(mirror.Reason(), "the module is no longer connected");
    EXPECT_EQ(link->Connection(), ConnectionState::NotConnected);
    EXPECT_TRUE(Designs().empty());
    // After the hang-up stop, Changed starts nothing, and Start fails because no module is
    // connected.
    mirror.Changed("BOX(0,0,9,9,2);");
    EXPECT_FALSE(mirror.Running());
    EXPECT_FALSE(mirror.Start().ok());
}

TEST_F(LiveMirrorTest, OnlyAConnectedModuleIsMirrored) {
    StartModule();
    LiveMirror mirror(*link);
    const Status refused = mirror.Start();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "no module is connected");
    // An offline state is refused just as an unconnected one is.
    link->SetConnection(ConnectionState::Offline);  // offline editing: no port
    EXPECT_FALSE(mirror.Start().ok());
    link->SetConnection(ConnectionState::NotConnected);
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(mirror.Start().ok());
    // After Stop, a change is dropped and the outcome stays kStopped.
    mirror.Stop();
    mirror.Changed("BOX(0,0,9,9,1);");
    PumpWait(LiveMirror::kQuietMs + 100);
    EXPECT_TRUE(Designs().empty());
    EXPECT_EQ(mirror.LastOutcome(), Outcome::kStopped);
}

}  // namespace
}  // namespace quelmo::test
