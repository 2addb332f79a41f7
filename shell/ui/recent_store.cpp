/*
 * Keeps the recent-project list in per-user INI settings. Each public call loads the stored list
 * afresh, lets shell::RecentProjects change it, and writes it back, so no list is held between
 * calls. Reading also prunes files that are gone, and it writes back only when something was
 * pruned.
 */
#include "shell/ui/recent_store.h"

#include <QCoreApplication>
#include <QSettings>

#include "shell/recent_projects.h"

namespace quelmo::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "recent/projects";

// A fresh QSettings is made on each call. The INI format, user scope, organisation and application
// names together fix where the file lives.
QSettings UserSettings() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "quelmo", "quelmo-gui"); }

shell::RecentProjects Load() {
    std::vector<fs::path> stored;
    // A missing key reads as an empty string list, so a first run starts with no recent projects.
    for (const QString& file : UserSettings().value(kKey).toStringList()) stored.emplace_back(file.toStdString());
    return shell::RecentProjects(stored);
}

void Store(const shell::RecentProjects& recent) {
    QStringList files;
    for (const fs::path& file : recent.Files()) files << QString::fromStdString(file.string());
    // QSettings writes to disk when it is synced or destroyed, so the value is saved when
    // `settings` goes out of scope at the end of this function.
    QSettings settings = UserSettings();
    settings.setValue(kKey, files);
}

}  // namespace

RecentRead ReadRecentProjects() {
    shell::RecentProjects recent = Load();
    RecentRead read;
    read.gone = recent.DropMissing();
    // Writes back only after pruning, so a plain read leaves the stored file untouched.
    if (!read.gone.empty()) Store(recent);
    read.files = recent.Files();
    return read;
}

void RecordRecentProject(const fs::path& file) {
    shell::RecentProjects recent = Load();
    recent.Add(file);
    Store(recent);
}

void ForgetRecentProject(const fs::path& file) {
    shell::RecentProjects recent = Load();
    recent.Remove(file);
    Store(recent);
}

QString RecentGoneNote(const std::vector<fs::path>& gone) {
    if (gone.empty()) return {};
    QStringList files;
    for (const fs::path& file : gone) files << QString::fromStdString(file.string());
    // Two gone files give "...: /a/x.gpu, /b/y.gpu".
    return QCoreApplication::translate("recent", "No longer found, taken off the recent projects: %1")
        .arg(files.join(QStringLiteral(", ")));
}

// For example, /home/u/p/demo.gpu is shown as "demo.gpu  (/home/u/p)".
QString RecentCaption(const fs::path& file) {
    return QString::fromStdString(file.filename().string()) + QStringLiteral("  (") +
           QString::fromStdString(file.parent_path().string()) + QStringLiteral(")");
}

}  // namespace quelmo::ui
