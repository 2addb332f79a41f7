#pragma once
// Where the data that comes with the program lies: the installed data folder (share/quelmo
// beside the installed bin/), or the source tree when the program runs from a build folder
// inside it.
#include <filesystem>
#include <string_view>

namespace quelmo::shell {

// The installed data folder as the installed program sees it: <bin>/<QUELMO_DATA_FROM_BIN>.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& program);

// The first folder of these that exists: `in_source` in the folder above the program's (the
// source tree, for a build folder inside it), then `installed` in the installed data folder.
// Empty when neither does.
std::filesystem::path ProgramDataFolder(const std::filesystem::path& program, std::string_view in_source,
                                        std::string_view installed);

}  // namespace quelmo::shell
