/*
 * Draws a project's first stored page from its archive into a pixel buffer. ProjectThumbnail opens
 * the archive and loads its settings into a fresh context. It sets the remembered flash size
 * before building the image in memory, reads the font regions, and then hands page 1's text to
 * DrawStoredPage. DrawStoredPage lends the buffer to the command context only while the page runs.
 */
#include "shell/thumbnail.h"

#include "core/hashtable.h"
#include "display/scale.h"
#include "display/stored_page.h"
#include "display/tcmd.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "project/archive.h"
#include "project/project.h"
#include "shell/context.h"

namespace quelmo::shell {
namespace {

// The settings files are small; anything far larger is not a settings file.
constexpr size_t kSettingsLimit = 64u << 20;

}  // namespace

void DrawStoredPage(Tcmd& cmd, std::string_view page_text, const Framebuffer& screen) {
    cmd.Screen().SetSurface(screen);
    RunPageAlone(cmd, page_text);
    // Resetting to an empty Framebuffer keeps the context from holding a buffer the caller owns
    // and may free.
    cmd.Screen().SetSurface(Framebuffer{});
}

Result<PixelBuffer> ProjectThumbnail(const std::filesystem::path& archive, const std::filesystem::path& workdir,
                                     const ThumbnailOptions& options) {
    auto files = ArchiveFiles::Open(archive);
    if (!files) return files.error();

    // The same context the program draws with; its working folder only lends default.bin.
    Tglobal g(workdir);
    BuildSources src;
    src.files = files->get();
    src.base_image = workdir / flash::kBaseImageFile;
    src.write_drawn_base = false;
    const std::string settings(project::kSettingsName);
    // A read error fails the thumbnail. A missing key file leaves the settings empty and btl
    // unset; a key file without values loads with empty values.
    auto keys = (*files)->ReadWhole(settings + ".key", kSettingsLimit);
    if (!keys) return keys.error();
    if (*keys) {
        auto values = (*files)->ReadWhole(settings + ".val", kSettingsLimit);
        if (!values) return values.error();
        g.Settings().LoadText(**keys, values->value_or(""));
        src.settings = &g.Settings();
        src.btl = g.Settings().GetInt(project::kKeyBtl);
    }
    // The screen and flash size the project remembers from its last connection or offline setup.
    const ProjectScreen remembered = ParseProjectScreen(g.Settings().GetValue(project::kKeyScreenSize),
                                                        g.Settings().GetValue(project::kKeyMemorySize));
    // Set before Build so the image is laid out for the remembered flash size.
    if (remembered.Known()) g.Rom().Device().MemorySize = remembered.MemorySize;
    if (auto built = g.Rom().Build(src); !built) return built.error();
    // Done after Build, so the screen reads its font regions from this project's image.
    g.Cmd().Screen().ReadFontRegions();

    int width = options.width, height = options.height;
    // One non-positive side discards both: width 200 and height 0 give the remembered screen, else
    // 320 by 240.
    if (width <= 0 || height <= 0) {
        width = remembered.Known() ? remembered.Width : 320;
        height = remembered.Known() ? remembered.Height : 240;
    }
    PixelBuffer screen(width, height);
    DrawStoredPage(g.Cmd(), g.Settings().GetValue(flash::PageTextKey(0)), screen.View());
    // A size of zero or less returns the screen unscaled.
    if (options.size <= 0) return screen;
    return ScaleToFit(screen.View(), options.size);
}

}  // namespace quelmo::shell
