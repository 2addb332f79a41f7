#pragma once
// The one build of the flash image from the working folder, as the program's refresh runs it
// and as the command line runs it.
#include <ctime>
#include <optional>

#include "core/result.h"
#include "flash/trom.h"
#include "shell/context.h"

namespace quelmo {

// What a build takes besides the workspace: the settings of the open project (none: the base
// image alone, at 115200) and its BTL. Tests fix the time stamp and leave a missing base image
// missing.
struct WorkspaceSources {
    const THashTable* settings = nullptr;
    int32_t btl = flash::kDefaultBtl;
    bool draw_missing_base = true;
    std::optional<std::time_t> now;
};

// Builds the image in g.Rom() from temp/ over default.bin; a working folder without default.bin
// gets one drawn from the free fonts first (`drew_base` tells). The screen then reads its font
// regions from the new config block. The build's warnings go to `warnings`.
Status BuildImage(Tglobal& g, const WorkspaceSources& sources, Warnings* warnings = nullptr,
                  bool* drew_base = nullptr);

// The command line's build: each run takes the project left open in temp/ from its prj.ini
// (its BTL, 0 when absent), else builds the base image alone.
Status BuildWorkspace(Tglobal& g, Warnings* warnings, bool* drew_base = nullptr);

}  // namespace quelmo
