// One writer per working folder: programs started side by side over one working folder, real
// processes all, including the desktop program.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/workdir_lock.h"
#include "support/workdir_cli.h"

extern char** environ;

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// A process that takes the working folder's lock and holds it until it is killed.
class Holder {
public:
    explicit Holder(const fs::path& workdir) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            auto lock = WorkdirLock::Take(workdir);
            (void)!::write(ready[1], lock ? "y" : "n", 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y');
        ::close(ready[0]);
    }
    ~Holder() { Kill(); }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

class OneWriter : public WorkdirCli {
protected:
    void SetUp() override { ASSERT_EQ(Run("project new p " + Q(file("p.gpu"))).code, 0); }

    // Starts `count` runs of `args(i)` at once and gives their exit statuses.
    std::vector<int> AllAtOnce(int count, const std::function<std::string(int)>& args) {
        std::string script;
        for (int i = 0; i < count; ++i)
            script += "{ " + ShellQuote(QUELMO_CLI_PATH) + " --workdir " + Q(work()) + " " + args(i) + " >/dev/null 2>" +
                      Q(io_ / ("err" + std::to_string(i))) + "; echo $? > " + Q(io_ / ("code" + std::to_string(i))) +
                      "; } &\n";
        script += "wait\n";
        EXPECT_EQ(Shell(script), 0);
        std::vector<int> codes;
        for (int i = 0; i < count; ++i) codes.push_back(std::stoi("0" + ReadFile(io_ / ("code" + std::to_string(i)))));
        return codes;
    }
};

// Settings and pages written side by side, in a few rounds: once a third of them were lost,
// all reported as done, and keys met values of other runs.
TEST_F(OneWriter, WritersSideBySideLoseNothing) {
    for (int round = 0; round < 3; ++round) {
        const std::string tag = std::to_string(round) + "-";
        const std::vector<int> sets =
            AllAtOnce(12, [&](int i) { return "set key" + tag + std::to_string(i) + " value" + tag + std::to_string(i); });
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(sets[i], 0) << tag << i << ": " << ReadFile(io_ / ("err" + std::to_string(i)));
            EXPECT_EQ(Run("get key" + tag + std::to_string(i)).out, "value" + tag + std::to_string(i) + "\n") << tag << i;
        }
    }
    const std::vector<int> pages = AllAtOnce(12, [](int i) {
        return "page set " + std::to_string(i + 1) + " --name n" + std::to_string(i) + " --text 'CLS(" + std::to_string(i) + ");'";
    });
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(pages[i], 0) << i;
        EXPECT_EQ(Run("page show " + std::to_string(i + 1)).out, "CLS(" + std::to_string(i) + ");\n") << i;
    }
}

// A held folder: a writer waits a little, then fails naming the holder; a reader never waits;
// a holder that dies, however it dies, lets the next writer in at once.
TEST_F(OneWriter, WritersWaitForAHolderReadersDoNot) {
    ASSERT_EQ(Run("set key before").code, 0);
    Holder holder(work());
    auto t0 = Clock::now();
    const Output refused = Run("set key during");
    EXPECT_EQ(refused.code, 1);
    EXPECT_GT(SecondsSince(t0), 4.0);
    EXPECT_NE(refused.err.find("is in use by "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("(process " + std::to_string(holder.Pid()) + ")"), std::string::npos) << refused.err;

    t0 = Clock::now();
    EXPECT_EQ(Run("get key").out, "before\n");
    EXPECT_EQ(Run("page show 1").code, 0);
    EXPECT_EQ(Run("render --project --out " + Q(file("s.png")) + " -", "echo 'CLS(1);' | ").code, 0);
    EXPECT_LT(SecondsSince(t0), 4.0);

    holder.Kill();
    t0 = Clock::now();
    EXPECT_EQ(Run("set key after").code, 0);
    EXPECT_LT(SecondsSince(t0), 2.0);
    EXPECT_EQ(Run("get key").out, "after\n");
}

// The desktop program holds the folder for its whole life: a second one is refused with the
// holder named, and the command line cannot change a page under it.
TEST_F(OneWriter, TheDesktopProgramHoldsItsWorkingFolder) {
    const std::string gui = QUELMO_GUI_PATH;
    if (gui.empty()) GTEST_SKIP() << "the desktop program is not built";
    // Each desktop program started here ends with the test, however the test ends.
    struct Started {
        pid_t pid = -1;
        ~Started() { End(); }
        void End() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    };
    auto start = [&](Started& program, const fs::path& err) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {gui, "-platform", "offscreen", "--workdir", work().string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&program.pid, gui.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    };
    auto wait_until = [](const std::function<bool()>& done) {
        for (auto t0 = Clock::now(); SecondsSince(t0) < 20; std::this_thread::sleep_for(std::chrono::milliseconds(50)))
            if (done()) return true;
        return false;
    };
    Started first, second;
    start(first, io_ / "first.err");
    // Up when the command line can no longer take the folder.
    ASSERT_TRUE(wait_until([&] { return !WorkdirLock::Take(work()); }));

    const Output page = Run("page set 1 --text 'CLS(3);'");
    EXPECT_EQ(page.code, 1);
    const std::string named = "quelmo-gui (process " + std::to_string(first.pid) + ")";
    EXPECT_NE(page.err.find(named), std::string::npos) << page.err;

    start(second, io_ / "second.err");
    EXPECT_TRUE(wait_until([&] { return ReadFile(io_ / "second.err").find(named) != std::string::npos; }))
        << ReadFile(io_ / "second.err");
    // It tells the user in a box as well; gone with it, it leaves the folder to the first.
    second.End();
    EXPECT_EQ(::waitpid(first.pid, nullptr, WNOHANG), 0);
    first.End();
    EXPECT_EQ(Run("page set 1 --text 'CLS(3);'").code, 0);
}

}  // namespace
}  // namespace quelmo::test
