/*
 * Takes the working folder's lock by creating the folder, opening or creating its lock file and
 * retrying a non-blocking flock every 20 ms until it succeeds or the deadline passes. The
 * descriptor then lives in the returned WorkdirLock. Moving the lock hands the descriptor over and
 * leaves -1 behind, so only one object ever closes it, either in Release or in the destructor.
 * When the folder is busy, Holder names the holder by finding the lock file's device and inode in
 * the system's lock table and reading that process's command name.
 */
#include "core/workdir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/workdir.h"

namespace quelmo {
namespace fs = std::filesystem;

Result<WorkdirLock> WorkdirLock::Take(const fs::path& workdir, std::chrono::milliseconds wait) {
    std::error_code ec;
    fs::create_directories(workdir, ec);
    const fs::path file = workdir / kLockFileName;
    // Close-on-exec: a program started from this one (a restart after an update) takes the lock
    // afresh instead of holding this one unknowingly.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return Error{"cannot lock the working folder " + workdir.string() + ": " + std::strerror(errno), 1};
    // With the default wait of 0 the deadline is the present moment, so a busy folder is refused
    // after a single try.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        const int e = errno;
        if (e == EINTR) continue;
        // Any error other than a busy lock ends the wait at once; EINTR alone retries, and it does
        // so without the pause.
        if (e != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            if (e != EWOULDBLOCK)
                return Error{"cannot lock the working folder " + workdir.string() + ": " + std::strerror(e), 1};
            const std::string holder = Holder(workdir);
            return Error{"the working folder " + workdir.string() + " is in use by " +
                             (holder.empty() ? std::string("another program") : holder),
                         1};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WorkdirLock(workdir, fd);
}

WorkdirLock::WorkdirLock(WorkdirLock&& other) noexcept : workdir_(std::move(other.workdir_)), fd_(other.fd_) {
    other.fd_ = -1;
}

WorkdirLock& WorkdirLock::operator=(WorkdirLock&& other) noexcept {
    if (this != &other) {
        // The lock this object already holds is released first, or its descriptor would stay open
        // and the folder stay locked.
        Release();
        workdir_ = std::move(other.workdir_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

WorkdirLock::~WorkdirLock() { Release(); }

void WorkdirLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor releases the lock
    fd_ = -1;
}

std::string WorkdirLock::Holder(const fs::path& workdir) {
    // The system's table of locks names the process that holds the lock file's lock, by the
    // file's device and inode: "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF".
    struct stat st{};
    if (::stat((workdir / kLockFileName).c_str(), &st) != 0) return {};
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream in(line);
        std::string number, kind, advisory, mode, id;
        long pid = 0;
        // For the example line the fields read as number "1:", kind FLOCK, ADVISORY, mode WRITE,
        // pid 1234 and id "08:01:5678". Lines of any other kind are skipped.
        if (!(in >> number >> kind) || kind != "FLOCK" || !(in >> advisory >> mode >> pid >> id) || pid <= 0) continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        // Device numbers are read as hexadecimal and the inode as decimal, so "08:01:5678" gives
        // major 8, minor 1 and inode 5678.
        if (std::sscanf(id.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
        if (inode != st.st_ino || major != ::major(st.st_dev) || minor != ::minor(st.st_dev)) continue;
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string program;
        std::getline(comm, program);
        return (program.empty() ? std::string("a program") : program) + " (process " + std::to_string(pid) + ")";
    }
    return {};
}

}  // namespace quelmo
