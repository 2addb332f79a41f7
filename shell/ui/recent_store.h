#pragma once
// The recent projects, kept per user through QSettings in the user's configuration folder
// ($XDG_CONFIG_HOME/quelmo/quelmo-gui.ini, key recent/projects), newest first. Every reader drops
// the files that are gone from the stored list and tells its user which ones they were.
#include <QString>
#include <QStringList>
#include <filesystem>
#include <vector>

namespace quelmo::ui {

struct RecentRead {
    std::vector<std::filesystem::path> files;  // newest first, every one there
    std::vector<std::filesystem::path> gone;   // dropped by this read
};

RecentRead ReadRecentProjects();
// A project was opened or saved under `file`.
void RecordRecentProject(const std::filesystem::path& file);
void ForgetRecentProject(const std::filesystem::path& file);

// The note for files taken off the list, or empty when there are none.
QString RecentGoneNote(const std::vector<std::filesystem::path>& gone);
// A recent project as a list shows it: its file name, then the folder it is in.
QString RecentCaption(const std::filesystem::path& file);

}  // namespace quelmo::ui
