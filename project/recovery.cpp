#include "project/recovery.h"

#include <signal.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "core/file_write.h"
#include "core/gbk.h"
#include "core/hashtable.h"
#include "core/workdir.h"
#include "core/workdir_lock.h"
#include "project/archive.h"
#include "project/project.h"

namespace quelmo {
namespace fs = std::filesystem;
namespace {

bool Alive(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// The temporary files in `folder` (and below it when `deep`) for which `remove_it` says yes.
template <class Pred>
void RemoveTemporaryFiles(const fs::path& folder, bool deep, Pred remove_it) {
    std::error_code ec;
    std::vector<fs::path> found;
    auto consider = [&](const fs::directory_entry& e) {
        int pid = 0;
        const std::string name = e.path().filename().string();
        if (e.symlink_status(ec).type() == fs::file_type::regular && IsTemporaryName(name, &pid) && remove_it(name, pid))
            found.push_back(e.path());
    };
    if (deep) {
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    } else {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    }
    for (const fs::path& f : found) fs::remove(f, ec);
}

// The project archive the workspace's settings name; empty when there is none.
fs::path ProjectArchive(const fs::path& workspace) {
    std::error_code ec;
    if (!fs::is_regular_file(workspace / project::kSettingsKeyFile, ec)) return {};
    THashTable settings;
    if (!settings.Load(workspace, project::kSettingsName)) return {};
    return GbkToUtf8(settings.GetValue(project::kKeyFileName));
}

}  // namespace

void RecoverWorkdir(const WorkdirLock& lock) {
    const fs::path workdir = lock.Workdir();
    const fs::path workspace = WorkspaceOf(workdir), sd = workdir / kSdFolder;
    for (const fs::path& folder : {workdir, workspace, sd}) ReplayFileSets(folder);

    // The lock keeps every other writer out; a command that only reads may still be writing the
    // base image it lacked, so only what dead processes left goes.
    auto dead = [](const std::string&, int pid) { return !Alive(pid); };
    RemoveTemporaryFiles(workdir, false, dead);
    RemoveTemporaryFiles(workspace, true, dead);
    RemoveTemporaryFiles(sd, true, dead);
    std::error_code ec;
    std::vector<fs::path> staging;
    for (fs::directory_iterator it(workdir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(archive::kStagingPrefix, 0) == 0 &&
            it->symlink_status(ec).type() == fs::file_type::directory)
            staging.push_back(it->path());
    for (const fs::path& s : staging) fs::remove_all(s, ec);

    // Beside the archive, only what was written to the archive's own name.
    const fs::path archive = ProjectArchive(workspace);
    if (archive.empty() || !archive.has_parent_path()) return;
    const std::string target = archive.filename().string();
    RemoveTemporaryFiles(archive.parent_path(), false, [&](const std::string& name, int pid) {
        // "<archive name>.<unique part>.part"
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".part") != 0) return false;
        const std::string written = name.substr(0, name.rfind('.', name.size() - 6));
        return written == target && !Alive(pid);
    });
}

}  // namespace quelmo
