/*
 * Runs the start-up update check in three steps: it fetches the server's info file, fetches a
 * newer base image when the local one is older, then compares program versions, asks the host,
 * downloads the new program beside the current one and installs it. Every download goes through
 * fetch, whose progress callback returns host.Pump(), so the host decides whether a download goes
 * on. host.Cancelled() is consulted after the info download and after a failed base download.
 * BaseDataVersion reads a little-endian 32-bit version at a fixed offset; BaseImageDue and
 * CheckBaseImage both treat a missing, negative or lower version as out of date.
 */
#include "shell/update_check.h"

#include <fstream>

#include "flash/layout.h"
#include "shell/self_update.h"
#include "shell/server_info.h"

namespace quelmo::shell {
namespace fs = std::filesystem;

std::string UpgradeQuestion(const ProgramVersion& server, const ProgramVersion& current) {
    // Puts both versions' Text() into the question shown to the user.
    return "发现新版本:" + server.Text() + "  当前版本:" + current.Text() + "   是否升级?";
}

std::optional<int32_t> BaseDataVersion(const fs::path& default_bin) {
    std::ifstream in(default_bin, std::ios::binary);
    // A file that cannot be opened, or that ends before offset plus 4 bytes, has no version.
    if (!in) return std::nullopt;
    in.seekg(flash::kBaseVersionOffset);
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return std::nullopt;
    // Bytes 07 00 00 00 give 7; a high byte of 80 or more gives a negative version, which the
    // callers count as outdated.
    return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24);
}

bool BaseImageDue(const fs::path& default_bin, int64_t server_data_version) {
    const std::optional<int32_t> v = BaseDataVersion(default_bin);
    // A local image at version 5 against a server at 7 is due; one at 7 is not.
    return !v || *v < 0 || *v < server_data_version;
}

Status CheckBaseImage(const fs::path& file, int64_t server_data_version) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) return Error{"cannot read " + file.string() + ": " + ec.message(), 1};
    // The size must lie between kBaseImageEnd and kImageSize, both inclusive.
    if (size < flash::kBaseImageEnd || size > flash::kImageSize)
        return Error{"a base image of " + std::to_string(size) + " bytes (it holds " + std::to_string(flash::kBaseImageEnd) +
                         " to " + std::to_string(flash::kImageSize) + ")",
                     1};
    const std::optional<int32_t> v = BaseDataVersion(file);
    // Applies the same version test as BaseImageDue; an unreadable version appears as -1 in the
    // message.
    if (!v || *v < 0 || *v < server_data_version)
        return Error{"a base image of data version " + std::to_string(v.value_or(-1)) + ", older than the server's " +
                         std::to_string(server_data_version),
                     1};
    return {};
}

UpdateResult RunUpdateCheck(UpdateHost& host, const UpdateOptions& o) {
    UpdateResult result;
    DownloadOptions download;
    download.progress = [&host](uint64_t, uint64_t) { return host.Pump(); };
    auto fetch = [&](std::string_view path, const fs::path& target, DownloadOptions d) -> Status {
        // Without a server, every fetch fails; the info download then counts as not done, and the
        // check goes on with any older info file.
        if (!o.server) return Error{"no server is set", 1};
        d.progress = download.progress;
        return Download(*o.server + std::string(path), target, d);
    };

    host.Status(update_text::kChecking);
    std::error_code ec;
    // A failure here is ignored; it surfaces as a failed download further on.
    fs::create_directories(o.workdir, ec);  // a first run may not have its working folder yet
    const fs::path info_file = o.workdir / kServerInfoFile;
    DownloadOptions info_options;
    // The info file has its own byte limit and the caller's timeout.
    info_options.Limit({download_limits::kInfoFile.max_bytes, o.info_timeout_ms});
    result.info_downloaded = fetch(kInfoPath, info_file, info_options).ok();
    if (host.Cancelled()) return result;
    if (result.info_downloaded) {
        const ServerInfo fresh = ReadServerInfo(info_file);
        const fs::path base = o.workdir / flash::kBaseImageFile;
        // The base image is compared only against freshly downloaded info.
        if (BaseImageDue(base, fresh.data_version)) {
            host.Status(update_text::kBaseDownload);
            DownloadOptions base_options;
            base_options.Limit(o.base_limits);
            // The downloaded body is checked against the server's data version through accept.
            base_options.accept = [&](const fs::path& body) { return CheckBaseImage(body, fresh.data_version); };
            if (Status s = fetch(kBaseImagePath, base, base_options); !s) {
                // Cancelled with a base image that still holds every built-in font: start with it.
                if (host.Cancelled() && CheckBaseImage(base, 0)) return result;
                result.base_failure = s.error().message;
                host.Show(update_text::kBaseFailed);
                result.outcome = UpdateOutcome::Quit;
                return result;
            }
            result.base_downloaded = true;
        }
    }

    // Without a fresh file the one left by an earlier run still tells of a newer program.
    const ServerInfo info = ReadServerInfo(info_file);
    result.server_version = info.version;
    // With the current version 3 and the server's 3, nothing more is done and the outcome stays as
    // set before.
    if (o.current.Number() >= info.version.Number()) return result;
    // Set before asking, so every early return below reports a newer program not installed; only a
    // finished install changes it.
    result.outcome = UpdateOutcome::NewerDeclined;
    if (!host.Ask(UpgradeQuestion(info.version, o.current))) {
        result.not_installed = UpdateResult::kAnswerNo;
        return result;
    }
    if (o.program.empty()) {
        result.not_installed = "the program's own file is not known";
        return result;
    }

    host.Status(update_text::kProgramDownload);
    // A zero o.now means the clock is used; the time appended as a query makes each request's URL
    // differ.
    const std::time_t now = o.now ? o.now : std::time(nullptr);
    // The download goes beside the program under its name plus ".tmp": app.exe becomes
    // app.exe.tmp.
    const fs::path fresh = o.program.parent_path() / (o.program.filename().string() + ".tmp");
    const std::string path =
        std::string(kProgramPath) + UrlEscape(o.program.filename().string()) + "?" + std::to_string(now);
    DownloadOptions program_options;
    program_options.Limit(o.program_limits);
    if (Status s = fetch(path, fresh, program_options); !s) {
        // A download stopped by the host is reported as kCancelled rather than as the download's
        // own error.
        result.not_installed = host.Cancelled() ? std::string(UpdateResult::kCancelled) : s.error().message;
        return result;
    }
    if (Status s = InstallProgram(fresh, o.program); !s) {
        result.not_installed = s.error().message;
        return result;
    }
    result.outcome = UpdateOutcome::ProgramReplaced;
    return result;
}

}  // namespace quelmo::shell
