#pragma once
// Where a build finds the workspace's files: the workspace folder on disk, or any other holder
// of the same names (a project archive read in memory). Names are relative to the workspace
// folder ("pic.sbin", "prj.ini.key").
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "flash/file_io.h"

namespace quelmo::flash {

class WorkspaceFiles {
public:
    virtual ~WorkspaceFiles() = default;
    // The length of the regular file `name`; nullopt when there is none.
    virtual std::optional<uint64_t> Length(std::string_view name) const = 0;
    // Reads at most `capacity` bytes of the file into `dest`. A missing file is not an error.
    virtual Result<FileCopy> ReadInto(std::string_view name, uint8_t* dest, size_t capacity) const = 0;
    // The whole file as bytes; nullopt when there is none, an error when it is longer than `limit`.
    Result<std::optional<std::string>> ReadWhole(std::string_view name, size_t limit) const;
};

// The files of a folder.
class FolderFiles : public WorkspaceFiles {
public:
    explicit FolderFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<uint64_t> Length(std::string_view name) const override;
    Result<FileCopy> ReadInto(std::string_view name, uint8_t* dest, size_t capacity) const override;

private:
    std::filesystem::path folder_;
};

}  // namespace quelmo::flash
