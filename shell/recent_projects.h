#pragma once
// The projects opened last, newest first, as the 'file' menu and the start page offer them. The
// list is kept per user by the windows; here are its rules: a file is listed once, a file opened
// again moves to the front, the oldest falls off past kMaxRecentProjects, and files that are gone
// are dropped.
#include <filesystem>
#include <vector>

namespace quelmo::shell {

inline constexpr size_t kMaxRecentProjects = 8;

class RecentProjects {
public:
    RecentProjects() = default;
    // The list as stored, newest first: empty paths and repeats are left out, and the list cut
    // to kMaxRecentProjects.
    explicit RecentProjects(const std::vector<std::filesystem::path>& stored);

    // `file` opened: to the front, taken out of its old place.
    void Add(const std::filesystem::path& file);
    void Remove(const std::filesystem::path& file);
    // Drops the entries whose file is no longer there, and gives them, in list order.
    std::vector<std::filesystem::path> DropMissing();

    const std::vector<std::filesystem::path>& Files() const { return files_; }

private:
    std::vector<std::filesystem::path> files_;
};

}  // namespace quelmo::shell
