/*
 * Fills the build inputs from the working folder and the given sources, runs the flash image build
 * over default.bin, and on success has the screen reread its font regions. BuildWorkspace first
 * loads the open project's settings and BTL when temp/ holds them, then builds the same way.
 */
#include "shell/workspace_build.h"

#include "core/hashtable.h"
#include "display/tcmd.h"
#include "flash/layout.h"

namespace quelmo {

Status BuildImage(Tglobal& g, const WorkspaceSources& sources, Warnings* warnings, bool* drew_base) {
    BuildSources src;
    src.workspace = g.Workspace();
    src.base_image = g.Workdir() / flash::kBaseImageFile;
    src.settings = sources.settings;
    src.btl = sources.btl;
    src.draw_missing_base = sources.draw_missing_base;
    src.now = sources.now;
    std::error_code ec;
    // A failure to create the folder is left in ec and not returned.
    std::filesystem::create_directories(g.Workdir(), ec);
    // Decided before the build, which may draw default.bin: true only when drawing is allowed and
    // the file is absent at this moment.
    if (drew_base) *drew_base = sources.draw_missing_base && !std::filesystem::exists(src.base_image, ec);
    auto built = g.Rom().Build(src, warnings);
    // The screen takes its font regions from the new config block.
    if (built) g.Cmd().Screen().ReadFontRegions();
    return built;
}

Status BuildWorkspace(Tglobal& g, Warnings* warnings, bool* drew_base) {
    WorkspaceSources sources;
    std::error_code ec;
    // Without prj.ini.key the sources keep null settings and the default BTL, so the base image
    // alone is built; a failed Load returns before any build.
    if (std::filesystem::exists(g.Workspace() / "prj.ini.key", ec)) {
        if (auto s = g.Settings().Load(g.Workspace(), "prj.ini"); !s) return s;
        sources.settings = &g.Settings();
        sources.btl = g.Settings().GetInt("BTL");
    }
    return BuildImage(g, sources, warnings, drew_base);
}

}  // namespace quelmo
