/*
 * Changed turns each design into its line and re-arms the debouncer, so only a design that rests
 * for quiet_ms reaches Send. Send holds back while the link is in an exchange by re-arming for
 * kRetryMs, skips a line equal to the last one received, and refuses one over kModuleBuffer. Each
 * step reports its outcome through Report, which calls OnStatus.
 */
#include "link/live_mirror.h"

#include "link/device_link.h"

namespace quelmo {

LiveMirror::LiveMirror(DeviceLink& link, Dispatcher& dispatcher) : link_(link), timer_(dispatcher) {}

LiveMirror::~LiveMirror() = default;

std::string LiveMirror::LineFor(std::string_view design) {
    // Example: "A;\nB;" becomes "CLS(0);A;B;\r".
    std::string line = "CLS(0);";
    for (char c : design)
        if (c != '\r' && c != '\n') line.push_back(c);
    line.push_back('\r');
    return line;
}

bool LiveMirror::Connected() const { return link_.Connection() == ConnectionState::Connected && link_.Comm().IsOpen(); }

Status LiveMirror::Start() {
    if (!Connected()) return Error{"no module is connected", 1};
    running_ = true;
    // Clearing the last received line makes the first design after Start go out, even if the
    // module showed it before.
    received_text_.clear();
    has_pending_ = false;
    Report(Outcome::kNone);
    return {};
}

void LiveMirror::Stop() {
    if (!running_) return;
    End("mirroring was switched off");
}

void LiveMirror::End(std::string reason) {
    running_ = false;
    has_pending_ = false;
    timer_.Cancel();
    Report(Outcome::kStopped, std::move(reason));
}

void LiveMirror::Report(Outcome outcome, std::string reason) {
    outcome_ = outcome;
    reason_ = std::move(reason);
    if (OnStatus) OnStatus();
}

void LiveMirror::CheckLink() {
    if (running_ && !Connected()) End("the module is no longer connected");
}

void LiveMirror::Changed(std::string_view design) {
    CheckLink();
    if (!running_) return;
    pending_ = LineFor(design);
    has_pending_ = true;
    // Reported only on change, so a burst of edits calls OnStatus once.
    if (outcome_ != Outcome::kWaiting) Report(Outcome::kWaiting);
    timer_.Arm(std::chrono::milliseconds(quiet_ms), [this] { Send(); });
}

void LiveMirror::Send() {
    CheckLink();
    if (!running_ || !has_pending_) return;
    if (link_.InExchange()) {
        // Its replies are being waited for: the design follows once the line is free.
        timer_.Arm(std::chrono::milliseconds(kRetryMs), [this] { Send(); });
        return;
    }
    has_pending_ = false;
    // Set before the checks, so LastSize also gives the size of an unchanged or refused line. The
    // size counts "CLS(0);" and the CR.
    last_size_ = pending_.size();
    if (pending_ == received_text_) return Report(Outcome::kUnchanged);
    if (pending_.size() > kModuleBuffer)
        return Report(Outcome::kTooLong, "the design takes " + std::to_string(pending_.size()) +
                                             " bytes, more than the module's " + std::to_string(kModuleBuffer) +
                                             "-byte command buffer: not sent");
    // A refused write ends mirroring; received_text_ is replaced only after the line took the
    // text.
    if (!link_.Comm().SendData(pending_.data(), pending_.size())) return End("the module is no longer connected");
    received_text_ = std::move(pending_);
    received_ = std::chrono::system_clock::now();
    Report(Outcome::kSent);
}

}  // namespace quelmo
