/*
 * Drives a connected virtual module through the link's ways of sending, then checks what the
 * module received, the warnings raised and the echo in the receive log. ReceiveLog's trimming and
 * its view boundary are tested on their own. So are the status panel texts and the flash bar, both
 * built from a Trom. SendingTest connects in SetUp, so the module's command list already holds one
 * line before a test sends anything, and every WaitForLines count includes it.
 */
#include <gtest/gtest.h>

#include "core/gbk.h"
#include "link/receive_log.h"
#include "link_fixture.h"
#include "support/screen.h"

namespace quelmo::test {
namespace {

class SendingTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        StartModule();
        ASSERT_TRUE(Connect());
        // Receiving goes to the batch editor view here, so the module's replies are gathered by
        // the link, and the tests read them from RxLog and ReplyBuffer.
        link->SetReceiving(ReceiveView::BatchEditor);
    }
    // Waits until the module has seen `n` lines.
    void WaitForLines(size_t n) {
        // Polls rather than sleeps, because the module serves on its own thread; `n` counts the
        // connect's line as well.
        Eventually([&] { return module->Commands().size() >= n; });
    }
};

TEST_F(SendingTest, ThreeLinesOfTheEditAreaGoAsOneLine) {
    // The three CR LF separated lines reach the module joined with their breaks removed, so the
    // module sees one line, and the log records it after a "send:" prefix.
    ASSERT_TRUE(link->SendEditArea("CLS(0);\r\nBOX(0,0,9,9,1);\r\nDS12(0,0,'a',1);"));
    WaitForLines(2);
    const auto commands = module->Commands();
    EXPECT_EQ(commands.back(), "CLS(0);BOX(0,0,9,9,1);DS12(0,0,'a',1);");
    EXPECT_EQ(link->RxLog().Text(), "send:CLS(0);BOX(0,0,9,9,1);DS12(0,0,'a',1);\r\r\n");
}

TEST_F(SendingTest, SendFixedKeepsLineBreaks) {
    // Unlike SendEditArea, SendFixed passes the LF through, so the module stores a single command
    // that still holds its line break.
    ASSERT_TRUE(link->SendFixed("CLS(0);\nCLS(1);"));
    WaitForLines(2);
    EXPECT_EQ(module->Commands().back(), "CLS(0);\nCLS(1);");
}

TEST_F(SendingTest, MoreThan1024BytesWarnsAndIsStillSentWhole) {
    for (size_t length : {1023u, 1024u}) {
        messages.clear();
        // length bytes of text plus the CR: 1024 fits the module's buffer, 1025 does not.
        std::string text = "CLS(0);";
        // "CLS(0);" is 7 bytes, so 1016 or 1017 spaces follow it, making the text exactly `length`
        // bytes.
        text.append(length - text.size(), ' ');
        ASSERT_TRUE(link->SendEditArea(text));
        // Only the 1024-byte text, 1025 bytes with its CR, raises the buffer warning; at 1023 the
        // list stays empty.
        EXPECT_EQ(messages.size(), length == 1024u ? 1u : 0u) << length;
        if (!messages.empty()) {
            EXPECT_EQ(messages[0], "命令已经超出串口屏缓冲区，后面的指令可能无法正确执行!");
        }
    }
    WaitForLines(3);
    // The connect line plus two sends make three, and the last one arrived at its full 1024 bytes
    // even though it was warned about.
    EXPECT_EQ(module->Commands().back().size(), 1024u);
}

TEST_F(SendingTest, NothingIsSentOrEchoedWhileNotConnected) {
    link->Disconnect();
    // The send fails before anything reaches the wire, so the log stays empty, and the user gets
    // the connect-first message.
    EXPECT_FALSE(link->SendEditArea("CLS(0);"));
    EXPECT_EQ(messages.back(), "请先连接串口液晶屏再发送指令!");
    EXPECT_EQ(link->RxLog().Text(), "");
}

TEST_F(SendingTest, TheModuleRunsCommandTextOnItsScreenAndEchoesSend) {
    // The text is converted to GBK before sending, because the module works in that encoding; SEND
    // makes the module write its argument back.
    ASSERT_TRUE(link->SendEditArea(Utf8ToGbk("CLS(1);BOXF(10,10,20,20,2);SEND('你好');")));
    link->WaitQuiet(150);
    EXPECT_EQ(GbkToUtf8(link->ReplyBuffer), "你好");
    EXPECT_NE(link->RxLog().Text().find(Utf8ToGbk("你好")), std::string::npos);
    // The module is stopped before its screen is read, because the screen belongs to the serving
    // thread while it runs.
    module->Stop();
    Screen reference(320, 240);
    // The reference screen draws only the drawing commands, so any pixel that SEND or anything
    // else touched would show up as a difference.
    reference.Run("CLS(1);BOXF(10,10,20,20,2);");
    EXPECT_EQ(module->Screen().pixels(), reference.pixels.pixels());
}

TEST(ReceiveLog, BurstsJoinWithoutALineBreak) {
    ReceiveLog log;
    log.Append("W ");
    log.Append("OK");
    EXPECT_EQ(log.Text(), "W OK");
}

TEST(ReceiveLog, PassingTheLimitKeepsTheLastThreeLines) {
    ReceiveLog log;
    int changes = 0;
    // Counts one Changed signal per Append; three appends give the 3 checked at the end.
    const Subscription counted = log.Changed.Subscribe([&] { ++changes; });
    std::string text;
    for (int i = 0; i < 400; ++i) text += "line" + std::to_string(i) + "\r\n";
    ASSERT_LE(text.size(), ReceiveLog::kTrimAbove);
    log.Append(text);
    EXPECT_EQ(log.Text(), text);
    // Tops the log up to exactly kTrimAbove; reaching the limit does not trim, only passing it
    // does.
    log.Append(std::string(ReceiveLog::kTrimAbove - text.size(), 'x'));
    EXPECT_EQ(log.Text().size(), ReceiveLog::kTrimAbove);
    EXPECT_EQ(log.Generation(), 0u) << "added to only";
    log.Append("y");
    // After one more byte only the last three lines remain: the two final "lineN" lines and the
    // x's with "y", which gains a CR LF.
    EXPECT_EQ(log.Text(), "line398\r\nline399\r\n" + std::string(ReceiveLog::kTrimAbove - text.size(), 'x') + "y\r\n");
    EXPECT_EQ(log.Generation(), 1u) << "rewritten: a view shows it afresh";
    EXPECT_EQ(changes, 3);
}

// A view adds what came since it last looked, but never half a character: not the lead byte of
// a GBK pair whose second byte is still on its way, nor a CR that may be the start of CR LF.
TEST(ReceiveLog, AViewStopsBeforeAHalfCharacter) {
    const std::string ni = Utf8ToGbk("你");
    ASSERT_EQ(ni.size(), 2u);
    struct Case {
        std::string text;
        size_t from, end;
    };
    // Traced cases: "OK" plus a lone GBK lead byte shows only 2, "OK\r" holds back its CR, "\r"
    // followed by a GBK pair shows all 3 because the CR is not followed by LF, and a whole pair
    // followed by a lead byte, viewed from 2, adds nothing.
    for (const Case& c : {Case{"OK", 0, 2}, Case{"OK" + ni, 0, 4}, Case{"OK" + ni.substr(0, 1), 0, 2},
                          Case{"OK\r", 0, 2}, Case{"OK\r\n", 0, 4}, Case{ni + ni.substr(0, 1), 2, 2},
                          Case{"\r" + ni, 0, 3}}) {
        ReceiveLog log;
        log.Append(c.text);
        EXPECT_EQ(log.ShowableEnd(c.from), c.end) << c.text;
    }
}

TEST(StatusPanel, TextsFollowTheConnectionState) {
    TComm comm;
    Trom rom;
    DeviceLink link(comm, rom);
    // A 16M device of 480X272; only Source changes between cases, which is what the second label
    // depends on.
    rom.Device() = DeviceInfo{"QV1", 480, 272, "5.56", 556, 16, DeviceSource::kModule};
    struct Case {
        ConnectionState state;
        DeviceSource source;
        const char* label1;
        const char* label2;
    } cases[] = {{ConnectionState::NotConnected, DeviceSource::kModule, "串口屏未连接!", ""},
                 {ConnectionState::NotConnected, DeviceSource::kNone, "串口屏未连接!", ""},
                 // Not connected, the editors draw on the screen the open project remembers.
                 {ConnectionState::NotConnected, DeviceSource::kProject, "串口屏未连接!", "分辨率: 480X272   内存:16M"},
                 {ConnectionState::Connected, DeviceSource::kModule, "连接: SN:QV1", "分辨率: 480X272   内存:16M"},
                 {ConnectionState::Offline, DeviceSource::kOffline, "非连线编辑", "分辨率: 480X272   内存:16M"}};
    for (const Case& c : cases) {
        link.SetConnection(c.state);
        rom.Device().Source = c.source;
        const StatusPanel p = link.RefreshStatus();
        EXPECT_EQ(p.Label1, c.label1);
        EXPECT_EQ(p.Label2, c.label2);
        // The flash scale reads 0M, 8M and 16M in every connection state, being derived from the
        // device's memory size alone.
        EXPECT_EQ(p.Label3, "0M");
        EXPECT_EQ(p.Label4, "8M");
        EXPECT_EQ(p.Label5, "16M");
    }
}

TEST(StatusPanel, FlashBarMarksColumnsHoldingData) {
    Trom rom;
    rom.SetMemorySize(2);  // a column covers 4096 bytes
    const auto blank = FlashBarColumns(rom);
    // A Trom as created marks no column on the bar.
    EXPECT_EQ(std::count(blank.begin(), blank.end(), true), 0);
    // A single changed byte, the last one of column 3, is enough to mark that column.
    rom.Image()[4096 * 3 + 4095] = 0;
    rom.Image()[2 * 1024 * 1024] = 0;  // beyond the memory size: not on the bar
    auto columns = FlashBarColumns(rom);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), true), 1);
    EXPECT_TRUE(columns[3]);
}

}  // namespace
}  // namespace quelmo::test
