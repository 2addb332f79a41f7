#pragma once
// A project's preview for file managers: its first stored page drawn from the archive alone.
// The project's image is built in memory from the files the archive holds (nothing is
// unpacked, the open workspace is never touched) and page 1 runs on a fresh screen, as
// `page render` and the design window's "Save screen as PNG" draw it.
#include <filesystem>
#include <string_view>

#include "core/result.h"
#include "display/framebuffer.h"

namespace quelmo {
class Tcmd;
}

namespace quelmo::shell {

struct ThumbnailOptions {
    int width = 0;     // the simulated screen; 0: the one the project remembers, else 320 x 240
    int height = 0;
    int size = 0;      // scaled to fit size x size (ScaleToFit); 0 keeps the screen's size
};

// Draws a stored page's text on `screen` as RunPageAlone runs it (the screen's state as when
// created, cleared to black, then the text). The screen is let go afterwards.
void DrawStoredPage(Tcmd& cmd, std::string_view page_text, const Framebuffer& screen);

// Page 1 of the project in `archive` (an empty page gives the empty screen), on the screen and
// flash size the project remembers (ScreenSize, MemorySize) unless `options` give a screen. The base image is
// default.bin of `workdir`, read only; without one it is drawn in memory and not written. An
// archive Unpack would refuse is refused with the same message.
Result<PixelBuffer> ProjectThumbnail(const std::filesystem::path& archive, const std::filesystem::path& workdir,
                                     const ThumbnailOptions& options = {});

}  // namespace quelmo::shell
