#pragma once
// Runs the quelmo program over one working folder as a user does, each call a process of its
// own, and can stop such a run in the middle: killed right after a chosen rename, or under a
// file size limit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

namespace quelmo::test {

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Output {
    int code = -1;  // the exit status; 128 + N for a run ended by signal N
    std::string out, err;
};

class WorkdirCli : public ::testing::Test {
protected:
    // Runs `quelmo --workdir WORK args`; `shell_prefix` runs first in the same shell.
    Output Run(const std::string& args, const std::string& shell_prefix = "") {
        const std::filesystem::path out = io_ / "out", err = io_ / "err";
        const std::string command = shell_prefix + ShellQuote(QUELMO_CLI_PATH) + " --workdir " +
                                    ShellQuote(work().string()) + " " + args + " >" + ShellQuote(out.string()) +
                                    " 2>" + ShellQuote(err.string());
        const int status = std::system(("sh -c " + ShellQuote(command)).c_str());
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        return {code, ReadFile(out), ReadFile(err)};
    }
    // The run killed (SIGKILL) right after its `nth` rename onto a name containing `target`.
    Output RunKilledAfterRename(const std::string& args, const std::string& target, int nth = 1) {
        return Run(args, "LD_PRELOAD=" + ShellQuote(QUELMO_KILL_AFTER_RENAME_LIB) +
                             " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" QUELMO_KILL_AFTER_RENAME=" +
                             ShellQuote(target) + " QUELMO_KILL_AFTER_RENAME_NTH=" + std::to_string(nth) + " ");
    }
    // The run killed right before its first rename onto a name containing `target`: the file
    // it was writing is still under its temporary name.
    Output RunKilledBeforeRename(const std::string& args, const std::string& target) {
        return Run(args, "LD_PRELOAD=" + ShellQuote(QUELMO_KILL_AFTER_RENAME_LIB) +
                             " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" QUELMO_KILL_BEFORE_RENAME=" +
                             ShellQuote(target) + " ");
    }
    int Shell(const std::string& command) { return std::system(("sh -c " + ShellQuote(command)).c_str()); }

    std::filesystem::path work() const { return dir_ / "work"; }
    std::filesystem::path file(const std::string& name) const { return dir_ / name; }
    std::string Q(const std::filesystem::path& p) const { return ShellQuote(p.string()); }
    std::string Info() { return Run("project info").out; }

    ScratchDir dir_, io_;
};

// A run ended by SIGKILL, as the shell reports it.
inline constexpr int kKilled = 128 + 9;

}  // namespace quelmo::test
