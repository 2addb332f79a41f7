/*
 * Reads named workspace files either from a folder or from another WorkspaceFiles holder.
 * ReadWhole is built only on the two virtual calls, so every holder gets it.
 */
#include "flash/workspace_files.h"

namespace quelmo::flash {

Result<std::optional<std::string>> WorkspaceFiles::ReadWhole(std::string_view name, size_t limit) const {
    const auto length = Length(name);
    if (!length) return std::optional<std::string>();
    // The limit is checked against the reported length before any allocation.
    if (*length > limit)
        return Error{std::string(name) + " is " + std::to_string(*length) + " bytes, more than the " +
                         std::to_string(limit) + " it may hold",
                     2};
    std::string bytes(static_cast<size_t>(*length), '\0');
    auto copy = ReadInto(name, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    if (!copy) return copy.error();
    // The file may have disappeared or shrunk since Length was called; a disappeared file reads as
    // absent and a shrunk one is trimmed to what was copied.
    if (!copy->exists) return std::optional<std::string>();
    bytes.resize(copy->copied);
    return std::optional<std::string>(std::move(bytes));
}

std::optional<uint64_t> FolderFiles::Length(std::string_view name) const {
    const std::filesystem::path path = folder_ / std::string(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const uint64_t length = std::filesystem::file_size(path, ec);
    // A regular file whose size cannot be read is reported as existing with length 0.
    return ec ? 0 : length;
}

Result<FileCopy> FolderFiles::ReadInto(std::string_view name, uint8_t* dest, size_t capacity) const {
    return flash::ReadInto(folder_ / std::string(name), dest, capacity);
}

}  // namespace quelmo::flash
