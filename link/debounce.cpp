#include "link/debounce.h"

namespace quelmo {

Debouncer::Debouncer(Dispatcher& dispatcher)
    : dispatcher_(dispatcher), alive_(std::make_shared<Debouncer*>(this)) {}

Debouncer::~Debouncer() {
    {
        std::lock_guard lock(mu_);
        quit_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    alive_.reset();  // after the thread, which copies it when it posts
}

void Debouncer::Arm(std::chrono::milliseconds delay, std::function<void()> task) {
    task_ = std::move(task);
    {
        std::lock_guard lock(mu_);
        due_ = std::chrono::steady_clock::now() + delay;
        ++generation_;
    }
    cv_.notify_all();
    // The thread starts with the first request and waits for the rest of this object's life.
    if (!thread_.joinable()) thread_ = std::thread(&Debouncer::Wait, this);
}

void Debouncer::Cancel() {
    task_ = nullptr;
    std::lock_guard lock(mu_);
    ++generation_;  // what was posted for the request before is stale now
    due_ = {};
}

void Debouncer::Wait() {
    std::unique_lock lock(mu_);
    uint64_t posted = 0;
    for (;;) {
        cv_.wait(lock, [&] { return quit_ || (due_ != std::chrono::steady_clock::time_point{} && generation_ != posted); });
        if (quit_) return;
        const uint64_t generation = generation_;
        // A newer request moves the time on; wait again for it.
        if (cv_.wait_until(lock, due_, [&] { return quit_ || generation_ != generation; })) continue;
        posted = generation;
        std::weak_ptr<Debouncer*> alive = alive_;
        lock.unlock();
        dispatcher_.Post([alive, generation] {
            if (auto self = alive.lock()) (*self)->Fire(generation);
        });
        lock.lock();
    }
}

void Debouncer::Fire(uint64_t generation) {
    {
        std::lock_guard lock(mu_);
        if (generation != generation_) return;
        due_ = {};
    }
    if (auto task = std::move(task_)) {
        task_ = nullptr;
        task();
    }
}

}  // namespace quelmo
