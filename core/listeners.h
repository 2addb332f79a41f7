#pragma once
// Callbacks that any number of parties join and leave on their own. Each keeps the Subscription
// it was given; dropping it takes out its own callback and no other, so no party ever replaces
// another's. Main thread only.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quelmo {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    // Leaves now; nothing happens when the list is gone already.
    void Cancel() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }

private:
    std::function<void()> cancel_;
};

template <class... Args>
class Listeners {
public:
    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> callback) {
        auto entry = std::make_shared<Entry>(Entry{std::move(callback), true});
        entries_->push_back(entry);
        return Subscription([list = std::weak_ptr<List>(entries_), weak = std::weak_ptr<Entry>(entry)] {
            const auto e = weak.lock();
            auto l = list.lock();
            if (!e || !l) return;
            e->joined = false;
            std::erase(*l, e);
        });
    }

    // Calls every callback that has joined, in the order they joined. One that joins while the
    // others run is first called next time; one that leaves is not called after it left.
    void Notify(Args... args) const {
        if (entries_->empty()) return;
        const List present = *entries_;  // keeps each callback alive while it runs
        for (const auto& e : present)
            if (e->joined) e->callback(args...);
    }

    bool Empty() const { return entries_->empty(); }

private:
    struct Entry {
        std::function<void(Args...)> callback;
        bool joined;
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    std::shared_ptr<List> entries_ = std::make_shared<List>();
};

}  // namespace quelmo
