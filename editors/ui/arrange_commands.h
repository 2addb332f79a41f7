#pragma once
// The undo steps that arrange the selected frames of the assist design editor: lining up their
// edges or centres, spreading them evenly, giving them one width or height. Each is one step,
// whatever the number of frames; one that would move nothing is obsolete from the start.
#include "editors/ui/frame_commands.h"

namespace quelmo::ui {

class AlignFramesCommand : public FrameBoxesCommand {
public:
    AlignFramesCommand(DesignDocument& doc, Align how, const QString& text);
};

class DistributeFramesCommand : public FrameBoxesCommand {
public:
    DistributeFramesCommand(DesignDocument& doc, Spread how, const QString& text);
};

// The current line's frame gives the size (the first selected frame when it has none); only
// frames whose right (bottom) edge may be dragged take it.
class SameSizeCommand : public FrameBoxesCommand {
public:
    enum Side { kWidth, kHeight };
    SameSizeCommand(DesignDocument& doc, Side side, const QString& text);
};

}  // namespace quelmo::ui
