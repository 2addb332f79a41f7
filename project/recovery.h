#pragma once
// What a program that died while writing the working folder leaves behind, put right by the
// next program that takes the folder.
#include <filesystem>

namespace quelmo {

class WorkdirLock;

// Finishes the file sets a dead run had begun to place (ReplayFileSets), then removes the
// temporary files of dead runs (".part", ".old", ".journal") from the working folder, the
// workspace and SD folders and beside the open project's archive, and the folders archives were
// being unpacked into. The lock proves that no other program writes the folder meanwhile.
void RecoverWorkdir(const WorkdirLock& lock);

}  // namespace quelmo
