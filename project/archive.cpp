#include "project/archive.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/file_write.h"
#include "core/workdir.h"
#include "core/gbk.h"

namespace quelmo {
namespace fs = std::filesystem;
namespace {

Error WrongFormat() { return Error{std::string(archive::kMsgWrongFormat), 1}; }

struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* zf) const { zip_fclose(zf); }
};

bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || (len == 2 && c < 0xC2) || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// Entry names are UTF-8 in archives we write (flagged as such); the older program wrote GBK
// names without the flag. The strict reading converts unflagged names from CP437, so it differs
// from the raw bytes exactly when a name is unflagged and not plain ASCII.
bool DecodeName(zip_t* za, zip_uint64_t index, std::string* name) {
    const char* raw_name = zip_get_name(za, index, ZIP_FL_ENC_RAW);
    if (!raw_name) return false;
    const std::string raw = raw_name;
    const char* strict = zip_get_name(za, index, ZIP_FL_ENC_STRICT);
    if (!strict) return false;
    if (raw == strict) {
        *name = raw;
        return ValidUtf8(raw);
    }
    bool ok = true;
    *name = GbkToUtf8(raw, &ok);
    if (ok) return true;
    *name = raw;
    return ValidUtf8(raw);
}

struct Entry {
    zip_uint64_t index;
    std::string name;
    bool folder;
    zip_uint64_t size;
};

// Every name is checked, and the names must not clash with each other (a file where another
// entry needs a folder), before anything is written.
Result<std::vector<Entry>> ReadDirectory(zip_t* za) {
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0) return WrongFormat();
    std::vector<Entry> entries;
    std::set<std::string> files, folders;
    unsigned long long total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        Entry e{i, {}, false, 0};
        if (!DecodeName(za, i, &e.name) || !Tmakeprjfile::SafeEntryName(e.name))
            return WrongFormat();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return WrongFormat();
        e.folder = e.name.back() == '/';
        e.size = e.folder ? 0 : st.size;
        total += e.size;
        if (total > archive::kMaxUnpackedBytes) return WrongFormat();
        if (e.folder) {
            folders.insert(e.name.substr(0, e.name.size() - 1));
        } else if (!files.insert(e.name).second) {
            // Two entries for one file (their names differ only in how they are encoded): the
            // archive does not say which one is the file.
            return WrongFormat();
        }
        for (size_t slash = e.name.find('/'); slash != std::string::npos && slash + 1 < e.name.size();
             slash = e.name.find('/', slash + 1))
            folders.insert(e.name.substr(0, slash));
        entries.push_back(std::move(e));
    }
    for (const auto& f : files)
        if (folders.count(f)) return WrongFormat();
    return entries;
}

// The working folder must take the entries: no existing folder where a file goes, no existing
// file where a folder goes.
Status CheckTargets(const fs::path& workdir, const std::vector<Entry>& entries) {
    std::error_code ec;
    for (const auto& e : entries) {
        std::string_view name = e.name;
        if (e.folder) name.remove_suffix(1);
        fs::path target = workdir / fs::path(std::string(name));
        for (fs::path p = target.parent_path(); p != workdir && !p.empty(); p = p.parent_path())
            if (fs::exists(p, ec) && !fs::is_directory(p, ec))
                return Error{"cannot extract " + e.name + ": " + p.string() + " is not a folder", 2};
        const bool exists = fs::exists(target, ec);
        if (exists && e.folder && !fs::is_directory(target, ec))
            return Error{"cannot extract " + e.name + ": a file of that name is in the way", 2};
        if (exists && !e.folder && fs::is_directory(target, ec))
            return Error{"cannot extract " + e.name + ": a folder of that name is in the way", 2};
    }
    return {};
}

// Inflates one entry, handing its bytes to `take` piece by piece. The entry must give exactly
// the length its directory declares and pass its checksum, else it is damaged.
Status InflateEntry(zip_t* za, const Entry& e, const std::function<Status(const char*, size_t)>& take) {
    std::unique_ptr<zip_file_t, ZipFileCloser> zf(zip_fopen_index(za, e.index, 0));
    if (!zf) return WrongFormat();
    std::vector<char> buf(1 << 16);
    zip_uint64_t done = 0;
    while (true) {
        const zip_int64_t n = zip_fread(zf.get(), buf.data(), buf.size());
        if (n < 0) return WrongFormat();  // damaged data or checksum mismatch
        if (n == 0) break;
        done += static_cast<zip_uint64_t>(n);
        if (done > e.size) return WrongFormat();
        if (auto s = take(buf.data(), static_cast<size_t>(n)); !s) return s;
    }
    if (done != e.size) return WrongFormat();
    return {};
}

Status Inflate(zip_t* za, const Entry& e, const fs::path& target) {
    // The staged file may be a link to the live workspace's file: write a new one.
    ::unlink(target.c_str());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return Error{"cannot write " + target.string() + ": " + std::strerror(errno), 2};
    auto write = [&](const char* bytes, size_t n) -> Status {
        if (!out.write(bytes, static_cast<std::streamsize>(n)))
            return Error{"cannot write " + target.string() + ": " + std::strerror(errno), 2};
        return {};
    };
    if (auto s = InflateEntry(za, e, write); !s) return s;
    out.close();
    if (!out) return Error{"cannot write " + target.string() + ": " + std::strerror(errno), 2};
    return {};
}

// Opens an archive and checks its directory: what Unpack and ArchiveFiles both start with.
struct CheckedArchive {
    ZipPtr za;
    std::vector<Entry> entries;
};

Result<CheckedArchive> OpenChecked(const fs::path& archive_path) {
    std::error_code ec;
    if (!fs::is_regular_file(archive_path, ec)) return Error{"cannot read " + archive_path.string(), 2};
    int err = 0;
    ZipPtr za(zip_open(archive_path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
    if (!za) {
        if (err == ZIP_ER_OPEN || err == ZIP_ER_READ) return Error{"cannot read " + archive_path.string(), 2};
        return WrongFormat();
    }
    auto entries = ReadDirectory(za.get());
    if (!entries) return entries.error();
    return CheckedArchive{std::move(za), std::move(*entries)};
}

// The live workspace's files as links in the staging folder, so that entries of the archive
// replace files of the same names and leave the others, as an unpack over the workspace would.
// Settings in the archive replace the pair whole: then the old pair is left out.
Status LinkWorkspace(const fs::path& live, const fs::path& staged, bool without_settings) {
    std::error_code ec;
    if (!fs::is_directory(live, ec)) return {};
    fs::create_directories(staged, ec);
    for (fs::recursive_directory_iterator it(live, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), live, ec);
        if (ec) break;
        const fs::path to = staged / rel;
        const std::string top = rel.begin()->string();
        if (without_settings && rel.parent_path().empty() && (top == "prj.ini.key" || top == "prj.ini.val")) continue;
        const fs::file_type type = it->symlink_status(ec).type();
        if (type == fs::file_type::directory) {
            fs::create_directories(to, ec);
        } else if (type == fs::file_type::symlink) {
            fs::copy_symlink(it->path(), to, ec);
        } else if (type == fs::file_type::regular) {
            if (::link(it->path().c_str(), to.c_str()) != 0) fs::copy_file(it->path(), to, ec);
        }
        if (ec) break;
    }
    if (ec) return Error{"cannot read " + live.string() + ": " + ec.message(), 2};
    return {};
}

// An empty ZIP archive is its end-of-central-directory record alone; libzip writes no file for
// an archive without entries.
constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};

}  // namespace

bool Tmakeprjfile::SafeEntryName(std::string_view name) {
    if (name.substr(0, archive::kEntryPrefix.size()) != archive::kEntryPrefix) return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    std::string_view rest = name.substr(archive::kEntryPrefix.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);  // a folder entry
    if (rest.empty()) return true;
    size_t start = 0;
    while (true) {
        const size_t slash = rest.find('/', start);
        const std::string_view part = rest.substr(start, slash == std::string_view::npos ? rest.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

Result<std::vector<std::string>> Tmakeprjfile::ListFiles(const fs::path& workdir) {
    const fs::path workspace = WorkspaceOf(workdir);
    std::error_code ec;
    if (!fs::is_directory(workspace, ec)) return Error{"the workspace folder " + workspace.string() + " does not exist", 2};
    std::vector<std::string> names;
    fs::recursive_directory_iterator it(workspace, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Only regular files are stored; symbolic links are neither followed nor stored, nor are
        // the temporary files of a write going on or cut short.
        if (it->symlink_status(ec).type() != fs::file_type::regular) continue;
        if (IsTemporaryName(it->path().filename().string())) continue;
        std::string name = std::string(archive::kEntryPrefix) + fs::relative(it->path(), workspace, ec).generic_string();
        if (name.find('\\') != std::string::npos)
            return Error{"cannot store " + name + ": a file name with a backslash cannot be opened again", 1};
        names.push_back(std::move(name));
    }
    if (ec) return Error{"cannot read " + workspace.string() + ": " + ec.message(), 2};
    std::sort(names.begin(), names.end());
    return names;
}

Status Tmakeprjfile::Pack(const fs::path& workdir, const fs::path& archive_path) {
    auto names = ListFiles(workdir);
    if (!names) return names.error();
    auto fail = [&](const std::string& message) { return Error{"cannot write " + archive_path.string() + ": " + message, 2}; };

    // The archive is built in memory and then replaces the old one only once whole.
    std::string bytes;
    if (names->empty()) {
        bytes.assign(kEmptyArchive, sizeof kEmptyArchive);
    } else {
        zip_error_t ze;
        zip_error_init(&ze);
        zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
        if (!buffer) {
            std::string message = zip_error_strerror(&ze);
            zip_error_fini(&ze);
            return fail(message);
        }
        zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
        if (!za) {
            std::string message = zip_error_strerror(&ze);
            zip_error_fini(&ze);
            zip_source_free(buffer);
            return fail(message);
        }
        zip_error_fini(&ze);
        zip_source_keep(buffer);  // outlives the archive, to be read back
        struct SourceFree {
            void operator()(zip_source_t* s) const { zip_source_free(s); }
        };
        std::unique_ptr<zip_source_t, SourceFree> buffer_guard(buffer);
        ZipPtr guard(za);
        for (const auto& name : *names) {
            const fs::path file = workdir / fs::path(name);
            zip_source_t* src = zip_source_file(za, file.c_str(), 0, -1);
            if (!src) return fail(zip_strerror(za));
            const zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
            if (idx < 0) {
                zip_source_free(src);
                return fail(zip_strerror(za));
            }
            if (zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, archive::kDeflateLevel) != 0)
                return fail(zip_strerror(za));
        }
        if (zip_close(za) != 0) return fail(zip_strerror(za));
        (void)guard.release();
        if (zip_source_open(buffer) != 0) return fail(zip_error_strerror(zip_source_error(buffer)));
        for (char chunk[1 << 16];;) {
            const zip_int64_t n = zip_source_read(buffer, chunk, sizeof chunk);
            if (n < 0) {
                std::string message = zip_error_strerror(zip_source_error(buffer));
                zip_source_close(buffer);
                return fail(message);
            }
            if (n == 0) break;
            bytes.append(chunk, static_cast<size_t>(n));
        }
        zip_source_close(buffer);
    }
    return WriteFileWhole(archive_path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

Status Tmakeprjfile::Unpack(const fs::path& workdir, const fs::path& archive_path) {
    auto staged = UnpackedWorkspace::Stage(workdir, archive_path);
    if (!staged) return staged.error();
    return staged->SwitchIn();
}

Result<UnpackedWorkspace> UnpackedWorkspace::Stage(const fs::path& workdir, const fs::path& archive_path) {
    auto archive = OpenChecked(archive_path);
    if (!archive) return archive.error();
    zip_t* za = archive->za.get();
    const std::vector<Entry>& entries = archive->entries;
    if (auto s = CheckTargets(workdir, entries); !s) return s.error();

    std::error_code ec;
    fs::create_directories(workdir, ec);
    UnpackedWorkspace staged;
    std::string pattern = (workdir / std::string(archive::kStagingPrefix)).string() + "XXXXXX";
    if (!mkdtemp(pattern.data())) return Error{"cannot write in " + workdir.string() + ": " + std::strerror(errno), 2};
    staged.staging_ = pattern;
    staged.live_ = WorkspaceOf(workdir);
    const fs::path workspace = staged.Workspace();
    const bool settings = std::any_of(entries.begin(), entries.end(), [](const Entry& e) {
        return e.name == "temp/prj.ini.key" || e.name == "temp/prj.ini.val";
    });
    if (auto s = LinkWorkspace(staged.live_, workspace, settings); !s) return s.error();
    fs::create_directories(workspace, ec);
    const fs::path root = staged.staging_;
    for (const auto& e : entries) {
        const fs::path target = root / fs::path(e.name);
        if (e.folder) {
            fs::create_directories(target, ec);
            if (ec) return Error{"cannot write " + target.string() + ": " + ec.message(), 2};
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        if (ec) return Error{"cannot write " + target.string() + ": " + ec.message(), 2};
        if (auto s = Inflate(za, e, target); !s) return s.error();
        staged.files_.insert(e.name);
    }
    return staged;
}

UnpackedWorkspace::UnpackedWorkspace(UnpackedWorkspace&& other) noexcept
    : staging_(std::move(other.staging_)), live_(std::move(other.live_)), files_(std::move(other.files_)) {
    other.staging_.clear();
}

UnpackedWorkspace::~UnpackedWorkspace() {
    std::error_code ec;
    if (!staging_.empty()) fs::remove_all(staging_, ec);
}

fs::path UnpackedWorkspace::Workspace() const { return staging_ / kWorkspaceFolder; }

Status UnpackedWorkspace::SwitchIn() {
    const fs::path staged = Workspace();
    auto fail = [&](int e) { return Error{"cannot write " + live_.string() + ": " + std::strerror(e), 2}; };
    // One rename: the staged folder takes the workspace's place whole, the old one going to the
    // staging folder, which goes with this object.
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, live_.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno == EEXIST || errno == ENOTEMPTY) {
        if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, live_.c_str(), RENAME_EXCHANGE) == 0) return {};
        if (errno != EINVAL && errno != ENOSYS) return fail(errno);
    } else if (errno != EINVAL && errno != ENOSYS) {
        return fail(errno);
    }
    // A file system that cannot exchange two names: the old workspace steps aside first.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(live_, ec)) && ::rename(live_.c_str(), (staging_ / "old").c_str()) != 0)
        return fail(errno);
    if (::rename(staged.c_str(), live_.c_str()) != 0) {
        const int e = errno;
        (void)::rename((staging_ / "old").c_str(), live_.c_str());
        return fail(e);
    }
    return {};
}

struct ArchiveFiles::Impl {
    ZipPtr za;
    std::map<std::string, Entry, std::less<>> files;  // by name below temp/; a repeated name: the last
};

ArchiveFiles::ArchiveFiles(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ArchiveFiles::~ArchiveFiles() = default;

Result<std::unique_ptr<ArchiveFiles>> ArchiveFiles::Open(const fs::path& archive_path) {
    auto archive = OpenChecked(archive_path);
    if (!archive) return archive.error();
    auto impl = std::make_unique<Impl>();
    for (auto& e : archive->entries)
        if (!e.folder) impl->files[e.name.substr(archive::kEntryPrefix.size())] = e;
    impl->za = std::move(archive->za);
    return std::unique_ptr<ArchiveFiles>(new ArchiveFiles(std::move(impl)));
}

std::optional<uint64_t> ArchiveFiles::Length(std::string_view name) const {
    const auto it = impl_->files.find(name);
    if (it == impl_->files.end()) return std::nullopt;
    return it->second.size;
}

Result<flash::FileCopy> ArchiveFiles::ReadInto(std::string_view name, uint8_t* dest, size_t capacity) const {
    flash::FileCopy copy;
    const auto it = impl_->files.find(name);
    if (it == impl_->files.end()) return copy;
    copy.exists = true;
    copy.length = it->second.size;
    // The whole entry is inflated, so its checksum is verified, but only `capacity` bytes are kept.
    auto keep = [&](const char* bytes, size_t n) -> Status {
        const size_t room = capacity - copy.copied;
        const size_t take = n < room ? n : room;
        std::memcpy(dest + copy.copied, bytes, take);
        copy.copied += take;
        return {};
    };
    if (auto s = InflateEntry(impl_->za.get(), it->second, keep); !s) return s.error();
    return copy;
}

}  // namespace quelmo
