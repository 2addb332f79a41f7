/*
 * Holds the command-line side of locking the working folder and the session life cycle. Cli keeps
 * at most one writer lock: ClaimForWriting takes it, waiting if needed, then recovers the folder,
 * and TidyIfFree recovers only when the lock is free right now. Commands call Session::Start, then
 * RequireOpen if they need a project, do their work, and call Finish to save the open project's
 * settings.
 */
#include "cli/session.h"

#include "core/gbk.h"
#include "flash/trom.h"
#include "project/recovery.h"

namespace quelmo::cli {

bool Cli::ClaimForWriting() {
    // A second claim in the same run reuses the held lock.
    if (lock) return true;
    auto taken = WorkdirLock::Take(Workdir(), kWriterWait);
    if (!taken) {
        Fail(taken.error());
        return false;
    }
    lock.emplace(std::move(*taken));
    RecoverWorkdir(*lock);
    return true;
}

void Cli::TidyIfFree() {
    if (lock) return;
    // Takes the lock without waiting and does not keep it in `lock`; a busy folder is left
    // untidied with no error.
    if (auto taken = WorkdirLock::Take(Workdir())) RecoverWorkdir(*taken);
}

bool Session::Start(Cli& cli) {
    // The project's remembered screen and memory size are the device's, as in the program.
    project.FollowDevice(g.Rom().Device(), [this] { return connection_state == 1; });
    cli.TidyIfFree();
    if (auto r = project.Startup(); !r) {
        cli.Fail(r.error());
        return false;
    }
    return true;
}

bool Session::RequireOpen(Cli& cli) {
    if (project.State().IsOpen()) return true;
    cli.Fail("no project is open (quelmo project new NAME FILE.gpu, or quelmo project open FILE.gpu)", 1);
    return false;
}

void Session::Finish(Cli& cli) {
    // With no project open there is nothing to save; a failed save sets the exit code but does not
    // stop the caller.
    if (!project.State().IsOpen()) return;
    if (auto s = project.SaveSettings(); !s) cli.Fail(s.error());
}

bool ArgumentToGbk(Cli& cli, const std::string& what, const std::string& utf8, std::string* gbk) {
    bool ok = true;
    *gbk = Utf8ToGbk(utf8, &ok);
    if (!ok) cli.Fail(what + " holds characters that GBK cannot hold", 2);
    return ok;
}

}  // namespace quelmo::cli
