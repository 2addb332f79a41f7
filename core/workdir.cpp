#include "core/workdir.h"

#include <algorithm>
#include <system_error>

namespace quelmo {
namespace fs = std::filesystem;
namespace {

// The path as the file system resolves it: links in the parts that exist followed, "." and ".."
// gone, so two spellings of one file compare equal.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    fs::path r = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : r;
}

bool Inside(const fs::path& folder, const fs::path& path) {
    const auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return f == folder.end();
}

}  // namespace

bool IsOwnFile(const fs::path& workdir, const fs::path& path) {
    const fs::path root = Resolved(workdir);
    const fs::path target = Resolved(path);
    for (const char* name : {kBaseImageName, kServerInfoName, kLockFileName})
        if (target == root / name) return true;
    for (const char* folder : {kWorkspaceFolder, kSdFolder})
        if (Inside(root / folder, target)) return true;
    return false;
}

}  // namespace quelmo
