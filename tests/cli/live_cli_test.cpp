// quelmo live against the virtual module on a real pseudo-terminal: the design file reaches the
// module, a change of the file follows it, and the command ends when the module goes away.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "link/virtual_module.h"
#include "support/scratch_dir.h"

// Declared so that posix_spawn in the follow test can hand the spawned command the test's own
// environment.
extern char** environ;

namespace quelmo::test {
namespace {

namespace fs = std::filesystem;

// Creates a virtual module with default options and starts it, so its DevicePath can be given to
// quelmo as --port; each test then stops or hangs up the module itself.
std::unique_ptr<VirtualModule> StartModule() {
    auto created = VirtualModule::Create({});
    EXPECT_TRUE(created.ok());
    auto module = std::move(*created);
    module->Start();
    return module;
}

// Polls every 10 ms until the deadline, then asks once more after it, so a condition that turns
// true right at the deadline still counts; 3000 ms unless told otherwise.
bool Eventually(const std::function<bool()>& pred, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pred();
}

// rfind from position 0 is a prefix test, so only commands that begin with "CLS(0);" are kept.
// Each design sent arrives as one such command, so the size of the result counts the sends.
std::vector<std::string> Designs(const VirtualModule& module) {
    std::vector<std::string> out;
    for (const std::string& c : module.Commands())
        if (c.rfind("CLS(0);", 0) == 0) out.push_back(c);
    return out;
}

// A file written whole beside the design and renamed over it, as editors save.
void Save(const fs::path& file, const std::string& text) {
    // The rename replaces the design in one step, so a command following the file never reads it
    // half written.
    WriteFile(file.string() + ".new", text);
    fs::rename(file.string() + ".new", file);
}

TEST(LiveCommand, OnceShowsTheDesignAsItRenders) {
    ScratchDir dir;
    auto module = StartModule();
    Save(dir / "design.txt", "BOXF(10,10,100,60,2);\nCIR(200,120,30,5);\n");
    CliRun run = RunQuelmo({"live", "--once", "--port", module->DevicePath(), (dir / "design.txt").string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // Only the start of the output is fixed; the time after "at " differs from run to run.
    EXPECT_EQ(run.out.rfind("sent 47 bytes at ", 0), 0u) << run.out;
    // The module must have done both design lines before Stop, or Commands and Screen could still
    // be incomplete.
    ASSERT_TRUE(Eventually([&] { return module->LinesDone() >= 2; }));
    module->Stop();
    // The two lines of the file arrive joined into one command, behind a CLS(0);.
    EXPECT_EQ(Designs(*module), std::vector<std::string>{"CLS(0);BOXF(10,10,100,60,2);CIR(200,120,30,5);"});
    // The module's screen is what `quelmo render` draws of the design.
    const fs::path png = dir / "design.png";
    CliRun render = RunQuelmo({"--workdir", (dir / "work").string(), "render", "--out", png.string(), (dir / "design.txt").string()});
    ASSERT_EQ(render.exit_code, 0) << render.err;
    EXPECT_TRUE(module->Screen().pixels() == ReadPng(png).pixels());

    // A port path that does not exist must make live fail rather than wait.
    CliRun nobody = RunQuelmo({"live", "--once", "--port", (dir / "no-such-port").string(), (dir / "design.txt").string()});
    EXPECT_NE(nobody.exit_code, 0);
}

TEST(LiveCommand, FollowsTheFileUntilTheModuleGoesAway) {
    ScratchDir dir;
    auto module = StartModule();
    const fs::path design = dir / "design.txt", out = dir / "out.txt";
    Save(design, "BOX(1,1,9,9,1);\n");
    // args[0] is both the program posix_spawn starts and its argv[0]; the strings in args outlive
    // the spawn, so their c_str pointers stay valid.
    const std::vector<std::string> args = {QUELMO_CLI_PATH, "live", "--port", module->DevicePath(), design.string()};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The command's standard output goes to out.txt, so its stop message can be read once it has
    // exited.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    EXPECT_TRUE(Eventually([&] { return Designs(*module).size() == 1; }));
    // The first design was sent once; this rename is the change live must follow with a second
    // send.
    Save(design, "BOX(1,1,9,9,1);\nBOX(2,2,8,8,3);\n");
    EXPECT_TRUE(Eventually([&] { return Designs(*module).size() == 2; }));
    EXPECT_EQ(Designs(*module).back(), "CLS(0);BOX(1,1,9,9,1);BOX(2,2,8,8,3);");

    // Hangup takes the module away, which must end the command.
    module->Hangup();
    int status = 0;
    // With WNOHANG, waitpid returns pid only once the command has exited, and only then fills
    // status.
    EXPECT_TRUE(Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }));
    // A command still running after the wait is killed and reaped, so no process outlives the
    // test; the next check then fails.
    if (!WIFEXITED(status)) kill(pid, SIGKILL), waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    // Losing the module ends live with exit code 1, not 0.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadFile(out).find("stopped: the module is no longer connected\n"), std::string::npos) << ReadFile(out);
}

}  // namespace
}  // namespace quelmo::test
