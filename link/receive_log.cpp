/*
 * Keeps the receive area's text and, through Generation and ShowableEnd, lets a view append only
 * what is new and stop at character boundaries.
 */
#include "link/receive_log.h"

#include "core/gbk.h"
#include "core/hashtable.h"

namespace quelmo {

void ReceiveLog::Append(std::string_view bytes) {
    text_.append(bytes);
    if (text_.size() > kTrimAbove) {
        const std::vector<std::string> lines = SplitLines(text_);
        // With fewer than three lines, all of them are kept. Each kept line gets a CRLF, and the
        // rewrite bumps the generation so views redraw from the start.
        const size_t first = lines.size() > 3 ? lines.size() - 3 : 0;
        std::string kept;
        for (size_t i = first; i < lines.size(); ++i) kept += lines[i] + "\r\n";
        text_.swap(kept);
        ++generation_;
    }
    Changed.Notify();
}

void ReceiveLog::AddLine(std::string_view line) {
    // Starts a new line when received bytes left the text mid-line.
    if (!text_.empty() && text_.back() != '\n') text_ += "\r\n";
    text_.append(line);
    text_ += "\r\n";
    Changed.Notify();
}

void ReceiveLog::Clear() {
    text_.clear();
    ++generation_;
    Changed.Notify();
}

size_t ReceiveLog::ShowableEnd(size_t from) const {
    size_t i = from;
    while (i < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[i]);
        // A lead byte opens a two-byte character; a CR may be the first half of CR LF.
        const size_t length = IsLeadByte(c) ? 2 : 1;
        // Stops before a lead byte whose second byte is missing, or before a final CR that may
        // still be followed by LF.
        if (i + length > text_.size() || (c == '\r' && i + 1 == text_.size())) break;
        i += length;
    }
    return i;
}

}  // namespace quelmo
