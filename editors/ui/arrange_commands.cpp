/*
 * Builds the arrangement undo steps. Each command maps its own kind to an Arrange value, and the
 * new boxes that ArrangeFrames works out from the document's frames, selection and current line go
 * to FrameBoxesCommand.
 */
#include "editors/ui/arrange_commands.h"

namespace quelmo::ui {
namespace {

// Runs once, when the command is built, so it sees the document as it stands at that moment.
std::vector<NewBox> Arranged(const DesignDocument& doc, Arrange how) {
    return ArrangeFrames(doc.Frames(), static_cast<size_t>(doc.Count()), doc.Selected().Lines(), doc.Current(), how);
}

Arrange ArrangeFor(Align how) {
    switch (how) {
    case Align::kLeft: return Arrange::kAlignLeft;
    case Align::kRight: return Arrange::kAlignRight;
    case Align::kTop: return Arrange::kAlignTop;
    case Align::kBottom: return Arrange::kAlignBottom;
    case Align::kCentreAcross: return Arrange::kAlignCentreAcross;
    case Align::kCentreDown: return Arrange::kAlignCentreDown;
    }
    // Reached only by a value outside the listed cases, which falls back to aligning left edges.
    return Arrange::kAlignLeft;
}

}  // namespace

AlignFramesCommand::AlignFramesCommand(DesignDocument& doc, Align how, const QString& text)
    : FrameBoxesCommand(doc, Arranged(doc, ArrangeFor(how)), text) {}

// Spread::kAcross gives distribution across; any other Spread gives distribution down.
DistributeFramesCommand::DistributeFramesCommand(DesignDocument& doc, Spread how, const QString& text)
    : FrameBoxesCommand(doc, Arranged(doc, how == Spread::kAcross ? Arrange::kDistributeAcross : Arrange::kDistributeDown),
                        text) {}

SameSizeCommand::SameSizeCommand(DesignDocument& doc, Side side, const QString& text)
    : FrameBoxesCommand(doc, Arranged(doc, side == kWidth ? Arrange::kSameWidth : Arrange::kSameHeight), text) {}

}  // namespace quelmo::ui
