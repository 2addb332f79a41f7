#pragma once
// What the screen shows while a frame is dragged: the picture as it was when the drag started,
// with the dragged frame drawn over it at its latest box. The statement is not run; each new box
// puts back only the pixels the frame drawn before it covered.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/framebuffer.h"
#include "editors/axclass.h"

namespace quelmo {

class DragPreview {
public:
    // Keeps the screen's picture as it is now.
    void Keep(Framebuffer screen);
    // Something else drew on the screen: the next frame goes over the whole kept picture.
    void ScreenChanged() { exact_ = false; }
    // The kept picture back where the last frame was, then the frame drawn at its box. Gives
    // the part of the screen that changed (x1..x2, y1..y2 included).
    FrameBox Show(const TAXclass& frame);

private:
    void PutBack(const FrameBox& part);

    Framebuffer screen_;
    std::vector<uint32_t> kept_;
    std::optional<std::array<FrameBox, 5>> drawn_;  // where the last frame went
    bool exact_ = false;             // the screen is the kept picture but for that frame
};

}  // namespace quelmo
