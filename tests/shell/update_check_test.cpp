// The start-up update check against real web servers on loopback: the information file, the
// base image by its data version, the program question, cut and dead servers.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "flash/layout.h"
#include "shell/downloader.h"
#include "shell/update_check.h"
#include "support/http_server.h"
#include "support/scratch_dir.h"

using namespace quelmo;
using namespace quelmo::shell;
namespace fs = std::filesystem;

namespace {

// A base image of `size` bytes with data version `version` at bytes 256..259.
std::string BaseImage(int32_t version, size_t size = 4096, char fill = 'x') {
    std::string bytes(size, fill);
    // Little-endian: version 8 puts 0x08 at byte 256 and zeros at 257..259. Version -1 becomes
    // 0xFFFFFFFF through the unsigned cast, so all four bytes are 0xFF. The size must be at least
    // 260.
    for (int i = 0; i < 4; ++i) bytes[256 + i] = static_cast<char>(static_cast<uint32_t>(version) >> (8 * i));
    return bytes;
}

// Records every status, question and message in order, and answers every question with `answer`,
// which is false by default, so a newer program is declined unless a test sets it.
struct RecordingHost : UpdateHost {
    bool answer = false;
    std::vector<std::string> statuses, questions, messages;
    void Status(std::string_view t) override { statuses.emplace_back(t); }
    bool Ask(std::string_view q) override {
        questions.emplace_back(q);
        return answer;
    }
    void Show(std::string_view m) override { messages.emplace_back(m); }
};

// `site` is the web root, whose wd folder holds the two files the check fetches; `work` is the
// working folder where the check keeps ser.ini and default.bin.
struct Fixture {
    test::ScratchDir site, work;
    Fixture() { fs::create_directories(site / "wd"); }
    // Overwrites both served files, so a loop can reuse one running server with new contents for
    // each case.
    void Serve(const std::string& info, const std::string& base) {
        test::WriteFile(site / "wd" / "getinfo.php", info);
        test::WriteFile(site / "wd" / "default.bin", base);
    }
    UpdateOptions Options(const std::string& server) const {
        UpdateOptions o;
        o.server = server;
        o.workdir = work.path();
        // The current version is fixed at 5.0.25, which the #V lines of the program cases are
        // compared against.
        o.current = ParseVersion("5.0.25");
        return o;
    }
};

}  // namespace

TEST(UpdateCheck, ProgramQuestionByVersionNumber) {
    Fixture f;
    test::FolderServer server(f.site.path());
    ASSERT_FALSE(server.Address().empty());
    struct Case {
        const char* info;
        bool asked;
        UpdateOutcome outcome;
    };
    // Equal version: no question. 5.1.3 is newer, so it is asked and declined. 4.9.99 is older: no
    // question. No #V line at all: no question.
    for (const Case& c : {Case{"#V 5.0.25\r\n#F 1\r\n", false, UpdateOutcome::Continue},
                          Case{"#V 5.1.3\r\n#F 1\r\n", true, UpdateOutcome::NewerDeclined},
                          Case{"#V 4.9.99\r\n", false, UpdateOutcome::Continue},
                          Case{"#F 1\r\n#D demo.gpu\r\n", false, UpdateOutcome::Continue}}) {
        SCOPED_TRACE(c.info);
        f.Serve(c.info, BaseImage(1));
        // The local base image has version 1, like #F 1, so only the program question varies
        // between cases.
        test::WriteFile(f.work / "default.bin", BaseImage(1));
        RecordingHost host;
        const UpdateResult r = RunUpdateCheck(host, f.Options(server.Address()));
        EXPECT_TRUE(r.info_downloaded);
        // ser.ini keeps the information file byte for byte, CRLFs included.
        EXPECT_EQ(test::ReadFile(f.work / "ser.ini"), c.info);
        EXPECT_EQ(r.outcome, c.outcome);
        ASSERT_EQ(host.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(host.questions[0], "发现新版本:5.1.3  当前版本:5.0.25   是否升级?");
        }
        // The checking status comes first, whatever the outcome.
        EXPECT_EQ(host.statuses.front(), update_text::kChecking);
    }
}

TEST(UpdateCheck, BaseImageByDataVersion) {
    Fixture f;
    test::FolderServer server(f.site.path());
    ASSERT_FALSE(server.Address().empty());
    const std::string served = BaseImage(8, flash::kBaseImageEnd, 's');
    struct Case {
        const char* info;
        std::optional<int32_t> local;  // none: no default.bin
        bool downloaded;
    };
    // Local 7 is fetched only when #F is higher (8), not when it is equal (7) or lower (6).
    // Without an #F line, a local -1 or a missing default.bin still brings a download, while a
    // local 7 does not.
    for (const Case& c : {Case{"#F 7\r\n", 7, false}, Case{"#F 8\r\n", 7, true}, Case{"#F 6\r\n", 7, false},
                          Case{"#V 1.0.0\r\n", 7, false}, Case{"#V 1.0.0\r\n", -1, true},
                          Case{"#V 1.0.0\r\n", std::nullopt, true}}) {
        // The trace shows 999 when there is no local file.
        SCOPED_TRACE(std::string(c.info) + std::to_string(c.local.value_or(999)));
        f.Serve(c.info, served);
        const std::string before = c.local ? BaseImage(*c.local) : "";
        // Removed first so that a download from an earlier case does not carry over.
        fs::remove(f.work / "default.bin");
        if (c.local) test::WriteFile(f.work / "default.bin", before);
        RecordingHost host;
        const UpdateResult r = RunUpdateCheck(host, f.Options(server.Address()));
        EXPECT_EQ(r.base_downloaded, c.downloaded);
        // After a download default.bin equals the served image exactly; otherwise it is left as it
        // was.
        EXPECT_EQ(test::ReadFile(f.work / "default.bin"), c.downloaded ? served : before);
        // One status for checking, and a second only when the base image is fetched.
        EXPECT_EQ(host.statuses.size(), c.downloaded ? 2u : 1u);
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST(UpdateCheck, BaseImageCutShortLeavesTheOldOneAndEndsTheProgram) {
    Fixture f;
    const std::string served = BaseImage(8, flash::kBaseImageEnd, 'n');
    // The full length is announced but only half of the body is sent before the connection closes.
    test::ScriptedServer server({{"/wd/getinfo.php", {"#F 8\r\n"}}, {"/wd/default.bin", {served, served.size() / 2}}});
    // Version 7 under #F 8 makes the base image due.
    const std::string old = BaseImage(7, 100000, 'o');
    test::WriteFile(f.work / "default.bin", old);
    RecordingHost host;
    const UpdateResult r = RunUpdateCheck(host, f.Options(server.Address()));
    EXPECT_EQ(r.outcome, UpdateOutcome::Quit);
    EXPECT_EQ(host.messages, std::vector<std::string>{update_text::kBaseFailed});
    // A failed fetch keeps the old file and leaves no partial file behind.
    EXPECT_EQ(test::ReadFile(f.work / "default.bin"), old);
    EXPECT_FALSE(fs::exists(f.work / "default.bin.part"));
    // The fetch was really tried, so the old file survived a failure and was not skipped.
    EXPECT_NE(server.Requests().find("/wd/default.bin"), std::string::npos);
}

// A server that sends a drop at a time never stalls: the whole transfer's time bounds it.
TEST(UpdateCheck, ABaseImageThatNeverEndsFailsAtItsTimeBound) {
    Fixture f;
    // "x" every 100 ms with no length: the connection never goes quiet long enough to stall, so
    // only the total time bound can end it.
    test::ScriptedServer server({{"/wd/getinfo.php", {"#F 8\r\n"}}, {"/wd/default.bin", {"x", std::string::npos, true, 100}}});
    const std::string old = BaseImage(7, flash::kBaseImageEnd, 'o');
    test::WriteFile(f.work / "default.bin", old);
    RecordingHost host;
    UpdateOptions o = f.Options(server.Address());
    // 1500 ms is expected to be reported as "not done within 2 s", rounded up to whole seconds.
    o.base_limits.total_ms = 1500;
    const auto start = std::chrono::steady_clock::now();
    const UpdateResult r = RunUpdateCheck(host, o);
    // 5 s leaves room above the 1.5 s bound but stays well short of a transfer that never ends.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(r.outcome, UpdateOutcome::Quit);
    EXPECT_NE(r.base_failure.find("not done within 2 s"), std::string::npos) << r.base_failure;
    EXPECT_EQ(test::ReadFile(f.work / "default.bin"), old);
}

// The user's cancel during a download that never ends: a base image that was due is done
// without where the old one still holds the fonts (else the program cannot start), and a new
// program is left with the cancel as its reason, which the splash does not report.
TEST(UpdateCheck, ACancelSkipsWhatIsLeft) {
    // Cancels a few moments into the download after the information file.
    struct CancellingHost : RecordingHost {
        int pumps = 0;
        bool cancelled = false;
        bool Pump() override {
            // Pumps count only after a second status, that is, once the download after the
            // information file has begun; from the fourth such pump on, the cancel holds and Pump
            // returns false.
            if (statuses.size() > 1 && ++pumps > 3) cancelled = true;
            return !cancelled;
        }
        bool Cancelled() const override { return cancelled; }
    };
    const std::string endless = "x";
    struct Case {
        const char* what;
        std::optional<std::string> old_base;
        UpdateOutcome outcome;
    };
    // A full-size old base (kBaseImageEnd bytes) lets the program go on; with no base, or with an
    // old base of only 4096 bytes, it must quit.
    for (const Case& c : {Case{"an old base that serves", BaseImage(7, flash::kBaseImageEnd, 'o'), UpdateOutcome::Continue},
                          Case{"no base", std::nullopt, UpdateOutcome::Quit},
                          Case{"an old base cut short", BaseImage(7, 4096, 'o'), UpdateOutcome::Quit}}) {
        SCOPED_TRACE(c.what);
        Fixture f;
        test::ScriptedServer server(
            {{"/wd/getinfo.php", {"#F 8\r\n#V 9.9.9\r\n"}}, {"/wd/default.bin", {endless, std::string::npos, true, 20}}});
        if (c.old_base) test::WriteFile(f.work / "default.bin", *c.old_base);
        CancellingHost host;
        // Even with a yes ready, the cancel comes before the question, so none is asked.
        host.answer = true;
        const UpdateResult r = RunUpdateCheck(host, f.Options(server.Address()));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_TRUE(host.questions.empty());  // the newer program is not asked about either
        // Only the Quit cases show a message.
        EXPECT_EQ(host.messages.size(), c.outcome == UpdateOutcome::Quit ? 1u : 0u);
        if (c.old_base) {
            EXPECT_EQ(test::ReadFile(f.work / "default.bin"), *c.old_base);
        }
    }

    Fixture f;
    // The local base already has version 8, so only the newer program is fetched, from the endless
    // /wd/quelmo-gui.
    test::WriteFile(f.work / "default.bin", BaseImage(8, flash::kBaseImageEnd));
    test::WriteFile(f.work / "quelmo-gui", "the old program");
    test::ScriptedServer server({{"/wd/getinfo.php", {"#F 8\r\n#V 9.9.9\r\n"}},
                                 {"/wd/quelmo-gui", {endless, std::string::npos, true, 20}}});
    CancellingHost host;
    host.answer = true;
    UpdateOptions o = f.Options(server.Address());
    o.program = f.work / "quelmo-gui";
    const UpdateResult r = RunUpdateCheck(host, o);
    // The newer program is left uninstalled with kCancelled as its reason, and the old program
    // file is unchanged.
    EXPECT_EQ(r.outcome, UpdateOutcome::NewerDeclined);
    EXPECT_EQ(r.not_installed, UpdateResult::kCancelled);
    EXPECT_EQ(test::ReadFile(f.work / "quelmo-gui"), "the old program");
}

TEST(UpdateCheck, NoServerOrADeadOneEndsQuicklyWithTheOldFiles) {
    Fixture f;
    // Accepts connections but never sends a byte.
    test::ScriptedServer silent({}, /*silent=*/true);
    const std::string old_info = "#V 5.1.3\r\n";
    // Three cases: no server at all, a port nobody listens on, and a server that never answers.
    for (std::optional<std::string> server : {std::optional<std::string>{}, std::optional(test::DeadAddress()),
                                              std::optional(silent.Address())}) {
        SCOPED_TRACE(server.value_or("no server"));
        // Without a fresh information file the old one still offers the newer program; a
        // missing default.bin is not fetched.
        test::WriteFile(f.work / "ser.ini", old_info);
        fs::remove(f.work / "default.bin");
        RecordingHost host;
        UpdateOptions o = f.Options("");
        o.server = server;
        const auto start = std::chrono::steady_clock::now();
        const UpdateResult r = RunUpdateCheck(host, o);
        // All three, the silent one included, must give up in under 3 s.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_FALSE(r.info_downloaded);
        // The stale ser.ini still offers 5.1.3, which the default answer declines.
        EXPECT_EQ(r.outcome, UpdateOutcome::NewerDeclined);
        EXPECT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(test::ReadFile(f.work / "ser.ini"), old_info);
        // A missing default.bin is not fetched when the information file could not be had.
        EXPECT_FALSE(fs::exists(f.work / "default.bin"));
    }
    // And with no file at all the check still ends.
    fs::remove(f.work / "ser.ini");
    RecordingHost host;
    UpdateOptions o = f.Options("");
    o.server.reset();
    // With neither a server nor ser.ini there is nothing to offer, so the check goes on.
    EXPECT_EQ(RunUpdateCheck(host, o).outcome, UpdateOutcome::Continue);
}

TEST(UpdateCheck, RandomBytesAsTheInformationFile) {
    Fixture f;
    test::FolderServer server(f.site.path());
    ASSERT_FALSE(server.Address().empty());
    // A fixed seed gives the same 3000 bytes of noise on each run.
    std::mt19937 rng(7);
    std::string noise(3000, '\0');
    for (char& b : noise) b = static_cast<char>(rng());
    f.Serve(noise, BaseImage(3));
    test::WriteFile(f.work / "default.bin", BaseImage(3));
    RecordingHost host;
    const UpdateResult r = RunUpdateCheck(host, f.Options(server.Address()));
    EXPECT_TRUE(r.info_downloaded);
    // Garbage in the information file must not end the program, and it leaves the matching local
    // base image alone.
    EXPECT_NE(r.outcome, UpdateOutcome::Quit);
    EXPECT_EQ(test::ReadFile(f.work / "default.bin"), BaseImage(3));
}

TEST(Download, WholeOrNothing) {
    test::ScratchDir dir;
    const std::string body(100000, 'b');
    // /cut announces 100000 bytes and sends 5000, /empty has a zero-length body, and /missing gets
    // a 404.
    test::ScriptedServer server({{"/whole", {body}}, {"/cut", {body, 5000}}, {"/empty", {""}}});
    test::WriteFile(dir / "target", "old");
    EXPECT_FALSE(Download(server.Address() + "/cut", dir / "target"));
    EXPECT_FALSE(Download(server.Address() + "/missing", dir / "target"));
    EXPECT_FALSE(Download(server.Address() + "/empty", dir / "target"));
    DownloadOptions abort;
    abort.progress = [](uint64_t, uint64_t) { return false; };
    EXPECT_FALSE(Download(server.Address() + "/whole", dir / "target", abort));
    // After each of the four failures, including the one aborted by a progress callback returning
    // false, the old target stays and no .part file is left.
    EXPECT_EQ(test::ReadFile(dir / "target"), "old");
    EXPECT_FALSE(fs::exists(dir / "target.part"));

    uint64_t seen = 0;
    DownloadOptions watch;
    // Keeps the largest byte count reported, which must reach the whole body.
    watch.progress = [&](uint64_t received, uint64_t) {
        seen = std::max(seen, received);
        return true;
    };
    ASSERT_TRUE(Download(server.Address() + "/whole", dir / "target", watch));
    EXPECT_EQ(test::ReadFile(dir / "target"), body);
    EXPECT_EQ(seen, body.size());
}
