#pragma once
// A task that runs on the main thread once a stretch of time has passed without a newer request:
// a timer thread of its own waits, then posts the task to the dispatcher, so whoever drains the
// dispatcher (the desktop program's event loop, a command's PumpWait, a test) runs it. Nothing
// depends on a window's timer.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/dispatcher.h"

namespace quelmo {

class Debouncer {
public:
    explicit Debouncer(Dispatcher& dispatcher = MainDispatcher());
    // Cancels what waits; a task already posted does not run.
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    // Main thread: `task` runs `delay` from now, unless Arm or Cancel comes first.
    void Arm(std::chrono::milliseconds delay, std::function<void()> task);
    void Cancel();
    bool Armed() const { return task_ != nullptr; }

private:
    void Wait();
    // Main thread: runs the task of request `generation` if it is still the latest.
    void Fire(uint64_t generation);

    Dispatcher& dispatcher_;
    std::function<void()> task_;        // main thread only
    std::shared_ptr<Debouncer*> alive_; // posted work runs only while this object exists

    std::mutex mu_;
    std::condition_variable cv_;
    std::chrono::steady_clock::time_point due_;
    uint64_t generation_ = 0;  // of the latest request; 0 while none waits
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace quelmo
