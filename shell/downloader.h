#pragma once
// Blocking HTTP downloads of a URL into a file. The body goes to a temporary file beside the
// target and is renamed over the target only when it arrived whole, so a failed, cut or
// aborted download never touches what the target held before. Runs on the calling thread;
// the progress callback is where a window lets its messages through.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace quelmo::shell {

// The server's address from $QUELMO_SERVER ("http://host:port", no trailing "/"); none when the
// variable is unset or empty.
std::optional<std::string> ServerAddress();

// What one kind of download may take: its body's bytes and the whole transfer's time. A server
// that sends without end, or a drop at a time, cannot fill the disk or hold the program.
struct DownloadLimits {
    uint64_t max_bytes;
    long total_ms;
};
namespace download_limits {
inline constexpr DownloadLimits kInfoFile{1u << 20, 2500};           // ser.ini
inline constexpr DownloadLimits kBaseImage{16u << 20, 600000};       // default.bin: at most the whole flash
inline constexpr DownloadLimits kSample{64u << 20, 600000};          // a sample project
inline constexpr DownloadLimits kProgram{256u << 20, 600000};        // the new program
inline constexpr DownloadLimits kOther{16u << 20, 300000};           // anything else (input method resources)
}  // namespace download_limits

struct DownloadOptions {
    long connect_timeout_ms = 2000;
    long total_timeout_ms = download_limits::kOther.total_ms;  // 0: no limit on the whole transfer
    long stall_timeout_ms = 10000; // a transfer that receives nothing for this long fails
    uint64_t max_bytes = download_limits::kOther.max_bytes;    // 0: no limit on the body
    // Called while the transfer runs with the bytes so far and the expected total (0 when the
    // server did not say); returning false aborts the download, which then counts as failed.
    std::function<bool(uint64_t received, uint64_t total)> progress;
    // Judges the whole body, still in its temporary file, before it replaces the target; an
    // error fails the download with that error.
    std::function<Status(const std::filesystem::path& body)> accept;

    DownloadOptions& Limit(const DownloadLimits& limits) {
        max_bytes = limits.max_bytes;
        total_timeout_ms = limits.total_ms;
        return *this;
    }
};

// Downloads `url` into `target`. Fails on a transport error, an HTTP status of 400 or above,
// a body shorter than the server announced or longer than max_bytes, a transfer longer than
// its time, an empty body, an abort from the callback, or a body `accept` refuses.
Status Download(const std::string& url, const std::filesystem::path& target, const DownloadOptions& options = {});

// `text` with every byte outside the unreserved set of URLs written as %XX.
std::string UrlEscape(std::string_view text);

}  // namespace quelmo::shell
