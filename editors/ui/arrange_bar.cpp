/*
 * Builds the arrangement toolbar and routes its controls. Ten actions each carry an Arrange value
 * that Apply turns into one undo step, and actions_ keeps those pairs so SelectionChanged can
 * enable each kind by how many selected frames may move. The frame combo and the labels box write
 * straight to the document and emit framesChanged. The grid spin box reports user edits through
 * gridChanged, while ShowGrid sets it from the project without signalling back.
 */
#include "editors/ui/arrange_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QUndoStack>
#include <algorithm>

#include "editors/snap.h"
#include "editors/ui/arrange_commands.h"

namespace quelmo::ui {

// Finishes by calling SelectionChanged, so every action starts enabled or disabled to match the
// document's current selection.
ArrangeBar::ArrangeBar(DesignDocument& doc, QUndoStack& undo, QWidget* parent)
    : QToolBar(parent), doc_(doc), undo_(undo) {
    setObjectName("arrangebar");
    setAccessibleName(tr("arrange frames"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Buttons appear in the order of these calls, and each Add binds its button to one Arrange
    // value for Apply.
    Add("alignleft", tr("Left"), tr("align the left edges"), Arrange::kAlignLeft);
    Add("alignright", tr("Right"), tr("align the right edges"), Arrange::kAlignRight);
    Add("aligntop", tr("Top"), tr("align the top edges"), Arrange::kAlignTop);
    Add("alignbottom", tr("Bottom"), tr("align the bottom edges"), Arrange::kAlignBottom);
    Add("aligncentre", tr("Centre"), tr("line the centres up one above the other"), Arrange::kAlignCentreAcross);
    Add("alignmiddle", tr("Middle"), tr("line the centres up side by side"), Arrange::kAlignCentreDown);
    addSeparator();
    Add("distributeacross", tr("Across"), tr("distribute evenly across"), Arrange::kDistributeAcross);
    Add("distributedown", tr("Down"), tr("distribute evenly down"), Arrange::kDistributeDown);
    addSeparator();
    Add("samewidth", tr("Width"), tr("give the current frame's width"), Arrange::kSameWidth);
    Add("sameheight", tr("Height"), tr("give the current frame's height"), Arrange::kSameHeight);
    addSeparator();

    // Each item's data holds a FrameShow as an int, which frames_chosen casts back when the choice
    // changes.
    frames_ = new QComboBox(this);
    frames_->setObjectName("frames");
    frames_->setAccessibleName(tr("frames"));
    frames_->addItem(tr("all frames"), static_cast<int>(FrameShow::kAll));
    frames_->addItem(tr("selected frames"), static_cast<int>(FrameShow::kSelected));
    frames_->addItem(tr("no frames"), static_cast<int>(FrameShow::kNone));
    addWidget(frames_);
    labels_ = new QCheckBox(tr("labels"), this);
    labels_->setObjectName("labels");
    labels_->setAccessibleName(labels_->text());
    labels_->setChecked(true);
    addWidget(labels_);
    addSeparator();

    auto* grid_label = new QLabel(tr("grid"), this);
    addWidget(grid_label);
    grid_ = new QSpinBox(this);
    grid_->setObjectName("gridsize");
    grid_->setAccessibleName(tr("grid"));
    grid_label->setBuddy(grid_);
    // The value below the smallest grid stands for none.
    grid_->setRange(kGridMin - 1, kGridMax);
    // Qt shows the special text for the range's minimum, kGridMin - 1, so with kGridMin 2 the box
    // runs 1..100 and 1 reads "off".
    grid_->setSpecialValueText(tr("off"));
    grid_->setSuffix(tr(" px"));
    addWidget(grid_);

    // One handler serves both controls, so either change hands the document the combo's choice and
    // the labels flag together.
    auto frames_chosen = [this] {
        doc_.SetFrameShow(static_cast<FrameShow>(frames_->currentData().toInt()), labels_->isChecked());
        emit framesChanged();
    };
    connect(frames_, &QComboBox::currentIndexChanged, this, frames_chosen);
    connect(labels_, &QCheckBox::toggled, this, frames_chosen);
    // Only kGridMin - 1 lies below kGridMin in the range, and it goes out as 0, the grid-off size.
    connect(grid_, &QSpinBox::valueChanged, this, [this](int v) { emit gridChanged(v < kGridMin ? 0 : v); });
    SelectionChanged();
}

QAction* ArrangeBar::Add(const char* name, const QString& caption, const QString& hint, Arrange how) {
    QAction* a = addAction(caption);
    a->setObjectName(name);
    a->setToolTip(hint);
    // Copies the name and accessible texts onto the toolbar's button for the action; when no tool
    // button is found, only the action carries them.
    if (auto* b = qobject_cast<QToolButton*>(widgetForAction(a))) {
        b->setObjectName(name);
        b->setAccessibleName(caption);
        b->setAccessibleDescription(hint);
    }
    connect(a, &QAction::triggered, this, [this, how] { Apply(how); });
    // Kept so SelectionChanged can walk every action with its kind.
    actions_.emplace_back(a, how);
    return a;
}

void ArrangeBar::SelectionChanged() {
    const auto& lines = doc_.Selected().Lines();
    // Counts only selected lines that have a frame that may move. For example, three selected
    // lines where one has no frame give 2: alignment and same size are enabled, distribution is
    // not.
    const auto count = std::count_if(lines.begin(), lines.end(), [this](int l) { return doc_.HasFrame(l) && CanMove(doc_.Frame(l)); });
    for (auto& [action, how] : actions_) {
        const bool spread = how == Arrange::kDistributeAcross || how == Arrange::kDistributeDown;
        // Distribution needs three frames and every other arrangement two.
        action->setEnabled(count >= (spread ? 3 : 2));
    }
}

void ArrangeBar::ShowGrid(int size) {
    // Blocks valueChanged so showing the project's stored size does not emit gridChanged back. A
    // size of 0 or any size under kGridMin becomes kGridMin - 1, which shows "off".
    const QSignalBlocker quiet(grid_);
    grid_->setValue(size >= kGridMin ? size : kGridMin - 1);
}

void ArrangeBar::Apply(quelmo::Arrange how) {
    // Stays null only for a value that matches no case, and then nothing is pushed.
    QUndoCommand* step = nullptr;
    switch (how) {
    case Arrange::kAlignLeft: step = new AlignFramesCommand(doc_, Align::kLeft, tr("align left")); break;
    case Arrange::kAlignRight: step = new AlignFramesCommand(doc_, Align::kRight, tr("align right")); break;
    case Arrange::kAlignTop: step = new AlignFramesCommand(doc_, Align::kTop, tr("align top")); break;
    case Arrange::kAlignBottom: step = new AlignFramesCommand(doc_, Align::kBottom, tr("align bottom")); break;
    case Arrange::kAlignCentreAcross: step = new AlignFramesCommand(doc_, Align::kCentreAcross, tr("align centres")); break;
    case Arrange::kAlignCentreDown: step = new AlignFramesCommand(doc_, Align::kCentreDown, tr("align middles")); break;
    case Arrange::kDistributeAcross: step = new DistributeFramesCommand(doc_, Spread::kAcross, tr("distribute across")); break;
    case Arrange::kDistributeDown: step = new DistributeFramesCommand(doc_, Spread::kDown, tr("distribute down")); break;
    case Arrange::kSameWidth: step = new SameSizeCommand(doc_, SameSizeCommand::kWidth, tr("same width")); break;
    case Arrange::kSameHeight: step = new SameSizeCommand(doc_, SameSizeCommand::kHeight, tr("same height")); break;
    }
    if (!step) return;
    // Each command works out its new boxes when it is built, so an obsolete one moves nothing. It
    // is deleted here rather than leaving an empty step on the stack; push runs redo and takes
    // ownership.
    if (step->isObsolete())
        delete step;
    else
        undo_.push(step);
}

}  // namespace quelmo::ui
