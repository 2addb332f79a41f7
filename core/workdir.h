#pragma once
// The working folder's fixed parts: the workspace folder that holds the open project's files,
// and the other files the program keeps there.
#include <filesystem>

namespace quelmo {

inline constexpr const char* kWorkspaceFolder = "temp";
inline constexpr const char* kSdFolder = "sd";
inline constexpr const char* kBaseImageName = "default.bin";
inline constexpr const char* kServerInfoName = "ser.ini";
// The file every writer of the working folder locks (WorkdirLock).
inline constexpr const char* kLockFileName = ".quelmo.lock";

inline std::filesystem::path WorkspaceOf(const std::filesystem::path& workdir) { return workdir / kWorkspaceFolder; }

// True when `path` names one of the program's own files in `workdir` (the base image, the
// server's information file, the lock file) or the workspace or SD folder or anything inside
// them: nothing of the user's (a project archive, a downloaded sample) may be written there.
bool IsOwnFile(const std::filesystem::path& workdir, const std::filesystem::path& path);

}  // namespace quelmo
