/*
 * Pure rules for the start page and its offline setup, plus the sample list and fetch.
 * StartPageRules maps project and connection state to visibility flags. OfflineSetup parses the
 * chosen texts into DeviceInfo, and OfflinePreselection turns an open project's remembered screen
 * back into those texts. SampleList puts the bundled archives first and then the server's entries.
 * FetchSample places one of them in the working folder, with PlaceFor choosing the name and
 * reusing an identical earlier copy.
 */
#include "shell/start_page.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/file_write.h"
#include "core/gbk.h"
#include "core/workdir.h"
#include "shell/context.h"
#include "shell/data_folder.h"
#include "flash/trom.h"
#include "project/project.h"
#include "shell/self_update.h"
#include "shell/server_info.h"
#include "shell/update_check.h"

namespace quelmo::shell {
namespace fs = std::filesystem;

StartPageView StartPageRules(bool project_open, ConnectionState connection) {
    StartPageView v;
    const bool none = connection == ConnectionState::NotConnected;
    v.panel2 = !project_open;
    v.panel1 = none;
    // panel1 and panel2 can both show, with no project and nothing connected; panel3 only with a
    // project open and some connection. For example, a project open and Connected gives panel3
    // alone.
    v.panel3 = !v.panel1 && !v.panel2;
    v.a1 = !project_open;
    v.b = none;
    v.c = !none;
    // Offline enables the setup windows (c) but not upload, which needs Connected exactly.
    v.d1 = connection == ConnectionState::Connected;
    return v;
}

void OfflineSetup(std::string_view resolution, std::string_view memory, ConnectionState* connection,
                  DeviceInfo* device) {
    *connection = ConnectionState::Offline;
    if (resolution.empty()) resolution = kDefaultResolution;
    // A start past the end gives an empty part, and substr clips a short tail: "320X240" gives
    // "320" and "240", and "85" gives 85 and an empty part.
    auto part = [&](size_t from) { return from < resolution.size() ? resolution.substr(from, 3) : std::string_view{}; };
    device->ScreenWidth = Tglobal::ToInt(part(0));
    device->ScreenHeight = Tglobal::ToInt(part(4));
    // 16 stays unless the text is exactly "2M", "4M" or "8M", so "16M" and unknown text both give
    // 16.
    device->MemorySize = 16;
    for (int mb : {2, 4, 8})
        if (memory == std::to_string(mb) + "M") device->MemorySize = mb;
    device->Source = DeviceSource::kOffline;
}

OfflineChoice OfflinePreselection(const ProjectState& project) {
    OfflineChoice choice{std::string(kDefaultResolution), std::string(kDefaultMemorySize)};
    if (!project.IsOpen() || !project.Screen.Known()) return choice;
    const ProjectScreen& s = project.Screen;
    // A side below 100 would not read back through OfflineSetup's three-character parts, so the
    // default resolution stays while the memory is still taken from the project.
    if (s.Width >= 100 && s.Height >= 100) choice.resolution = ScreenSizeText(s.Width, s.Height);
    choice.memory = std::to_string(s.MemorySize) + "M";
    return choice;
}

fs::path BundledSamplesFolder() {
    // A set but empty QUELMO_SAMPLES is ignored.
    if (const char* env = std::getenv("QUELMO_SAMPLES"); env && *env) return env;
    return ProgramDataFolder(ProgramFile(), "samples", "samples");
}

namespace {

bool PlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

std::string_view BeforeParen(std::string_view text) {
    const size_t p = text.find('(');
    // "demo.gpu(sample)" gives "demo.gpu"; a value without '(' is used whole.
    return p == std::string_view::npos ? text : text.substr(0, p);
}

}  // namespace

std::vector<SampleEntry> SampleList(const fs::path& ser_ini, const fs::path& bundled_folder) {
    std::vector<SampleEntry> list;
    std::error_code ec;
    if (!bundled_folder.empty()) {
        std::vector<fs::path> files;
        // The same error code serves the loop and is_regular_file, so an error on any one entry
        // ends the whole scan.
        for (fs::directory_iterator it(bundled_folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".gpu" && it->is_regular_file(ec)) files.push_back(it->path());
        // Sorted because directory order is unspecified, so the list is stable between runs.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            const std::string name = f.filename().string();
            list.push_back({name + "(bundled)", name, {}, f});
        }
    }
    for (const std::string& value : ReadServerInfo(ser_ini).samples) {
        const std::string server_name(BeforeParen(value));
        bool ok = true;
        const std::string name = GbkToUtf8(server_name, &ok);
        // A name GBK cannot convert is dropped. Own files are checked against the folder that
        // holds ser_ini.
        if (!ok || !PlainFileName(name) || IsOwnFile(ser_ini.parent_path(), ser_ini.parent_path() / name)) continue;
        list.push_back({GbkToUtf8(value), name, server_name, {}});
    }
    return list;
}

namespace {

// The name for the n-th copy of a sample: demo.gpu, demo-2.gpu, demo-3.gpu, ...
fs::path CopyName(const fs::path& local, int n) {
    // n 1 is the plain name; "w/demo.gpu" with n 3 gives "w/demo-3.gpu".
    if (n == 1) return local;
    return local.parent_path() / (local.stem().string() + "-" + std::to_string(n) + local.extension().string());
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The first copy among demo.gpu, demo-2.gpu, ... that holds `data`; else the first free name.
fs::path PlaceFor(const fs::path& local, const std::optional<std::string>& data, bool* same) {
    // The loop only ends at a match or a free name. symlink_status makes a dangling link count as
    // taken, so it is never written through. With no data, only a free name returns.
    for (int n = 1;; ++n) {
        const fs::path target = CopyName(local, n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(target, ec))) {
            *same = false;
            return target;
        }
        // Only regular files can match, and each candidate is read whole to compare.
        if (data && fs::is_regular_file(fs::symlink_status(target, ec)) && ReadAll(target) == *data) {
            *same = true;
            return target;
        }
    }
}

}  // namespace

Result<fs::path> FetchSample(const SampleEntry& entry, const fs::path& workdir, const std::optional<std::string>& server,
                             const DownloadOptions& options) {
    if (!PlainFileName(entry.name)) return Error{"not a sample file name: " + entry.name, 2};
    const fs::path local = workdir / entry.name;
    if (IsOwnFile(workdir, local)) return Error{entry.name + " is one of the program's own files, not a sample", 1};
    bool same = false;
    if (entry.bundled.empty()) {
        if (!server) return Error{"no server is set (QUELMO_SERVER)", 1};
        // Downloaded to the first free name; a copy fetched before that is still the same is
        // used instead.
        const fs::path target = PlaceFor(local, std::nullopt, &same);
        // A copy, so the sample limit stays out of the caller's options.
        DownloadOptions d = options;
        d.Limit(download_limits::kSample);
        const std::string url = *server + std::string(kSamplePath) + UrlEscape(entry.server_name);
        if (auto s = Download(url, target, d); !s) return s.error();
        // Scanning again from n 1 with the downloaded bytes meets target itself at the latest. A
        // different answer is an earlier identical copy: with demo.gpu equal and the download in
        // demo-2.gpu, demo-2.gpu is removed and demo.gpu returned.
        const fs::path earlier = PlaceFor(local, ReadAll(target), &same);
        if (same && earlier != target) {
            std::error_code ec;
            fs::remove(target, ec);
            return earlier;
        }
        return target;
    }
    std::ifstream in(entry.bundled, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that cannot be opened or fully read fails here, before anything is written.
    if (!in || in.bad()) return Error{"cannot read " + entry.bundled.string(), 2};
    const std::string data = bytes.str();
    const fs::path target = PlaceFor(local, data, &same);
    // An identical copy is already there, so nothing is written.
    if (same) return target;
    if (auto s = WriteFileWhole(target, reinterpret_cast<const uint8_t*>(data.data()), data.size()); !s) return s.error();
    return target;
}

}  // namespace quelmo::shell
