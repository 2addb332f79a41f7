/*
 * Keeps the recent-project list as normalised absolute paths, so different spellings of one file
 * compare equal. The constructor filters the stored list, and Add and Remove pass through the same
 * Normal, so a lookup matches its entry. DropMissing prunes the files that are gone.
 */
#include "shell/recent_projects.h"

#include <algorithm>

namespace quelmo::shell {
namespace fs = std::filesystem;

namespace {

// One file, however it was spelt: "a/../b.gpu" and "b.gpu" from the same folder are the same.
fs::path Normal(const fs::path& file) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    // When making the path absolute fails, the path as given is normalised instead, so comparisons
    // still work lexically.
    return (ec ? file : absolute).lexically_normal();
}

}  // namespace

RecentProjects::RecentProjects(const std::vector<fs::path>& stored) {
    for (const fs::path& file : stored) {
        // Repeats are compared after normalising, so the first and newest spelling is kept.
        if (file.empty() || files_.size() == kMaxRecentProjects) continue;
        const fs::path normal = Normal(file);
        if (std::find(files_.begin(), files_.end(), normal) == files_.end()) files_.push_back(normal);
    }
}

void RecentProjects::Add(const fs::path& file) {
    if (file.empty()) return;
    // Taken out first so a file opened again moves rather than repeats: [a,b,c] with Add(c) gives
    // [c,a,b].
    Remove(file);
    files_.insert(files_.begin(), Normal(file));
    if (files_.size() > kMaxRecentProjects) files_.resize(kMaxRecentProjects);
}

void RecentProjects::Remove(const fs::path& file) { std::erase(files_, Normal(file)); }

std::vector<fs::path> RecentProjects::DropMissing() {
    std::vector<fs::path> gone;
    std::erase_if(files_, [&gone](const fs::path& file) {
        std::error_code ec;
        // A check that fails with an error also counts as missing, so such entries are dropped
        // too.
        if (fs::is_regular_file(file, ec)) return false;
        gone.push_back(file);
        return true;
    });
    return gone;
}

}  // namespace quelmo::shell
