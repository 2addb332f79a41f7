/*
 * Checks SyncUpload, which copies a Trom image onto a module's flash. The tests cover parsing the
 * module's RCPG checksum reply, the per-sector checksum, and the unit ranges each upload button
 * covers. Then full runs against a 2 MB virtual module check which sectors are written with BUP
 * blocks or erased with EMEM, and how injected faults end a run. UploadTest::Begin must follow any
 * Sector calls, because it copies module_flash into the module when it starts. ModuleHoldsTheImage
 * stops the module, so it comes last in a test. UploadWire plays the module by hand on a pty to
 * inspect the raw block bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>

#include "flash/layout.h"
#include "link/upload.h"
#include "link_fixture.h"

namespace quelmo::test {
namespace {

constexpr size_t kMb = 1024 * 1024;

TEST(RcpgReply, EntriesUpToTheClosingEquals) {
    struct Case {
        const char* reply;
        bool ok;
        std::vector<std::pair<int, uint32_t>> sums;
    } cases[] = {
        {"=2,1A|3,FF|=OK", true, {{2, 0x1A}, {3, 0xFF}}},
        {"RCPG=10,FFFFFC00|=OK", true, {{16, 0xFFFFFC00}}},
        {"=2,1A", false, {}},
        {"=2,1A|3,FF", false, {{2, 0x1A}}},
        {"=2,1a|=OK", false, {}},
        {"5,7|=OK", false, {}},  // reading starts after the first "="
        {"5,7|6,8|", false, {{5, 7}, {6, 8}}},  // no "=": from the first character
        {"=FFFFFFFFFF,1|2,3|=", true, {{2, 3}}},  // sectors outside the table are ignored
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Sums start at zero, so an entry the parser skips or rejects stays 0 and shows up in the
        // comparison with `expected`.
        std::array<uint32_t, kMaxSectors> sums{};
        // Returns true only when the entries end with a closing "=", optionally followed by OK.
        // Entries read before a failure are kept, as in "=2,1A|3,FF", where only the first entry
        // ends in "|". Lowercase hex stops the reading.
        EXPECT_EQ(ParseRcpgReply(c.reply, sums), c.ok) << c.reply;
        std::array<uint32_t, kMaxSectors> expected{};
        for (auto [s, v] : c.sums) expected[s] = v;
        EXPECT_EQ(sums, expected) << c.reply;
    }
}

TEST(SectorSum, FirmwareAbove555AddsTheSumToTheXor) {
    Trom rom;
    const uint8_t words[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    // Sector 1 holds the 32-bit words 1 and 2, and the rest of it is zero.
    std::memcpy(rom.Image() + 4096, words, sizeof words);
    std::memset(rom.Image() + 4096 + 8, 0, 4096 - 8);
    struct Case {
        int firmware;
        uint32_t blank, data;
    } cases[] = {{555, 0, 3}, {556, 0xFFFFFC00u, 6}};
    for (const Case& c : cases) {
        rom.Device().FirmwareNo = c.firmware;
        EXPECT_EQ(rom.SectorSum(0), c.blank);
        EXPECT_EQ(rom.SectorSum(1), c.data);
    }
}

TEST(UploadRanges, ButtonsCoverTheirRegions) {
    using B = SyncUpload::Button;
    using R = std::vector<std::pair<int, int>>;
    auto ranges = [](B b, int mb, int64_t end) {
        R out;
        for (auto r : SyncUpload::RangesFor(b, mb, end)) out.emplace_back(r.start_unit, r.units);
        return out;
    };
    // Ranges in 256-byte units, from the flash layout: [from, to) as (start, length).
    auto span = [](uint32_t from, uint32_t to) {
        // Converts byte offsets into the (start, length) pairs in 256-byte units that RangesFor
        // returns.
        return std::pair<int, int>(static_cast<int>(from / flash::kUnit), static_cast<int>((to - from) / flash::kUnit));
    };
    for (int mb : {2, 16})  // everything from the config block to the end of the module's flash
        EXPECT_EQ(ranges(B::All, mb, 0), (R{span(flash::kConfigBlock, static_cast<uint32_t>(mb) * flash::kMegabyte)})) << mb;
    // The mini font's index up to the picture index, and its glyphs up to the page table.
    EXPECT_EQ(ranges(B::Fonts, 2, 0), (R{span(flash::kMiniIndex, flash::kPicIndex), span(flash::kMiniGlyphs, flash::kPageTable)}));
    EXPECT_EQ(ranges(B::Pages, 2, 0), (R{span(flash::kPageTable, flash::kPicData)}));
    // The picture index, and the picture data up to the last whole unit before its end.
    const uint32_t end = flash::kPicData + 70000;
    // The picture data range ends at `end` rounded down to a whole unit.
    EXPECT_EQ(ranges(B::Pictures, 2, end),
              (R{span(flash::kPicIndex, flash::kPicIndex + flash::kPicIndexSize),
                 span(flash::kPicData, end / flash::kUnit * flash::kUnit)}));
    // The numbers as the module knows them.
    EXPECT_EQ(span(flash::kMiniGlyphs, flash::kPageTable), (std::pair<int, int>(1888, 1696)));
    // Worked numbers: kPicData is unit 4096, and 70000 bytes make 273 whole units, since 273 × 256
    // = 69888.
    EXPECT_EQ(span(flash::kPicData, end / flash::kUnit * flash::kUnit), (std::pair<int, int>(4096, 273)));
}

class UploadTest : public ModuleTest {
protected:
    // A 2 MB module (512 sectors) holding `module_flash`, connected, and an upload with short
    // time limits.
    void Begin(VirtualModuleOptions o = {}) {
        // Always 2 MB, whatever the options say, so module_flash and the checks can assume 512
        // sectors of 4096 bytes.
        o.memory = 2;
        StartModule(o);
        module->Stop();  // the flash belongs to the serving thread while it runs
        std::memcpy(module->Flash().Image(), module_flash.data(), module_flash.size());
        module->Start();
        // Connecting sends the first command, so commands[0] is already taken when an upload
        // starts.
        ASSERT_TRUE(Connect());
        upload = std::make_unique<SyncUpload>(*link);
        upload->Timings = UploadTimings{1000, 300, 300, 300, 50, 1000};
        // Collects the upload's own log lines ("Send:", "msec:", "rec:" and others), which the
        // tests check in order.
        upload->OnLog = [this](const std::string& s) { upload_log.push_back(s); };
    }
    // Fills sector s of the image (and of the module's starting flash when `same`).
    void Sector(int s, uint8_t seed, bool same) {
        // The seed fixes the bytes, so one seed gives identical sectors in the image and in the
        // module's flash.
        std::mt19937 rng(seed);
        for (size_t i = 0; i < flash::kSectorSize; ++i) {
            const auto b = static_cast<uint8_t>(rng());
            rom.Image()[s * flash::kSectorSize + i] = b;
            if (same) module_flash[s * flash::kSectorSize + i] = b;
        }
    }
    bool ModuleHoldsTheImage(size_t from = flash::kSectorSize) {
        module->Stop();
        // Starts at sector 1 by default, since sector 0 lies outside every upload range and is
        // never written.
        return std::memcmp(module->Flash().Image() + from, rom.Image() + from, 2 * kMb - from) == 0;
    }

    // Starts erased (all 0xFF); a sector left untouched here and in rom counts as already
    // matching.
    std::vector<uint8_t> module_flash = std::vector<uint8_t>(2 * kMb, 0xFF);
    std::unique_ptr<SyncUpload> upload;
    std::vector<std::string> upload_log;
};

TEST_F(UploadTest, AModuleThatHoldsTheImageGetsOnlyTheChecksumQuery) {
    Sector(5, 1, true);
    Sector(300, 2, true);
    Begin();
    EXPECT_EQ(upload->Press(SyncUpload::Button::All), SyncUpload::Outcome::Done);
    EXPECT_EQ(messages.back(), "上传完成!");
    const auto commands = module->Commands();
    ASSERT_EQ(commands.size(), 2u);
    // One checksum query over sectors 1 to 511 covers the whole All range. Every sum agreed, so no
    // BUP or EMEM followed.
    EXPECT_EQ(commands[1], ";RCPG(1,511);");
    EXPECT_EQ(upload_log[0], "Send:;RCPG(1,511);\r");
    EXPECT_EQ(upload_log[1].rfind("msec:", 0), 0u);
    // Sector 1 is blank on both sides and reports 0xFFFFFC00, the blank sum for firmware 556.
    EXPECT_EQ(upload_log[2].rfind("rec:=1,FFFFFC00|", 0), 0u);
    // Every sector of the range is done, the others are outside it.
    EXPECT_EQ(upload->SectorMap()[0], SyncUpload::kOutside);
    EXPECT_EQ(upload->SectorMap()[1], SyncUpload::kDone);
    EXPECT_EQ(upload->SectorMap()[511], SyncUpload::kDone);
    EXPECT_EQ(upload->SectorMap()[512], SyncUpload::kOutside);
}

TEST_F(UploadTest, OldFirmwareChecksumsAgreeToo) {
    Sector(7, 3, true);
    VirtualModuleOptions o;
    o.firmware = "5.55";
    Begin(o);
    // The firmware string "5.55" becomes FirmwareNo 555, which selects the XOR-only checksum.
    EXPECT_EQ(rom.Device().FirmwareNo, 555);
    EXPECT_EQ(upload->Press(SyncUpload::Button::All), SyncUpload::Outcome::Done);
    EXPECT_EQ(module->Commands().size(), 2u);
}

TEST_F(UploadTest, ABlankImageSectorIsOneErase) {
    Sector(230, 4, false);
    // The image sector is blank after rom.Erase, while the module's is all zeros, so the sector
    // differs with nothing to write. It is erased and never sent.
    std::fill_n(module_flash.begin() + 230 * flash::kSectorSize, flash::kSectorSize, 0x00);
    rom.Erase();
    Begin();
    EXPECT_EQ(upload->Press(SyncUpload::Button::Pages), SyncUpload::Outcome::Done);
    EXPECT_EQ(Lines(";EMEM(").size(), 1u);
    EXPECT_EQ(Lines(";EMEM(")[0], ";EMEM(230);");
    EXPECT_TRUE(Lines(";BUP(").empty());
    // A single sector is confirmed with a count of 0, as in ";RCPG(230,0);".
    EXPECT_EQ(Lines(";RCPG(").back(), ";RCPG(230,0);");  // the confirmation
    EXPECT_NE(std::find(upload_log.begin(), upload_log.end(), "OK"), upload_log.end());
    EXPECT_TRUE(ModuleHoldsTheImage());
}

TEST_F(UploadTest, AFullSyncWritesWhatDiffersAndAsksForARestartWhenSector1Changed) {
    struct Case {
        bool sector1_differs;
        const char* message;
    } cases[] = {{true, "上传完成! 您修改了串口屏的内存分区配置，需要重启(断电)配置才能生效！"}, {false, "上传完成!"}};
    for (const Case& c : cases) {
        TearDown();
        module_flash.assign(2 * kMb, 0xFF);
        rom.Erase();
        // Sector 1 matches only in the second case. Sectors 2 and 511 always differ, and sector
        // 100 always matches.
        Sector(1, 9, !c.sector1_differs);
        Sector(2, 10, false);
        Sector(511, 11, false);
        Sector(100, 12, true);
        // Ten zero bytes in an otherwise erased module sector make sector 50 the single EMEM.
        std::fill_n(module_flash.begin() + 50 * flash::kSectorSize, 10, 0x00);  // the image has FF there
        Begin();
        EXPECT_EQ(upload->Press(SyncUpload::Button::All), SyncUpload::Outcome::Done);
        EXPECT_EQ(messages.back(), c.message);
        EXPECT_EQ(upload->ConfigChanged(), c.sector1_differs);
        // Four 1024-byte blocks per 4096-byte sector: sectors 1, 2 and 511 give 12 blocks, or 8
        // when sector 1 matches.
        EXPECT_EQ(Lines(";BUP(").size(), c.sector1_differs ? 12u : 8u);
        EXPECT_EQ(Lines(";EMEM(").size(), 1u);
        EXPECT_TRUE(ModuleHoldsTheImage());
    }
}

TEST_F(UploadTest, OkokBringsTenPreamblesAndARestartOfTheSector) {
    Sector(3, 5, false);
    VirtualModuleOptions o;
    // The module answers its second block with the OKOK fault. The upload then sends ten preambles
    // and writes sector 3 again from its first block at unit 48.
    o.faults.okok_at = 2;
    Begin(o);
    EXPECT_EQ(upload->Press(SyncUpload::Button::All), SyncUpload::Outcome::Done);
    std::vector<std::string> seen;
    for (const auto& c : module->Commands())
        if (c.rfind(";BUP(", 0) == 0 || c.find("NOPA") != std::string::npos) seen.push_back(c);
    std::string preamble;
    for (int i = 0; i < 30; ++i) preamble += "NOPA";
    std::vector<std::string> expected = {";BUP(48,", ";BUP(52,"};
    for (int i = 0; i < 10; ++i) expected.push_back(preamble);
    for (int a : {48, 52, 56, 60}) expected.push_back(";BUP(" + std::to_string(a) + ",");
    ASSERT_EQ(seen.size(), expected.size());
    // Compares prefixes only, because each BUP line continues with a second argument.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].rfind(expected[i], 0), 0u) << i << " " << seen[i];
    EXPECT_TRUE(ModuleHoldsTheImage());
}

TEST_F(UploadTest, AModuleThatFallsSilentMidUploadEndsInFailureAndDisconnect) {
    Sector(2, 6, false);
    Sector(3, 7, false);
    VirtualModuleOptions o;
    o.faults.silent_after = 5;  // INF, RCPG and three block commands
    Begin(o);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(upload->Press(SyncUpload::Button::All), SyncUpload::Outcome::Failed);
    // The short Timings from Begin keep a failing run well under 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_EQ(messages.back(),
              "您的串口无法收到回复数据,请检查连接或者在连接界面增大延时值，然后重新连接串口再次上传!");
    EXPECT_EQ(link->Connection(), ConnectionState::NotConnected);
    EXPECT_FALSE(comm.IsOpen());
}

// The module hangs up in the middle of an upload: the run ends at once with the link's
// message, instead of waiting out time limits for replies that cannot come.
TEST_F(UploadTest, AHangUpDuringTheUploadEndsItAtOnce) {
    for (int s = 2; s < 8; ++s) Sector(s, static_cast<uint8_t>(s), false);
    Begin();
    // Long limits make the 5 s bound prove that the hang-up ended the run, not a timeout.
    upload->Timings = UploadTimings{20000, 20000, 20000, 20000, 50, 20000};
    upload->OnProgress = [this](int done, int) {
        // Hangs up once three units of progress are reported, in the middle of the six sectors
        // being written.
        if (done == 3) module->Hangup();
    };
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(upload->Press(SyncUpload::Button::All), SyncUpload::Outcome::Failed);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_EQ(upload->FinalMessage(), "串口连接已断开!");
    // The hang-up message is shown exactly once, even though both the link and the upload see the
    // loss.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "串口连接已断开!"), 1);
    EXPECT_EQ(link->Connection(), ConnectionState::NotConnected);
    EXPECT_FALSE(comm.IsOpen());
}

TEST_F(UploadTest, ALostAcknowledgementIsAFailure) {
    Sector(2, 6, false);
    VirtualModuleOptions o;
    // The third block's acknowledgement never comes, so three BUP commands went out and the link
    // is dropped.
    o.faults.drop_ack_at = 3;
    Begin(o);
    EXPECT_EQ(upload->Press(SyncUpload::Button::All), SyncUpload::Outcome::Failed);
    EXPECT_EQ(link->Connection(), ConnectionState::NotConnected);
    EXPECT_EQ(Lines(";BUP(").size(), 3u);
}

TEST_F(UploadTest, AGarbledChecksumReplyIsReportedAndTheRunGoesOn) {
    Sector(2, 6, true);
    VirtualModuleOptions o;
    // The garbled reply raises the receive-error message, and sector 2 still goes through to Done.
    o.faults.garbage_at = 2;  // the RCPG reply
    Begin(o);
    EXPECT_EQ(upload->Press(SyncUpload::Button::Pages), SyncUpload::Outcome::Done);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "数据接收错误!"), messages.end());
    EXPECT_EQ(messages.back(), "上传完成!");
}

TEST_F(UploadTest, VerificationCatchesAModuleThatDidNotStore) {
    Sector(225, 8, false);
    VirtualModuleOptions o;
    o.faults.lose_writes = true;
    Begin(o);
    // The module acknowledges the writes but keeps none of them, so the confirming query still
    // finds sector 225 different.
    EXPECT_EQ(upload->Press(SyncUpload::Button::Pages), SyncUpload::Outcome::VerifyFailed);
    EXPECT_EQ(upload->Unverified(), std::vector<int>{225});
    EXPECT_EQ(messages.back(), "verify failed: the module's sectors 225 still differ from the image");
    EXPECT_EQ(Lines(";RCPG(").back(), ";RCPG(225,0);");
}

// The module's answer to the confirming query cannot be read (garbage, or a bare "OK"): its
// flash holds the image all the same, so the upload says the check could not be made instead
// of naming sectors that differ.
TEST_F(UploadTest, AConfirmationThatCannotBeReadSaysSo) {
    // The fault strings use ParseFaults' text form. Seven replies in, the confirming query gets
    // garbage or a bare OK.
    for (const char* fault : {"garbage=7", "ok=7"}) {  // INF, RCPG, four blocks, then the query
        TearDown();
        module_flash.assign(2 * kMb, 0xFF);
        messages.clear();
        Sector(225, 8, false);
        VirtualModuleOptions o;
        o.faults = *ParseFaults(fault);
        Begin(o);
        EXPECT_EQ(upload->Press(SyncUpload::Button::Pages), SyncUpload::Outcome::VerifyFailed) << fault;
        EXPECT_TRUE(upload->Unverified().empty()) << fault;
        EXPECT_EQ(messages.back(),
                  "the upload could not be checked: the module's answer to the confirming checksum query could not be "
                  "read")
            << fault;
        // An unreadable confirmation does not give the receive-error message that the first
        // checksum reply gives.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), "数据接收错误!"), 0) << fault;
        EXPECT_TRUE(ModuleHoldsTheImage()) << fault;
    }
}

TEST_F(UploadTest, ForceWritesEverySectorOfTheRange) {
    Sector(224, 1, true);
    Begin();
    // ForceAll skips the comparison, so sector 224, which matches, is still written.
    upload->ForceAll = true;
    EXPECT_EQ(upload->Press(SyncUpload::Button::Pages), SyncUpload::Outcome::Done);
    // Sectors 224 to 256: one with data (four blocks), 32 blank ones (one erase each).
    EXPECT_EQ(Lines(";BUP(").size(), 4u);
    EXPECT_EQ(Lines(";EMEM(").size(), 32u);
}

TEST_F(UploadTest, StopEndsTheRunQuietly) {
    for (int s = 2; s < 10; ++s) Sector(s, static_cast<uint8_t>(s), false);
    Begin();
    upload->OnProgress = [this](int done, int) {
        // Stop is set from the progress callback in the middle of the run. By then four block
        // commands have been sent, there is no final message, and the link stays connected.
        if (done == 2) upload->Stop = true;
    };
    EXPECT_EQ(upload->Press(SyncUpload::Button::All), SyncUpload::Outcome::Stopped);
    EXPECT_EQ(Lines(";BUP(").size(), 4u);
    EXPECT_TRUE(upload->FinalMessage().empty());
    EXPECT_EQ(link->Connection(), ConnectionState::Connected);
}

TEST_F(UploadTest, AnImageThatFailedToBuildIsNeverSent) {
    Sector(2, 6, false);
    Begin();
    // A failed rebuild refuses the upload before even the checksum query is sent.
    upload->OnRefresh = [] { return false; };
    EXPECT_EQ(upload->Press(SyncUpload::Button::All), SyncUpload::Outcome::Refused);
    EXPECT_TRUE(Lines(";RCPG(").empty());
}

TEST_F(UploadTest, NotConnectedIsRefused) {
    Begin();
    link->Disconnect();
    EXPECT_EQ(upload->Press(SyncUpload::Button::All), SyncUpload::Outcome::Refused);
    EXPECT_EQ(messages.back(), "串口没有连接!");
}

// A scripted module on a bare line, to look at the blocks' bytes as they travel.
TEST(UploadWire, BlocksTravelXoredWithTheirIndexAndCarryTheirLastTwoBytes) {
    // Drains events left on the main dispatcher by earlier tests before this link is built; the
    // closing call drains this test's own.
    MainDispatcher().RunPending();
    PtyPeer peer;
    TComm comm;
    Trom rom;
    rom.Device().FirmwareNo = 556;
    // Sector 5 is zero except for the last two bytes of its fourth block, which are 0xFF.
    std::memset(rom.Image() + 5 * 4096, 0, 4096);
    rom.Image()[5 * 4096 + 3 * 1024 + 1022] = 0xFF;
    rom.Image()[5 * 4096 + 3 * 1024 + 1023] = 0xFF;
    DeviceLink link(comm, rom);
    comm.SetCommName(peer.path);
    comm.SetReadIntervalTimeout(3);
    ASSERT_TRUE(comm.OpenPort().ok());
    link.SetConnection(ConnectionState::Connected);

    std::vector<std::string> commands, payloads;
    std::thread module([&] {
        commands.push_back(peer.ReadLine());
        // Claims sector 5 sums to 0, which differs from the image, so all four blocks are sent.
        peer.Write("=5,0|=OK");
        for (int k = 0; k < 4; ++k) {
            commands.push_back(peer.ReadLine());
            peer.Write("OK");
            payloads.push_back(peer.Read(1024));
            peer.Write("W OK");
        }
        commands.push_back(peer.ReadLine());
        char reply[32];
        // The confirmation reports the image's own sum, so the run ends Done.
        std::snprintf(reply, sizeof reply, "=5,%X|=OK", rom.SectorSum(5));
        peer.Write(reply);
    });
    SyncUpload upload(link);
    // Sector 5 starts at unit 80, since each 4096-byte sector is 16 units of 256 bytes.
    const auto outcome = upload.Run({5 * 16, 0});
    module.join();
    EXPECT_EQ(outcome, SyncUpload::Outcome::Done);
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0], ";RCPG(5,0);\r");
    EXPECT_EQ(commands[1], ";BUP(80,0);\r");
    EXPECT_EQ(commands[2], ";BUP(84,0);\r");
    // Blocks step by 4 units (1024 bytes). The second argument is 0 for blocks ending in two zero
    // bytes and 510, which is 255 + 255, for the block ending in FF FF.
    EXPECT_EQ(commands[4], ";BUP(92,510);\r");
    std::string counting;
    // The payload is XORed with the byte index (i & 0xFF), so a zero block travels as 0, 1, 2 …
    // 255 repeated.
    for (int i = 0; i < 1024; ++i) counting.push_back(static_cast<char>(i & 0xFF));
    ASSERT_EQ(payloads.size(), 4u);
    EXPECT_EQ(payloads[0], counting);
    EXPECT_EQ(payloads[3].substr(0, 1022), counting.substr(0, 1022));
    // 0xFF XOR 0xFE gives 0x01 and 0xFF XOR 0xFF gives 0x00 for the last two bytes.
    EXPECT_EQ(payloads[3].substr(1022), std::string("\x01\x00", 2));
    comm.ClosePort();
    MainDispatcher().RunPending();
}

}  // namespace
}  // namespace quelmo::test
