#pragma once
// The project archive (.gpu): a ZIP archive of the workspace folder. One deflated entry
// (level 6) per regular file below temp/, named by its path from the working folder with "/"
// between levels ("temp/prj.ini.key", "temp/pic/1.jpg"); no folder entries.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "flash/workspace_files.h"

namespace quelmo {

namespace archive {
inline constexpr std::string_view kEntryPrefix = "temp/";
inline constexpr int kDeflateLevel = 6;
// The shown message for every archive that is not a readable ZIP of names under temp/.
inline constexpr std::string_view kMsgWrongFormat = "文件格式不对";
// An archive declaring more than this many bytes in all is refused before anything is written.
inline constexpr unsigned long long kMaxUnpackedBytes = 4ull << 30;
// Archives are unpacked into a folder of this name and a unique part in the working folder.
inline constexpr std::string_view kStagingPrefix = ".unpack-";
}  // namespace archive

class Tmakeprjfile {
public:
    // Writes the archive of `workdir`/temp/ to `archive_path`. The archive is written beside
    // its target under a temporary name and renamed over the old archive only when complete,
    // so a failed save leaves the previous archive as it was.
    static Status Pack(const std::filesystem::path& workdir, const std::filesystem::path& archive_path);

    // The entry names of every regular file below `workdir`/temp/, sorted.
    static Result<std::vector<std::string>> ListFiles(const std::filesystem::path& workdir);

    // Extracts the archive into `workdir`, overwriting files of the same names and keeping the
    // others: UnpackedWorkspace::Stage, then SwitchIn.
    static Status Unpack(const std::filesystem::path& workdir, const std::filesystem::path& archive_path);

    // True for an entry name Unpack accepts: "temp/" followed by plain relative parts.
    static bool SafeEntryName(std::string_view name);
};

// A project archive read where it lies, to look at its project without opening it: the
// workspace's files as the archive holds them. Opening checks every name as Unpack does (and
// refuses the same archives); a file is inflated, and its checksum verified, only when it is
// read. Nothing is written anywhere.
class ArchiveFiles : public flash::WorkspaceFiles {
public:
    static Result<std::unique_ptr<ArchiveFiles>> Open(const std::filesystem::path& archive_path);
    ~ArchiveFiles() override;

    std::optional<uint64_t> Length(std::string_view name) const override;
    Result<flash::FileCopy> ReadInto(std::string_view name, uint8_t* dest, size_t capacity) const override;

private:
    struct Impl;
    explicit ArchiveFiles(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// An archive unpacked beside the workspace, not yet in its place. Stage checks every name and
// inflates every entry (verifying its checksum) into a staging folder, over links to the live
// workspace's files; SwitchIn then puts the staged folder in the workspace's place with one
// rename. A failed or killed open therefore leaves the workspace as it was. A file that is not
// a ZIP, or that holds a name outside temp/ (".." parts, absolute paths, backslashes, "TEMP/"
// and the like) or two entries for one file, gives kMsgWrongFormat.
class UnpackedWorkspace {
public:
    static Result<UnpackedWorkspace> Stage(const std::filesystem::path& workdir,
                                           const std::filesystem::path& archive_path);
    UnpackedWorkspace(UnpackedWorkspace&& other) noexcept;
    UnpackedWorkspace& operator=(UnpackedWorkspace&&) = delete;
    // Removes the staging folder with what is left in it.
    ~UnpackedWorkspace();

    // The staged workspace folder, to be read and changed before SwitchIn.
    std::filesystem::path Workspace() const;
    // Whether the archive held a file of this entry name ("temp/prj.ini.key").
    bool HoldsFile(const std::string& entry_name) const { return files_.count(entry_name) > 0; }
    Status SwitchIn();

private:
    UnpackedWorkspace() = default;
    std::filesystem::path staging_, live_;
    std::set<std::string> files_;
};

}  // namespace quelmo
