/*
 * Finds the data shipped with the program from the program's own path, preferring the source tree
 * above the program's folder over the installed folder fixed by QUELMO_DATA_FROM_BIN.
 */
#include "shell/data_folder.h"

#include <string>

namespace quelmo::shell {
namespace fs = std::filesystem;

fs::path InstalledDataFolder(const fs::path& program) {
    return (program.parent_path() / QUELMO_DATA_FROM_BIN).lexically_normal();
}

fs::path ProgramDataFolder(const fs::path& program, std::string_view in_source, std::string_view installed) {
    // With ec, a candidate that cannot be checked counts as absent instead of throwing.
    std::error_code ec;
    for (const fs::path& candidate : {program.parent_path() / ".." / std::string(in_source),
                                      InstalledDataFolder(program) / std::string(installed)})
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
    return {};
}

}  // namespace quelmo::shell
