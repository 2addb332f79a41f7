#pragma once
// The batch interface editor's receive area as a model: GBK text that received bytes are
// appended to raw, and sent commands as lines. It is held to about 4 KB: once the text passes
// 4024 bytes after an append, only its last three lines remain.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/listeners.h"

namespace quelmo {

class ReceiveLog {
public:
    static constexpr size_t kTrimAbove = 4024;

    // Received bytes, appended as they are (no line break between bursts), then trimmed.
    void Append(std::string_view bytes);
    // A line of its own (the "send:" echo).
    void AddLine(std::string_view line);
    const std::string& Text() const { return text_; }
    void Clear();

    // Counts the times the text was rewritten rather than added to (trimmed or cleared). A view
    // that saw the same count shows a beginning of the text and adds the rest.
    uint64_t Generation() const { return generation_; }
    // Where a view may stop showing without splitting a character: the end of the text, or the
    // start of a two-byte GBK character or a CR whose second half has not come yet. `from` is
    // the end of what a view showed, itself such a place.
    size_t ShowableEnd(size_t from) const;

    // After every change.
    Listeners<> Changed;

private:
    std::string text_;
    uint64_t generation_ = 0;
};

}  // namespace quelmo
