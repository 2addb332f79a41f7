#pragma once
// What the screen shows while frames are dragged: the picture as it was when the drag started,
// with the dragged frames drawn over it at their latest boxes. The statements are not run; each
// new step puts back only the pixels the frames drawn before it covered.
#include <cstdint>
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
    // The kept picture back where the last frames were, then the frames drawn at their boxes.
    // Gives the part of the screen that changed (x1..x2, y1..y2 included).
    FrameBox Show(const TAXclass& frame) { return Show(std::vector<const TAXclass*>{&frame}); }
    FrameBox Show(const std::vector<const TAXclass*>& frames);

private:
    void PutBack(const FrameBox& part);

    Framebuffer screen_;
    std::vector<uint32_t> kept_;
    std::vector<FrameBox> drawn_;  // where the last frames went
    bool exact_ = false;             // the screen is the kept picture but for that frame
};

}  // namespace quelmo
