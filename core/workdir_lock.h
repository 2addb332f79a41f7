#pragma once
// One writer per working folder. Every program that writes the working folder (the desktop
// program for its whole life, a writing command for its run) holds an advisory lock (flock) on
// its lock file, and whoever finds the folder taken is told which process holds it. The system
// releases the lock when the holder ends, however it ends, so a killed program never leaves the
// folder locked.
#include <chrono>
#include <filesystem>
#include <string>

#include "core/result.h"

namespace quelmo {

class WorkdirLock {
public:
    // Takes the lock of `workdir` (created when missing), waiting up to `wait` while another
    // process holds it. Refused with a message naming the holder's program and process when the
    // wait ends first.
    static Result<WorkdirLock> Take(const std::filesystem::path& workdir,
                                    std::chrono::milliseconds wait = std::chrono::milliseconds(0));

    WorkdirLock() = default;
    WorkdirLock(WorkdirLock&& other) noexcept;
    WorkdirLock& operator=(WorkdirLock&& other) noexcept;
    WorkdirLock(const WorkdirLock&) = delete;
    WorkdirLock& operator=(const WorkdirLock&) = delete;
    ~WorkdirLock();

    bool Held() const { return fd_ >= 0; }
    const std::filesystem::path& Workdir() const { return workdir_; }
    void Release();

    // The process holding the lock of `workdir` ("quelmo-gui (process 1234)"); empty when none
    // or unknown.
    static std::string Holder(const std::filesystem::path& workdir);

private:
    WorkdirLock(std::filesystem::path workdir, int fd) : workdir_(std::move(workdir)), fd_(fd) {}

    std::filesystem::path workdir_;
    int fd_ = -1;
};

// How long a writing command waits for a working folder another program holds.
inline constexpr std::chrono::milliseconds kWriterWait{5000};

}  // namespace quelmo
