/*
 * Runs one blocking libcurl transfer per Download call: OnData streams the body into a PieceFile,
 * and OnProgress watches for stalls and user aborts. Both callbacks share one Transfer record
 * through curl's user pointer, counting bytes and setting flags. After curl_easy_perform returns,
 * Download turns those flags, curl's code and the HTTP status into one error, checked in a fixed
 * order. Only then is the file finished, judged by options.accept and placed. ServerAddress and
 * UrlEscape help build the URLs.
 */
#include "shell/downloader.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <mutex>

#include "core/file_write.h"

namespace quelmo::shell {
namespace {
using Clock = std::chrono::steady_clock;

void GlobalInit() {
    // curl_global_init must run once before any easy handle and is not thread-safe; call_once
    // gives that across threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    PieceFile* file;
    const DownloadOptions* options;
    uint64_t received = 0;
    // last_seen and last_data let OnProgress tell a stalled transfer from one that is still
    // receiving.
    uint64_t last_seen = 0;
    Clock::time_point last_data = Clock::now();
    bool aborted = false;
    bool stalled = false;
    bool too_big = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // With max_bytes 1048576, 1048000 received and a chunk of 1000: 1049000 exceeds the limit, so
    // too_big is set before anything is written.
    if (t->options->max_bytes > 0 && t->received + n > t->options->max_bytes) {
        t->too_big = true;
        // Returning fewer bytes than were given makes curl stop with a write error.
        return 0;  // ends the transfer
    }
    // Written at offset `received`, so chunks land one after another in arrival order.
    t->file->Write(t->received, reinterpret_cast<const uint8_t*>(data), n);
    t->received += n;
    return n;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    const auto at = Clock::now();
    // curl calls this often even without new data; the stall clock restarts only when `received`
    // grew.
    if (t->received != t->last_seen) {
        t->last_seen = t->received;
        t->last_data = at;
    } else if (t->options->stall_timeout_ms > 0 &&
               at - t->last_data > std::chrono::milliseconds(t->options->stall_timeout_ms)) {
        t->stalled = true;
        return 1;
    }
    if (t->options->progress &&
        !t->options->progress(static_cast<uint64_t>(now), total > 0 ? static_cast<uint64_t>(total) : 0)) {
        t->aborted = true;
        return 1;
    }
    return 0;
}

}  // namespace

std::optional<std::string> ServerAddress() {
    const char* env = std::getenv("QUELMO_SERVER");
    if (!env || !*env) return std::nullopt;
    std::string address = env;
    while (!address.empty() && address.back() == '/') address.pop_back();
    if (address.empty()) return std::nullopt;
    return address;
}

std::string UrlEscape(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High nibble, then low: a space (0x20) becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

Status Download(const std::string& url, const std::filesystem::path& target, const DownloadOptions& options) {
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) return Error{"cannot start a download", 1};
    PieceFile file(target, 1);
    Transfer t{&file, &options};
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Only http and https are allowed, for the first request and for each of at most 5 redirects.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which matters in a multithreaded program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connect_timeout_ms);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.total_timeout_ms);
    if (options.max_bytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_bytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // A user abort is reported first, then size, then the whole-transfer timeout; a stall ends
    // through the callback, so it gets its own message.
    if (t.aborted) return Error{"download of " + url + " aborted", 1};
    if (t.too_big || code == CURLE_FILESIZE_EXCEEDED)
        return Error{"download of " + url + " failed: larger than " + std::to_string(options.max_bytes) + " bytes", 1};
    if (code == CURLE_OPERATION_TIMEDOUT && options.total_timeout_ms > 0 && !t.stalled)
        return Error{"download of " + url + " failed: not done within " +
                         std::to_string((options.total_timeout_ms + 999) / 1000) + " s",
                     1};
    if (t.stalled) return Error{"download of " + url + " stalled", 1};
    if (code != CURLE_OK)
        return Error{"download of " + url + " failed: " + (message[0] ? message : curl_easy_strerror(code)), 1};
    // Checked apart from the transport, because curl counts an HTTP error status as a completed
    // transfer.
    if (status >= 400) return Error{"download of " + url + " failed: HTTP status " + std::to_string(status), 1};
    if (t.received == 0) return Error{"download of " + url + " gave no data", 1};
    // The file is finished at the received length before accept looks at the temporary part.
    if (auto s = file.Finish(t.received); !s) return s;
    if (options.accept)
        if (auto s = options.accept(file.Part()); !s) return Error{"download of " + url + " refused: " + s.error().message, 1};
    // Only here does the body replace the target.
    return file.Place();
}

}  // namespace quelmo::shell
