// quelmo update-check and quelmo samples end to end, against web servers on loopback. The
// self-update runs a copy of the program in a temporary install folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/http_server.h"
#include "support/scratch_dir.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

// Sets an environment variable for the programs the test starts, and restores it.
class ScopedEnv {
public:
    // The value that was set before is saved only if the variable existed, so a variable that was
    // unset before is unset again by the destructor rather than left holding an empty value.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // The caller's pointer is kept, not copied, so the name must outlive this object; every use in
    // this file passes a string literal.
    const char* name_;
    std::optional<std::string> old_;
};

// Builds a 1024-byte image of 'x' with the version in little-endian order at bytes 256 to 259. For
// example, version 1 gives bytes 01 00 00 00 there.
std::string BaseImage(int32_t version) {
    std::string bytes(1024, 'x');
    for (int i = 0; i < 4; ++i) bytes[256 + i] = static_cast<char>(static_cast<uint32_t>(version) >> (8 * i));
    return bytes;
}

// /bin/echo stands for the newer program: started with the old one's arguments, it prints them.
const fs::path kNewProgram = "/bin/echo";

// Each Install is a fresh scratch tree. It holds a copy of the built program in bin/quelmo, a work
// folder with a base image of version 1, and a site folder whose wd/getinfo.php announces version
// 99.0.0. FolderServer serves that site folder.
struct Install {
    ScratchDir dir;
    fs::path program, work;
    Install() : program(dir / "bin" / "quelmo"), work(dir / "work") {
        fs::create_directories(program.parent_path());
        fs::create_directories(dir / "site" / "wd");
        fs::copy_file(QUELMO_CLI_PATH, program);
        WriteFile(work / "default.bin", BaseImage(1));
        WriteFile(dir / "site" / "wd" / "getinfo.php", "#V 99.0.0\r\n#F 1\r\n");
    }
    // The ScopedEnv lasts only for this call, so the server address reaches just this one child
    // run. It is restored before the next Check.
    CliRun Check(const std::string& server, bool yes) {
        ScopedEnv env("QUELMO_SERVER", server);
        std::vector<std::string> args{"update-check", "--workdir", work.string()};
        if (yes) args.push_back("--yes");
        return RunProgram(program, args);
    }
};

TEST(UpdateCheckCli, NewerProgramIsSwappedInAndStarted) {
    Install in;
    const std::string newer = ReadFile(kNewProgram);
    ASSERT_FALSE(newer.empty());
    WriteFile(in.dir / "site" / "wd" / "quelmo", newer);
    FolderServer server(in.dir / "site");
    ASSERT_FALSE(server.Address().empty());

    // The program's bytes are kept so that the run without --yes can be shown to leave it
    // untouched.
    const std::string old = ReadFile(in.program);
    CliRun no = in.Check(server.Address(), false);
    // Without --yes the newer version is only offered. The run exits with 1 and does not download
    // anything.
    EXPECT_EQ(no.exit_code, 1);
    EXPECT_NE(no.out.find("发现新版本:99.0.0  当前版本:" QUELMO_VERSION "   是否升级?"), std::string::npos) << no.out;
    EXPECT_EQ(ReadFile(in.program), old);

    // With --yes the copy of /bin/echo served as the new program replaces bin/quelmo and is
    // started. Its echoed arguments show that the new program was run.
    CliRun yes = in.Check(server.Address(), true);
    EXPECT_EQ(yes.exit_code, 0) << yes.err;
    EXPECT_NE(yes.out.find("下载升级程序..."), std::string::npos);
    // The new program ran with the old one's arguments.
    EXPECT_NE(yes.out.find("\nupdate-check --workdir " + in.work.string() + " --yes\n"), std::string::npos) << yes.out;
    EXPECT_EQ(ReadFile(in.program), newer);
    // The download is staged beside the program as quelmo.tmp, and it must be gone once the swap
    // has finished.
    EXPECT_FALSE(fs::exists(in.dir / "bin" / "quelmo.tmp"));
}

// A refused program is named with the reason, which once went unsaid.
TEST(UpdateCheckCli, TruncatedOrForeignProgramIsRefusedWithTheReason) {
    const std::string whole = ReadFile(kNewProgram);
    std::string other_machine = whole;
    other_machine[18] = static_cast<char>(other_machine[18] ^ 0x7F);  // e_machine
    const struct {
        std::string served, reason;
    } cases[] = {
        {whole.substr(0, whole.size() / 2), "cut short"},
        {"#!/bin/sh\necho hi\n", "not an ELF file"},
        {other_machine, "made for another kind of machine"},
    };
    // Each case gets its own Install and server, so an earlier refusal cannot leave files behind
    // for the next case.
    for (const auto& c : cases) {
        Install in;
        WriteFile(in.dir / "site" / "wd" / "quelmo", c.served);
        FolderServer server(in.dir / "site");
        ASSERT_FALSE(server.Address().empty());
        const std::string old = ReadFile(in.program);
        CliRun run = in.Check(server.Address(), true);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.err.find("Quelmo V99.0.0 was not installed: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.reason << ": " << run.err;
        EXPECT_EQ(ReadFile(in.program), old);
        // Once the program is removed, an empty bin folder shows that no partial download or
        // temporary file was left next to it.
        fs::remove(in.program);
        EXPECT_TRUE(fs::is_empty(in.dir / "bin")) << "nothing but the program in its folder";
    }
}

TEST(UpdateCheckCli, UpToDateAndNoServer) {
    Install in;
    // getinfo.php now announces the running version itself, so no upgrade is offered.
    WriteFile(in.dir / "site" / "wd" / "getinfo.php", "#V " QUELMO_VERSION "\r\n#F 1\r\n");
    FolderServer server(in.dir / "site");
    CliRun run = in.Check(server.Address(), false);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("up to date"), std::string::npos);

    // fs::remove returns false without throwing when ser.ini is absent. Removing it here lets the
    // next run prove that it creates no new ser.ini.
    fs::remove(in.work / "ser.ini");
    // An empty server address is reported on stderr as "no server" but still exits with 0, and the
    // base image stays as it was.
    run = in.Check("", false);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.err.find("no server"), std::string::npos);
    EXPECT_FALSE(fs::exists(in.work / "ser.ini"));
    EXPECT_EQ(ReadFile(in.work / "default.bin"), BaseImage(1));
}

TEST(SamplesCli, ListAndOpenFromTheServer) {
    ScratchDir dir;
    const fs::path maker = dir / "maker", work = dir / "work";
    // A real project archive made by the program itself.
    WriteFile(maker / "default.bin", BaseImage(1));
    ASSERT_EQ(RunQuelmo({"--workdir", maker.string(), "project", "new", "sample", (dir / "demo.gpu").string()}).exit_code, 0);
    ASSERT_EQ(RunQuelmo({"--workdir", maker.string(), "project", "save"}).exit_code, 0);
    const std::string archive = ReadFile(dir / "demo.gpu");
    ASSERT_FALSE(archive.empty());
    WriteFile(dir / "bundled" / "own.gpu", archive);
    // cut.gpu is served with half the archive's length as its second entry, so its download does
    // not deliver the whole archive.
    ScriptedServer server({{"/wd/gpu/demo.gpu", {archive}}, {"/wd/gpu/cut.gpu", {archive, archive.size() / 2}}});
    // The ../x.gpu entry is absent from the expected list below, so it is dropped.
    WriteFile(work / "ser.ini", "#D demo.gpu(320x240 demo)\r\n#D cut.gpu(cut short)\r\n#D ../x.gpu\r\n");
    ScopedEnv env("QUELMO_SERVER", server.Address());
    ScopedEnv samples("QUELMO_SAMPLES", (dir / "bundled").string());

    CliRun list = RunQuelmo({"--workdir", work.string(), "samples", "list"});
    // Bundled samples come first, then the server's entries in ser.ini order, each followed by its
    // description in parentheses.
    EXPECT_EQ(list.out, "own.gpu(bundled)\ndemo.gpu(320x240 demo)\ncut.gpu(cut short)\n");

    CliRun cut = RunQuelmo({"--workdir", work.string(), "samples", "open", "cut.gpu"});
    // The failed open must leave neither a file in the work folder nor an open project.
    EXPECT_NE(cut.exit_code, 0);
    EXPECT_FALSE(fs::exists(work / "cut.gpu"));
    EXPECT_NE(RunQuelmo({"--workdir", work.string(), "project", "info"}).out.find("open: no"), std::string::npos);

    CliRun open = RunQuelmo({"--workdir", work.string(), "samples", "open", "demo.gpu"});
    EXPECT_EQ(open.exit_code, 0) << open.err;
    EXPECT_NE(open.out.find("下载完成，开始解包"), std::string::npos);
    CliRun info = RunQuelmo({"--workdir", work.string(), "project", "info"});
    EXPECT_NE(info.out.find("open: yes"), std::string::npos);
    EXPECT_NE(info.out.find("file: " + (work / "demo.gpu").string()), std::string::npos) << info.out;

    // A bundled sample needs no server.
    ASSERT_EQ(RunQuelmo({"--workdir", work.string(), "project", "close", "--no-save"}).exit_code, 0);
    // Declared last, this ScopedEnv is destroyed first, which puts the server address back before
    // env restores the original value.
    ScopedEnv none("QUELMO_SERVER", "");
    open = RunQuelmo({"--workdir", work.string(), "samples", "open", "own.gpu"});
    EXPECT_EQ(open.exit_code, 0) << open.err;
    EXPECT_EQ(ReadFile(work / "own.gpu"), archive);
}

}  // namespace
}  // namespace quelmo::test
