#pragma once
// The live mirror: the design being edited goes to the connected module after each change, so
// the module's screen follows the editor. A change is sent once the design has rested for a
// moment (kQuietMs), as "CLS(0);" followed by the design's statements on one line and a CR; a
// design the module already received is not sent again. Nothing goes out while an exchange or an
// upload waits for its replies; the design then follows as soon as the line is free. A design
// longer than the module's command buffer is not sent. Mirroring ends by itself when the module
// is no longer connected.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/dispatcher.h"
#include "core/result.h"
#include "link/debounce.h"

namespace quelmo {

class DeviceLink;

class LiveMirror {
public:
    static constexpr int kQuietMs = 150;
    // How soon a design held back by an exchange is tried again.
    static constexpr int kRetryMs = 50;

    enum class Outcome {
        kNone,       // nothing has happened yet
        kWaiting,    // a change waits for the design to rest, or for the line to be free
        kSent,
        kUnchanged,  // the module already had this design
        kTooLong,    // over the module's buffer: not sent
        kStopped,    // mirroring ended (Reason says why)
    };

    explicit LiveMirror(DeviceLink& link, Dispatcher& dispatcher = MainDispatcher());
    ~LiveMirror();
    LiveMirror(const LiveMirror&) = delete;
    LiveMirror& operator=(const LiveMirror&) = delete;

    // Starts mirroring: refused, with the reason, unless a module is connected. The module is
    // taken to have nothing of the design yet.
    Status Start();
    void Stop();
    bool Running() const { return running_; }

    // The design changed. `design` is the text "end design" hands over: one line a code line
    // (a group without its brackets), each ended by ';'. Line breaks are dropped when it is sent.
    void Changed(std::string_view design);
    // The connection may have changed: ends mirroring when no module is connected any more.
    void CheckLink();

    Outcome LastOutcome() const { return outcome_; }
    // Why the last design was not sent, or why mirroring stopped (UTF-8); empty otherwise.
    const std::string& Reason() const { return reason_; }
    // The bytes of the last text sent or refused, its CR included.
    size_t LastSize() const { return last_size_; }
    // When the module last received the design: when the line took the whole text.
    std::optional<std::chrono::system_clock::time_point> LastReceived() const { return received_; }
    // Runs after every change of the outcome (the status line's cue).
    std::function<void()> OnStatus;

    int quiet_ms = kQuietMs;

    // What goes on the line for a design: "CLS(0);", the design without line breaks, a CR.
    static std::string LineFor(std::string_view design);

private:
    void Send();
    bool Connected() const;
    void End(std::string reason);
    void Report(Outcome outcome, std::string reason = {});

    DeviceLink& link_;
    Debouncer timer_;
    bool running_ = false;
    std::string pending_;   // the line of the latest change
    bool has_pending_ = false;
    std::string received_text_;  // the line the module last received
    std::optional<std::chrono::system_clock::time_point> received_;
    Outcome outcome_ = Outcome::kNone;
    std::string reason_;
    size_t last_size_ = 0;
};

}  // namespace quelmo
