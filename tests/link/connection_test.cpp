/*
 * Tests DeviceLink against a virtual module on a pseudo-terminal, through the ModuleTest fixture.
 * Each test starts a module with chosen sizes, firmware, baud rate or faults. It then connects by
 * ManualConnect or AutoSearch and checks four things: the device info kept in the fixture's Trom,
 * the connection state, whether the port is open, and the text collected in logs (logged lines)
 * and messages (what the user is told). Tests that loop over cases call TearDown and clear the
 * collected text between cases, because the fixture holds a single module and link.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/dispatcher.h"
#include "core/gbk.h"
#include "link_fixture.h"

namespace quelmo::test {
namespace {

using ConnectionTest = ModuleTest;

TEST_F(ConnectionTest, AnSnReplyFillsTheDeviceInfo) {
    VirtualModuleOptions o;
    o.width = 480;
    o.height = 272;
    o.memory = 4;
    o.serial = "QV123456789012";
    StartModule(o);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(link->Connection(), ConnectionState::Connected);
    const DeviceInfo& d = rom.Device();
    EXPECT_EQ(d.SerialNo, "QV123456789012");
    EXPECT_EQ(d.ScreenWidth, 480);
    EXPECT_EQ(d.ScreenHeight, 272);
    // With no firmware option the module reports 5.56, which is kept both as text and as the
    // number 556.
    EXPECT_EQ(d.FirmwareText, "5.56");
    EXPECT_EQ(d.FirmwareNo, 556);
    EXPECT_EQ(d.MemorySize, 4);
    EXPECT_EQ(d.Source, DeviceSource::kModule);  // the open project remembers it
    // The first logged line is the INF query as sent, with a leading ';' and a trailing CR.
    EXPECT_EQ(logs.front(), "发送:;INF;\r");
}

TEST_F(ConnectionTest, AnOkReplyIsAcceptedWithoutTouchingTheDeviceInfo) {
    VirtualModuleOptions o;
    // With inf_ok the module answers OK instead of an SN reply. The connect still succeeds, but
    // the fields set beforehand must survive it.
    o.faults.inf_ok = true;
    StartModule(o);
    rom.Device().SerialNo = "before";
    rom.Device().MemorySize = 2;
    rom.Device().Source = DeviceSource::kOffline;
    ASSERT_TRUE(Connect());
    EXPECT_EQ(rom.Device().SerialNo, "before");
    EXPECT_EQ(rom.Device().MemorySize, 2);
    EXPECT_EQ(rom.Device().Source, DeviceSource::kOffline);
}

TEST_F(ConnectionTest, FirmwareOlderThan5Point5IsRefused) {
    struct Case {
        const char* firmware;
        bool accepted;
    } cases[] = {{"5.49", false}, {"5.56", true}, {"6.00", true}};
    for (const Case& c : cases) {
        // TearDown drops the link, closes the port, stops the module and runs pending work, so
        // each case starts clean. The messages are cleared because a refusal must leave exactly
        // two.
        TearDown();
        messages.clear();
        VirtualModuleOptions o;
        o.firmware = c.firmware;
        StartModule(o);
        // Source starts as kProject, so each case shows it being overwritten: kModule on
        // acceptance, kNone on refusal.
        rom.Device().Source = DeviceSource::kProject;
        EXPECT_EQ(Connect(), c.accepted) << c.firmware;
        // A refused module's sizes are in the device info, but nobody's screen.
        EXPECT_EQ(rom.Device().Source, c.accepted ? DeviceSource::kModule : DeviceSource::kNone) << c.firmware;
        if (!c.accepted) {
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[0], std::string("当前版本的Quelmo只支持V5.5+的串口屏,您当前连接的设备是") + c.firmware +
                                       ";请按照说明书进行升级后再使用新版Quelmo);");
            EXPECT_EQ(messages[1], "未发现该串口连接有Veltra串口屏!");
            EXPECT_FALSE(comm.IsOpen());
            EXPECT_EQ(link->Connection(), ConnectionState::NotConnected);
        }
    }
}

TEST_F(ConnectionTest, AReplyInSeveralBurstsIsCollectedWhole) {
    VirtualModuleOptions o;
    // The fixture's first timing is 150, so bursts 100 ms apart fall inside one reply.
    o.faults.split_ms = 100;  // within the 150 ms quiet period
    o.serial = "SPLIT000000001";
    StartModule(o);
    ASSERT_TRUE(Connect());
    // Clearing the info first proves that QueryDevice refilled it by itself. With no memory option
    // the module reports 16.
    rom.Device() = DeviceInfo{};
    // The short wait, as the automatic search uses it.
    EXPECT_TRUE(link->QueryDevice(false));
    EXPECT_EQ(rom.Device().SerialNo, "SPLIT000000001");
    EXPECT_EQ(rom.Device().MemorySize, 16);
}

TEST_F(ConnectionTest, UsetOnlyWhenTheModuleWasFoundBelow115200) {
    struct Case {
        uint32_t rate;
        bool keep;
        bool uset;
    } cases[] = {{9600, false, true}, {115200, false, false}, {9600, true, false}};
    for (const Case& c : cases) {
        TearDown();
        logs.clear();
        VirtualModuleOptions o;
        o.baud = c.rate;
        StartModule(o);
        link->KeepBaud = c.keep;
        ASSERT_TRUE(Connect(c.rate));
        EXPECT_EQ(Lines(";USET(6);").size(), c.uset ? 1u : 0u) << c.rate;
        const uint32_t now = c.uset ? 115200 : c.rate;
        EXPECT_EQ(comm.BaudRate(), now);
        EXPECT_EQ(module->Baud(), now);
        if (c.uset) {
            EXPECT_EQ(logs.back(), "强制串口到115200传输!");
        }
        // Still talking after the switch.
        EXPECT_TRUE(link->QueryDevice(false));
    }
}

TEST_F(ConnectionTest, ASilentPortIsNotAModule) {
    VirtualModuleOptions o;
    o.baud = 9600;  // deaf at 115200
    StartModule(o);
    // The module only listens at 9600, so nothing answers at 115200 and the port is closed again.
    EXPECT_FALSE(Connect(115200));
    EXPECT_EQ(messages.back(), "未发现该串口连接有Veltra串口屏!");
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_EQ(link->Connection(), ConnectionState::NotConnected);
}

TEST_F(ConnectionTest, AutomaticSearchTriesEveryPortAndRate) {
    VirtualModuleOptions o;
    o.baud = 19200;
    StartModule(o);
    int connected = 0;
    // The subscription is held for the whole test. The counter rises only on changes into
    // Connected, so it shows one connect despite the many ports and rates tried.
    const Subscription counted = link->ConnectionChanged.Subscribe([&] { connected += link->Connection() == ConnectionState::Connected; });
    const std::string port = module->DevicePath();
    // The missing path fails to open and is logged. The module's port is then tried from 2400
    // upward until 19200 answers, and the link ends at 115200.
    ASSERT_TRUE(link->AutoSearch({"/dev/quelmo-missing", port}, "3"));
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(link->Connection(), ConnectionState::Connected);
    const std::vector<std::string> expected_start = {"连接日志:", "测试/dev/quelmo-missing @ 2400",
                                                     "/dev/quelmo-missing连接不上!", "测试" + port + " @ 2400"};
    const auto& log = link->ConnectionLog();
    ASSERT_GE(log.size(), expected_start.size());
    EXPECT_TRUE(std::equal(expected_start.begin(), expected_start.end(), log.begin()));
    EXPECT_NE(std::find(log.begin(), log.end(), "测试" + port + " @ 19200"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "发现串口屏!"), log.end());
    EXPECT_EQ(messages.back(), "发现串口屏!");
    EXPECT_EQ(comm.BaudRate(), 115200u);

    // While connected a search is refused.
    EXPECT_FALSE(link->AutoSearch({port}, "3"));
    EXPECT_EQ(messages.back(), "请先关闭串口!");
}

TEST_F(ConnectionTest, ASearchThatFindsNothingSaysSo) {
    StartModule();
    // With no ports, the empty-list placeholder is tried once at 2400 and fails. The search also
    // leaves the read interval timeout at 0 rather than the fixture's 3.
    EXPECT_FALSE(link->AutoSearch({}, "x"));
    EXPECT_EQ(comm.ReadIntervalTimeout(), 0u);
    const auto& log = link->ConnectionLog();
    EXPECT_EQ(log[1], "测试无串口 @ 2400");
    EXPECT_EQ(log[2], "无串口连接不上!");
    EXPECT_EQ(log.back(), "没有发现串口屏!");
}

// A stop asked for while the connect waits for the reply ends the wait there: nothing is
// connected, taken from the half-read reply or told.
TEST_F(ConnectionTest, AStopEndsTheWaitForTheReply) {
    StartModule();
    // A 20-second wait means that only the stop can end it within the 5-second bound checked
    // below.
    link->Timings.long_wait = 20000;  // far longer than the test runs
    bool stop = false;
    link->StopRequested = [&stop] { return stop; };
    rom.Device().SerialNo = "before";
    // The stop reaches the main thread as the user's cancel does, as work handed to it.
    const auto start = std::chrono::steady_clock::now();
    std::thread cancel([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The flag is set through the dispatcher, so the link must run posted work while it waits
        // for the reply in order to ever see it.
        MainDispatcher().Post([&stop] { stop = true; });
    });
    auto r = link->ManualConnect(module->DevicePath(), 115200, "3");
    cancel.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // A stop is not an error: the result is ok but false, and no message is shown.
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(*r);
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_EQ(link->Connection(), ConnectionState::NotConnected);
    EXPECT_EQ(rom.Device().SerialNo, "before");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConnectionTest, ManualConnectRefusesADelayThatIsNotANumber) {
    StartModule();
    // A delay of "3ms" does not parse as a number, so the call fails before the port is opened.
    auto r = link->ManualConnect(module->DevicePath(), 115200, "3ms");
    ASSERT_FALSE(r.ok());
    EXPECT_FALSE(comm.IsOpen());
    auto missing = link->ManualConnect("/dev/quelmo-missing", 115200, "3");
    EXPECT_EQ(missing.error().message, "打开串口出错\r\n此串口不存在或被占用");
}

TEST_F(ConnectionTest, ErrorDetectionSendsTheWireTestAndLogsTheEcho) {
    StartModule();
    // ErrorDetect opens the port, sends the wire test and closes it again without connecting.
    ASSERT_TRUE(link->ErrorDetect(module->DevicePath(), 115200).ok());
    EXPECT_EQ(link->Connection(), ConnectionState::NotConnected);
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_EQ(link->ConnectionLog().back(), "如果您看到此信息表示TTL线的RX端与串口屏的TX端线路正常,串口屏连接正常!");
    ASSERT_EQ(Lines("CLS(0);BS12(").size(), 1u);
    // The module's recorded line lacks the CR, so one is added before it is compared with the GBK
    // bytes of kDetectCommand.
    EXPECT_EQ(Lines("CLS(0);")[0] + "\r", Utf8ToGbk(link_text::kDetectCommand));
}

// A module that hangs up while connected: the link closes the port and says so, once.
TEST_F(ConnectionTest, AHangUpWhileConnectedEndsTheConnection) {
    StartModule();
    ASSERT_TRUE(Connect());
    module->Hangup();
    // The hang-up is noticed asynchronously, so posted work is pumped until the state drops.
    EXPECT_TRUE(Eventually([&] { return link->Connection() == ConnectionState::NotConnected; }));
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "串口连接已断开!"), 1);
    EXPECT_EQ(logs.back(), "串口连接已断开!");
    // Sending is refused once the link is not connected.
    EXPECT_FALSE(link->SendFixed("CLS(0);"));  // refused: not connected
}

}  // namespace
}  // namespace quelmo::test
