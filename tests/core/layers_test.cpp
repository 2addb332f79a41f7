// The folders form layers: a folder may include its own headers and those of the folders below
// it, never one above. The order is written down in the README's Layout section; this test
// reads the includes of every file below the engine's folders and the windows' folders, at any
// depth, and holds the code to it:
//   - an engine folder includes engine folders at or below its own, and no window folder;
//   - the windows sit above the whole engine: a window folder (X/ui) includes any engine
//     folder, the common seams in ui/, and itself; ui/ includes the engine and itself;
//   - only shell/ui, the frame, includes other window folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first.
const std::vector<std::string> kLayers = {"core",    "flash",   "pictures", "display", "fonts",   "ime",  "codegen",
                                          "project", "link",    "sdcard",   "editors", "check",   "shell"};
// The windows' common seams, below every window folder.
const std::string kSeams = "ui";

int LayerOf(const std::string& folder) {
    auto it = std::find(kLayers.begin(), kLayers.end(), folder);
    return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

// Where a path sits: its engine folder, and whether it is in that folder's ui/ (or is ui/ itself).
struct Place {
    std::string folder;  // "link", or "ui" for the seams
    bool window = false;
};

Place PlaceOf(const std::string& path) {
    const auto first = path.find('/');
    Place p{path.substr(0, first)};
    p.window = p.folder == kSeams || (first != std::string::npos && path.compare(first + 1, 3, "ui/") == 0);
    return p;
}

// The project includes of one file: every `#include "a/b.h"` that names a folder.
std::vector<std::string> Includes(const fs::path& file) {
    std::vector<std::string> paths;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 10, "#include \"") != 0) continue;
        const auto open = line.find('"', start);
        const auto close = line.find('"', open + 1);
        const std::string path = line.substr(open + 1, close - open - 1);
        if (path.find('/') != std::string::npos) paths.push_back(path);
    }
    return paths;
}

// Why `from` (a file's place) may not include `used`, or empty when it may.
std::string Fault(const Place& from, const Place& used) {
    const bool used_engine = !used.window;
    if (used_engine && LayerOf(used.folder) < 0) return "the unknown folder " + used.folder;
    if (!from.window) {
        if (used.window) return "the window folder " + used.folder + (used.folder == kSeams ? "" : "/ui");
        return LayerOf(used.folder) > LayerOf(from.folder) ? used.folder + ", a folder above it" : "";
    }
    if (used_engine || used.folder == kSeams || used.folder == from.folder) return "";
    if (from.folder == "shell") return "";
    return "the window folder " + used.folder + "/ui; only the frame (shell/ui) includes other window folders";
}

std::vector<std::string> LayerFaults(const fs::path& root) {
    std::vector<std::string> faults;
    std::vector<std::string> tops = kLayers;
    tops.push_back(kSeams);
    for (const auto& top : tops) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / top, ec), end; !ec && it != end; it.increment(ec)) {
            const auto ext = it->path().extension();
            if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inc")) continue;
            const std::string rel = fs::relative(it->path(), root).generic_string();
            for (const auto& used : Includes(it->path()))
                if (std::string why = Fault(PlaceOf(rel), PlaceOf(used)); !why.empty())
                    faults.push_back(rel + " includes " + used + ": " + why);
        }
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(Layers, NoFolderIncludesOneAboveItAndOnlyTheFrameIncludesOtherWindows) {
    const std::vector<std::string> faults = LayerFaults(QUELMO_SOURCE_ROOT);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// The rules on a small tree: each kind of fault is found, at any depth, and what is allowed is not.
TEST(Layers, TheRulesCatchEachKindOfFault) {
    const fs::path root = fs::temp_directory_path() / ("quelmo-layers-" + std::to_string(::getpid()));
    auto put = [&root](const std::string& file, const std::string& include) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "#include \"" << include << "\"\n";
    };
    put("flash/deep/a.h", "link/device_link.h");               // engine above
    put("link/b.cpp", "link/ui/commcon_form.h");               // engine into windows
    put("core/c.h", "ui/messages.h");                          // engine into the seams
    put("link/ui/d.cpp", "shell/ui/shell_host.h");             // a window into the frame: the cycle
    put("fonts/ui/e.cpp", "pictures/ui/pic_form.h");           // a window into another window
    put("ui/f.h", "link/ui/sync_form.h");                      // the seams into a window
    put("nowhere/g.h", "core/result.h");                       // not a layer: not looked at
    put("pictures/h.h", "gadgets/x.h");                        // an unknown folder
    put("link/ui/ok1.cpp", "shell/app_state.h");               // windows over the whole engine
    put("link/ui/ok2.cpp", "ui/shell_host.h");                // and the seams
    put("shell/ui/ok3.cpp", "link/ui/sync_form.h");            // the frame over every window
    put("ui/ok4.h", "shell/app_state.h");
    put("editors/ok5.h", "link/device_link.h");
    std::vector<std::string> found = LayerFaults(root);
    fs::remove_all(root);
    for (auto& f : found) f = f.substr(0, f.find(' '));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"core/c.h", "flash/deep/a.h", "fonts/ui/e.cpp", "link/b.cpp",
                                               "link/ui/d.cpp", "pictures/h.h", "ui/f.h"}));
}

}  // namespace
