/*
 * Writes files whole, beside their targets. PieceFile opens a uniquely named temporary file with
 * O_EXCL, writes pieces with pwrite from any thread, then truncates, closes and renames it over
 * the target; WriteFileWhole is one PieceFile written at offset 0. FileSet collects finished
 * PieceFiles. Its Commit keeps each old target under a second name, writes a journal when there is
 * more than one file, renames every temporary file in order, and undoes the renames already done
 * when one fails. ReplayFileSets finishes the journals left by a killed run, and IsTemporaryName
 * recognises the names UniqueBeside makes.
 */
#include "core/file_write.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmo {
namespace {

// `target` + "." + a part no other writer uses + `suffix`: the process id, a counter and the
// clock, so names stay apart between threads, processes and runs.
std::filesystem::path UniqueBeside(const std::filesystem::path& target, const char* suffix) {
    // The static atomic counter is shared by every thread, so two calls within the same clock tick
    // still get different names.
    static std::atomic<uint64_t> counter{0};
    const uint64_t n = counter.fetch_add(1);
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    char part[64];
    // The clock is cut to its low 40 bits, at most ten hex digits. For example, target "prj.ini",
    // process 255 and counter 0 give "prj.ini.ff-0-<clock hex>.part": the three hex runs that
    // IsTemporaryName parses.
    std::snprintf(part, sizeof part, ".%x-%llx-%llx", static_cast<unsigned>(::getpid()),
                  static_cast<unsigned long long>(n), static_cast<unsigned long long>(now & 0xFFFFFFFFFFull));
    std::filesystem::path p = target;
    p += part;
    p += suffix;
    return p;
}

}  // namespace

PieceFile::PieceFile(std::filesystem::path target, int error_code)
    : target_(std::move(target)), error_code_(error_code) {
    // O_EXCL makes the open fail with EEXIST when the name is taken, and then another name is
    // tried, up to 100 times. Any other error stops the loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        part_ = UniqueBeside(target_, ".part");
        fd_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    // failure_ keeps the errno and part_ is cleared, so the destructor unlinks nothing and every
    // later Write, Finish or Place reports this error.
    if (fd_ < 0) {
        failure_ = errno;
        part_.clear();
        return;
    }
    // A replaced file keeps its permission bits; a new one gets the usual ones (umask).
    struct stat old{};
    // Bits 07777 take the permission bits together with setuid, setgid and sticky. The fchmod
    // result is ignored, so a failure leaves the umask mode. A target that is not a regular file
    // gives the default.
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)::fchmod(fd_, old.st_mode & 07777);
}

PieceFile::~PieceFile() {
    if (fd_ >= 0) ::close(fd_);
    // The temporary file is removed unless Place renamed it over the target.
    if (!committed_ && !part_.empty()) ::unlink(part_.c_str());
}

void PieceFile::Write(size_t offset, const uint8_t* data, size_t size) {
    if (failure_ != 0) return;
    // Taking the room at once spares the file system growing the file a block at a time; where
    // it cannot, the writes grow it as usual.
    if (size > 0) (void)::fallocate(fd_, 0, static_cast<off_t>(offset), static_cast<off_t>(size));
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(offset + done));
        // pwrite is retried after a signal. A result of 0 is counted as EIO, because otherwise the
        // loop would never make progress.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int expected = 0;
            // Several threads may fail at once; compare_exchange keeps only the first errno.
            failure_.compare_exchange_strong(expected, n < 0 ? errno : EIO);
            return;
        }
        done += static_cast<size_t>(n);
    }
}

Error PieceFile::Failure(const std::string& why) const {
    return Error{"cannot write " + target_.string() + ": " + why, error_code_};
}

Status PieceFile::Finish(size_t size) {
    if (fd_ >= 0) {
        // ftruncate sets the exact length. For example, pieces covering bytes 0 to 100 with a size
        // of 80 lose bytes 80 to 100, and a larger size pads with zero bytes.
        if (failure_ == 0 && ::ftruncate(fd_, static_cast<off_t>(size)) != 0) failure_ = errno;
        // An error from close is also kept, since a file system may report a failed write only
        // then.
        if (::close(fd_) != 0 && failure_ == 0) failure_ = errno;
        fd_ = -1;
    }
    if (failure_ != 0) return Failure(std::strerror(failure_));
    return {};
}

Status PieceFile::Place() {
    if (failure_ != 0) return Failure(std::strerror(failure_));
    // The temporary file lies in the target's folder, so rename swaps the names in one step and
    // the target is never half written.
    if (::rename(part_.c_str(), target_.c_str()) != 0) return Failure(std::strerror(errno));
    committed_ = true;
    return {};
}

Status PieceFile::Commit(size_t size) {
    if (auto s = Finish(size); !s) return s;
    return Place();
}

Status WriteFileWhole(const std::filesystem::path& target, const uint8_t* data, size_t size, int error_code) {
    PieceFile file(target, error_code);
    file.Write(0, data, size);
    return file.Commit(size);
}

bool RemoveFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // A folder that did not exist counts as removed: remove_all reports no error and exists is
    // then false.
    return !ec && !std::filesystem::exists(folder, ec);
}

Status FileSet::Add(const std::filesystem::path& target, const uint8_t* data, size_t size) {
    auto file = std::make_unique<PieceFile>(target, error_code_);
    file->Write(0, data, size);
    return Add(std::move(file), size);
}

Status FileSet::Add(std::unique_ptr<PieceFile> file, size_t size) {
    Status s = file->Finish(size);
    // failed_ keeps only the first failure of the set, and that failure is what Commit returns.
    if (!s && failed_) failed_ = s;
    // A file whose Finish failed is kept as well, so Commit's clearing of files_ runs its
    // destructor and removes its temporary file.
    files_.push_back(std::move(file));
    return s;
}

namespace {

// One file of a set as its journal names it: the paths relative to the journal's folder.
struct JournalEntry {
    // The paths are relative to the folder of the set's first target; old is empty and existed is
    // false when the target was absent.
    std::string target, part, old;
    bool existed = false;
};

constexpr char kJournalMark[] = "quelmo file set 1";

std::string JournalText(const std::vector<JournalEntry>& entries) {
    std::string text = std::string(kJournalMark) + "\n";
    for (const JournalEntry& e : entries)
        text += e.target + "\t" + e.part + "\t" + e.old + "\t" + (e.existed ? "1" : "0") + "\n";
    return text;
}

bool ParseJournal(const std::string& text, std::vector<JournalEntry>* entries) {
    size_t pos = text.find('\n');
    if (pos == std::string::npos || text.compare(0, pos, kJournalMark) != 0) return false;
    for (++pos; pos < text.size();) {
        const size_t end = text.find('\n', pos);
        if (end == std::string::npos) return false;  // cut short: never placed (written whole)
        std::string_view line(text.data() + pos, end - pos);
        std::vector<std::string> fields;
        for (size_t start = 0;;) {
            const size_t tab = line.find('\t', start);
            fields.emplace_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        // Every line needs exactly four fields with a non-empty target and part; the old name may
        // be empty.
        if (fields.size() != 4 || fields[0].empty() || fields[1].empty()) return false;
        entries->push_back({fields[0], fields[1], fields[2], fields[3] == "1"});
        pos = end + 1;
    }
    // A journal holding only the mark line is rejected, and ReplayFileSets then just deletes it.
    return !entries->empty();
}

bool Exists(const std::filesystem::path& p) {
    struct stat st{};
    // lstat does not follow a symbolic link, so a dangling link still counts as existing.
    return ::lstat(p.c_str(), &st) == 0;
}

// A name without tab or line break, as a journal line needs.
bool FitsJournal(const std::string& name) { return name.find_first_of("\t\n") == std::string::npos; }

}  // namespace

Status FileSet::Commit() {
    // A failure from any Add stops Commit before any target is touched. Clearing files_ removes
    // every temporary file.
    if (!failed_) {
        files_.clear();
        return failed_;
    }
    // A folder in a target's place is refused before anything moves.
    for (const auto& file : files_) {
        struct stat st{};
        if (::lstat(file->Target().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            const std::string target = file->Target().string();
            files_.clear();
            return Error{"cannot write " + target + ": " + std::strerror(EISDIR), error_code_};
        }
    }
    // Each old file is kept under a second name (a hard link, where the file system has them;
    // else the old file itself moved aside) until every new file is in place.
    struct Kept {
        std::filesystem::path old;  // empty: the target did not exist
        bool linked = false;
        bool placed = false;
    };
    std::vector<Kept> kept(files_.size());
    std::vector<JournalEntry> entries(files_.size());
    // The journal lies beside the first target, and all entries are relative to that target's
    // folder. A file in another folder gets a relative path climbing out with "..".
    const std::filesystem::path folder = files_.empty() ? std::filesystem::path() : files_[0]->Target().parent_path();
    bool journal_fits = true;
    for (size_t i = 0; i < files_.size(); ++i) {
        const std::filesystem::path& target = files_[i]->Target();
        if (Exists(target)) kept[i].old = UniqueBeside(target, ".old");
        entries[i] = {target.lexically_relative(folder).string(), files_[i]->Part().lexically_relative(folder).string(),
                      kept[i].old.empty() ? std::string() : kept[i].old.lexically_relative(folder).string(),
                      !kept[i].old.empty()};
        journal_fits = journal_fits && FitsJournal(entries[i].target) && FitsJournal(entries[i].part) &&
                       FitsJournal(entries[i].old) && !entries[i].target.empty();
    }
    // One file needs no journal: its rename is the whole change.
    std::filesystem::path journal;
    // When a name holds a tab or a line break, no journal is written. The set still commits and
    // rolls back, but a run killed midway cannot be replayed.
    if (files_.size() > 1 && journal_fits) {
        journal = UniqueBeside(files_[0]->Target(), ".journal");
        const std::string text = JournalText(entries);
        // The journal is itself written through WriteFileWhole, so it only ever appears whole.
        // This is why ParseJournal may reject a journal that is cut short.
        if (auto s = WriteFileWhole(journal, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error_code_);
            !s) {
            files_.clear();
            return s;
        }
    }
    // The journal is removed after the last rename or after a roll back. Clearing files_ deletes
    // each temporary file that was not placed.
    auto finish = [&](Status status) {
        if (!journal.empty()) ::unlink(journal.c_str());
        files_.clear();
        return status;
    };
    auto roll_back = [&] {
        // Entries are undone in reverse order. A placed file with no old one is removed. An old
        // file that was moved aside, or whose target was already replaced, is renamed back. An old
        // file that was only linked and never replaced loses its extra link.
        for (size_t j = kept.size(); j-- > 0;) {
            const std::string target = files_[j]->Target().string();
            if (kept[j].old.empty()) {
                if (kept[j].placed) ::unlink(target.c_str());
            } else if (kept[j].placed || !kept[j].linked) {
                (void)::rename(kept[j].old.c_str(), target.c_str());
            } else {
                ::unlink(kept[j].old.c_str());
            }
        }
    };
    for (size_t i = 0; i < files_.size(); ++i) {
        if (kept[i].old.empty()) continue;
        const std::filesystem::path& target = files_[i]->Target();
        // A hard link keeps the target in place. When links are refused, the old file is renamed
        // aside, and the target stays missing until Place.
        if (::link(target.c_str(), kept[i].old.c_str()) == 0) {
            kept[i].linked = true;
        } else if (::rename(target.c_str(), kept[i].old.c_str()) != 0) {
            const int e = errno;
            // The failed entry's old name is cleared so that roll_back leaves alone a file that
            // never moved.
            kept[i].old.clear();
            roll_back();
            return finish(Error{"cannot write " + target.string() + ": " + std::strerror(e), error_code_});
        }
    }
    for (size_t i = 0; i < files_.size(); ++i) {
        if (auto s = files_[i]->Place(); !s) {
            roll_back();
            return finish(s);
        }
        // placed is set only after a successful rename, so roll_back touches exactly the targets
        // already replaced.
        kept[i].placed = true;
    }
    Status done = finish({});
    // The kept old files are deleted only once every new file is in place; failures here are
    // ignored.
    for (const Kept& k : kept)
        if (!k.old.empty()) ::unlink(k.old.c_str());
    return done;
}

int ReplayFileSets(const std::filesystem::path& folder) {
    int replayed = 0;
    std::error_code ec;
    std::vector<std::filesystem::path> journals;
    // Only the folder itself is scanned, not below it, and an error ends the scan quietly.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".journal") == 0 && IsTemporaryName(name))
            journals.push_back(it->path());
    }
    for (const auto& journal : journals) {
        std::ifstream in(journal, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<JournalEntry> entries;
        if (ParseJournal(text.str(), &entries)) {
            auto at = [&](const std::string& rel) { return (folder / rel).lexically_normal(); };
            // Forward: every temporary file still there goes to its target.
            bool whole = true;
            for (const JournalEntry& e : entries)
                if (Exists(at(e.part)) && ::rename(at(e.part).c_str(), at(e.target).c_str()) != 0) whole = false;
            if (!whole) {
                // A target that cannot take its file (a folder put in its way since): the old set
                // comes back instead.
                for (const JournalEntry& e : entries) {
                    // Each target gets back its kept old file, and a target that did not exist
                    // before is removed.
                    if (!e.old.empty() && Exists(at(e.old))) (void)::rename(at(e.old).c_str(), at(e.target).c_str());
                    else if (!e.existed) ::unlink(at(e.target).c_str());
                }
            }
            for (const JournalEntry& e : entries) {
                ::unlink(at(e.part).c_str());
                if (!e.old.empty()) ::unlink(at(e.old).c_str());
            }
            ++replayed;
        }
        ::unlink(journal.c_str());
    }
    return replayed;
}

bool IsTemporaryName(std::string_view name, int* pid) {
    std::string_view rest;
    for (std::string_view suffix : {std::string_view(".part"), std::string_view(".old"), std::string_view(".journal")})
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
            rest = name.substr(0, name.size() - suffix.size());
            break;
        }
    const size_t dot = rest.rfind('.');
    // An empty rest (a name without one of the three suffixes) or a first '.' at position 0 (no
    // target name before the unique part) is rejected.
    if (rest.empty() || dot == std::string_view::npos || dot == 0) return false;
    // The unique part: three runs of hexadecimal digits joined by "-".
    const std::string_view unique = rest.substr(dot + 1);
    int runs = 0;
    size_t run_start = 0;
    for (size_t i = 0; i <= unique.size(); ++i) {
        if (i == unique.size() || unique[i] == '-') {
            // An empty run, as in "a--b", or a fourth run makes the name not temporary.
            if (i == run_start || ++runs > 3) return false;
            run_start = i + 1;
        } else if (!std::isxdigit(static_cast<unsigned char>(unique[i]))) {
            return false;
        }
    }
    if (runs != 3) return false;
    // The process id is the first run read as hex; for example "ff-0-1a" gives 255.
    if (pid) *pid = static_cast<int>(std::strtol(std::string(unique.substr(0, unique.find('-'))).c_str(), nullptr, 16));
    return true;
}

}  // namespace quelmo
