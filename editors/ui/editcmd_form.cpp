/*
 * Builds the assist design window around one design document and one undo stack: a palette, the
 * screen with its run buttons and arrange bar, the line list, the line box and the parameter grid.
 * User actions either push undo steps or call the document directly, and the document reports
 * every change through a single subscription; Changed then decides which views refresh and how the
 * screen is drawn again. While the touch preview runs, every editing widget and window action is
 * disabled. Activate runs on show and on activation, and it reapplies the project's grid and the
 * module's screen size.
 */
#include "editors/ui/editcmd_form.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QSplitter>
#include <QUndoStack>
#include <QVBoxLayout>

#include "check/design_check.h"
#include "core/catalogue.h"
#include "core/gbk.h"
#include "core/hashtable.h"
#include "editors/design_mouse.h"
#include "editors/snap.h"
#include "editors/ui/arrange_bar.h"
#include "editors/ui/code_list.h"
#include "editors/ui/design_canvas.h"
#include "editors/ui/design_commands.h"
#include "editors/ui/design_status.h"
#include "editors/ui/frame_commands.h"
#include "editors/ui/frame_drag_tool.h"
#include "editors/ui/grid_panel.h"
#include "editors/ui/line_panel.h"
#include "editors/ui/line_tools.h"
#include "editors/ui/live_control.h"
#include "editors/ui/palette.h"
#include "editors/ui/screen_view.h"
#include "editors/ui/touch_log_panel.h"
#include "editors/ui/touch_preview_tool.h"
#include "editors/design_lines.h"
#include "editors/pages.h"
#include "flash/trom.h"
#include "shell/app_state.h"
#include "shell/context.h"
#include "ui/app_signals.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

// The "switch screen" button's captions after a switch, as the engine gives them: the way back.
[[maybe_unused]] constexpr const char* kSwitchCaptions[] = {
    QT_TRANSLATE_NOOP("quelmo::ui::Teditcmdform", "切换横屏"),
    QT_TRANSLATE_NOOP("quelmo::ui::Teditcmdform", "切换竖屏"),
};

}  // namespace

Teditcmdform::Teditcmdform(ShellHost& host, QWidget* parent)
    : QWidget(parent), host_(host), cmd_(host.Context().Cmd()), doc_(cmd_, host.Context().Editor()) {
    setObjectName("Teditcmdform");
    setWindowTitle(tr("assist design"));
    undo_ = new QUndoStack(this);

    palette_ = new DesignPalette(this);
    // BuildCentre creates canvas_, arrange_, status_, hpsp_ and the touch tools that the lines
    // below use, so it must run first.
    QWidget* centre = BuildCentre();
    auto* right = new LineTools(doc_, *undo_, *this, *canvas_->Screen());
    cmdlist_ = right->Lines();
    line_panel_ = new LinePanel(doc_, *undo_, this);
    grid_ = new GridPanel(doc_, *undo_, host, this);
    grid_->SetLineBox(line_panel_->LineBox());
    auto* bottom = new QWidget(this);
    auto* bottom_layout = new QHBoxLayout(bottom);
    bottom_layout->setContentsMargins(0, 0, 0, 0);
    bottom_layout->addWidget(line_panel_, 3);
    bottom_layout->addWidget(grid_, 2);

    auto* top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(palette_);
    top->addWidget(centre);
    top->addWidget(right);
    top->setStretchFactor(1, 1);
    auto* vertical = new QSplitter(Qt::Vertical, this);
    vertical->addWidget(top);
    vertical->addWidget(bottom);
    vertical->setStretchFactor(0, 3);
    vertical->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(vertical);

    // The drag tool needs the canvas and the undo stack, both made above.
    tool_ = new FrameDragTool(doc_, *canvas_, *undo_, this);
    // The widgets disabled during the touch preview; the buttons are found by the object names
    // BuildCentre gave them.
    editing_ = {palette_, right, bottom, arrange_, findChild<QWidget*>("Button19"), findChild<QWidget*>("Button1"), hpsp_,
                findChild<QWidget*>("Button13")};
    // Every document change comes through here; the destructor removes the subscription before the
    // views are deleted.
    subscription_ = doc_.Subscribe([this](const DesignChange& change) { Changed(change); });
    connect(palette_, &DesignPalette::commandChosen, this, &Teditcmdform::PaletteChosen);
    // New pictures or fonts in the image: the design is drawn again.
    connect(&host_.Signals(), &AppSignals::imageRebuilt, this, &Teditcmdform::Redraw);
    // Another project starts with an empty design and no undo steps.
    connect(&host_.Signals(), &AppSignals::projectChanged, this, [this] { LoadText({}); });
    connect(cmdlist_, &CodeList::lineClicked, this, [this](int line, Qt::KeyboardModifiers m) {
        // Shift extends the selection to the clicked line and passes Ctrl along, Ctrl alone
        // toggles the line, and a plain click selects only it; when both are held, Shift decides.
        const bool ctrl = m & Qt::ControlModifier, shift = m & Qt::ShiftModifier;
        if (shift)
            doc_.ExtendSelect(line, ctrl);
        else if (ctrl)
            doc_.ToggleSelect(line);
        else
            doc_.Select(line);
    });
    connect(arrange_, &ArrangeBar::framesChanged, this, &Teditcmdform::Redraw);
    connect(arrange_, &ArrangeBar::gridChanged, this, &Teditcmdform::GridChosen);
    connect(canvas_->Screen(), &ScreenView::pointerMoved, status_, [this](QPoint p) { status_->ShowPointer(p); });
    connect(canvas_->Screen(), &ScreenView::pointerLeft, status_, [this] { status_->ShowPointer(std::nullopt); });
    connect(tool_, &FrameDragTool::frameClicked, grid_, &GridPanel::FrameClicked);
    // Typing in the line box puts the grid into line box mode.
    connect(line_panel_, &LinePanel::typed, this, [this] { grid_->SetMode(GridPanel::EditMode::LineBox); });
    connect(grid_, &GridPanel::helpChanged, line_panel_, &LinePanel::SetHelp);
    // A drag in progress is cancelled before the line tools make their edit.
    connect(right, &LineTools::aboutToEdit, tool_, &FrameDragTool::Cancel);
    connect(right, &LineTools::convertToC, this, &Teditcmdform::ConvertToC);
}

Teditcmdform::~Teditcmdform() {
    // The views and steps go while the document they show still lives: an open grid editor
    // commits its value as it is destroyed.
    undo_->clear();
    doc_.Unsubscribe(subscription_);
    // The preview tools and the drag tool hold references to the canvas and its screen, so they go
    // before the child widgets are deleted.
    delete live_;
    delete touch_;
    delete tool_;
    // Children are deleted here, while doc_ still exists, instead of in QWidget's destructor,
    // which runs only after the members are gone.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Centre: the screen with the run buttons above it.
QWidget* Teditcmdform::BuildCentre() {
    canvas_ = new DesignCanvas(cmd_, doc_, this);
    auto* button1 = Button(this, "Button1", tr("simulate display"));
    auto* button19 = Button(this, "Button19", tr("run command"));
    auto* button13 = Button(this, "Button13", tr("end design"));
    hpsp_ = Button(this, "hpsp", tr("switch screen"));
    auto* button11 = Button(this, "Button11", tr("import command"));
    auto* button20 = Button(this, "Button20", tr("reflash"));
    // These two buttons are made and connected but kept hidden, and they are not placed in any
    // layout.
    button11->hide();
    button20->hide();
    zoom_ = new QComboBox(this);
    zoom_->setObjectName("zoom");
    zoom_->setAccessibleName("zoom");
    // Items 0 to 3 hold zooms 1 to 4; the index handler adds 1.
    for (int z = 1; z <= 4; ++z) zoom_->addItem(QStringLiteral("%1x").arg(z), z);
    auto* savepng = Button(this, "savepng", tr("Save screen as PNG"));
    preview_ = Button(this, "preview", tr("preview"));
    preview_->setCheckable(true);
    touch_ = new TouchPreviewTool(cmd_, *canvas_->Screen(), this);
    touch_log_ = new TouchLogPanel(*touch_, this);
    touch_log_->hide();
    live_ = new LiveControl(host_, doc_, this);

    auto* run_row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{button19, button1, hpsp_, zoom_, savepng, preview_, live_->Toggle(), button13})
        run_row->addWidget(w);
    run_row->addStretch(1);
    arrange_ = new ArrangeBar(doc_, *undo_, this);
    status_ = new DesignStatus(doc_, this);
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(run_row);
    layout->addWidget(arrange_);
    auto* screen_row = new QHBoxLayout;
    screen_row->addWidget(canvas_, 1);
    screen_row->addWidget(touch_log_);
    layout->addLayout(screen_row, 1);
    layout->addWidget(status_);
    layout->addWidget(live_->StatusLine());

    connect(button19, &QPushButton::clicked, this, &Teditcmdform::RunCommand);
    connect(button1, &QPushButton::clicked, this, &Teditcmdform::SimulateDisplay);
    connect(button13, &QPushButton::clicked, this, &Teditcmdform::EndDesign);
    connect(button11, &QPushButton::clicked, this, &Teditcmdform::ImportCommand);
    connect(button20, &QPushButton::clicked, this, [this] { line_panel_->Reflash(); });
    connect(hpsp_, &QPushButton::clicked, this, [this] {
        // Switching is an undo step whose action calls SwitchScreen, and pushing it runs it at
        // once.
        undo_->push(new SwitchScreenCommand([this] { SwitchScreen(); }, tr("switch screen")));
    });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int index) { SetZoom(index + 1); });
    connect(savepng, &QPushButton::clicked, canvas_, &DesignCanvas::SavePng);
    connect(preview_, &QPushButton::toggled, this, &Teditcmdform::SetPreview);
    return centre;
}

// What the document changed, shown: the line list, the current line with its grid, the screen.
void Teditcmdform::Changed(const DesignChange& c) {
    // A box change, a drag step, only draws the dragged frames over the kept picture and updates
    // the status line; the lines are not run and nothing else refreshes.
    if (c.what & DesignChange::kBox) {
        canvas_->ShowDraggedFrames();
        status_->ShowFrame();
        return;
    }
    // A change to the set of lines rebuilds the whole list; a text change alone updates just that
    // line.
    if (c.what & DesignChange::kLines)
        cmdlist_->Rebuild();
    else if (c.what & DesignChange::kText)
        cmdlist_->UpdateLine(c.line);
    // A new current line resets the grid's edit mode and moves the list's marker.
    if (c.what & DesignChange::kCurrent) {
        grid_->SetMode(GridPanel::EditMode::None);
        cmdlist_->MarkCurrent();
        const int current = doc_.Current();
        if (current >= 0) {
            line_panel_->ShowLine(current);
            grid_->Fill(current);
            // With a current line, the screen is filled black and redrawn; with none (-1), the
            // panel and grid are emptied and the screen is run from CLS(0).
            canvas_->Redraw();
        } else {
            line_panel_->Clear();
            grid_->Fill(-1);
            canvas_->RunCommand();
        }
    } else if (c.what & (DesignChange::kLines | DesignChange::kText)) {
        // Without a change of current line, a line or text change runs the screen again; a text
        // change also tells the panel and grid which line changed.
        canvas_->RunCommand();
        if (c.what & DesignChange::kText) {
            line_panel_->LineChanged(c.line);
            grid_->LineChanged(c.line);
        }
    }
    arrange_->SelectionChanged();
    status_->ShowFrame();
    // Only content or group changes announce the design as changed; a selection alone does not.
    if (c.what & (DesignChange::kLines | DesignChange::kText | DesignChange::kGroup)) emit designChanged();
}

// ---- several frames

// The grid is the project's: its size goes to the settings store (written with the project).
void Teditcmdform::GridChosen(int size) {
    // The tool and screen take the size only when the settings store accepts it.
    if (SetGridSize(host_.Context().Settings(), size)) {
        tool_->SetGrid(size);
        canvas_->Screen()->SetGrid(size);
    }
}

// ---- problems

std::vector<check::Problem> Teditcmdform::Problems(const check::Facts& facts) const {
    return check::CheckDesign(facts, -1, doc_.State());
}

void Teditcmdform::GoToLine(int line) {
    if (!doc_.Has(line - 1)) return;
    // A drag in progress is dropped before the selection moves.
    tool_->Cancel();
    doc_.Select(line - 1);
    cmdlist_->setFocus(Qt::OtherFocusReason);
}

ScreenView* Teditcmdform::Screen() const { return canvas_->Screen(); }
Tselcolorform* Teditcmdform::ColourChooser() const { return grid_->ColourChooser(); }
Tselpicform* Teditcmdform::PictureChooser() const { return grid_->PictureChooser(); }
Tselascform* Teditcmdform::KeyChooser() const { return grid_->KeyChooser(); }

// ---- whole pages

void Teditcmdform::LoadText(std::string_view gbk) {
    // The preview and any drag end first, and the undo history is cleared because its steps refer
    // to the old lines.
    SetPreview(false);
    tool_->Cancel();
    doc_.Load(gbk);
    undo_->clear();
}

bool Teditcmdform::LoadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The file is read as UTF-8 and converted to GBK, the text form the document loads.
    LoadText(Utf8ToGbk(file.readAll().toStdString()));
    return true;
}

void Teditcmdform::ImportCommand() {
    SetPreview(false);
    tool_->Cancel();
    // Like loading, importing leaves no undo steps behind.
    doc_.Import(host_.State().Edit().Text());
    undo_->clear();
}

void Teditcmdform::EndDesign() {
    // Inside a group design, "end design" is an undoable step back to the page; otherwise the
    // design's text goes to the edit state and the window navigates to pjm.
    if (doc_.GroupOpen()) {
        undo_->push(new EndGroupCommand(doc_, tr("end group design")));
        return;
    }
    host_.State().Edit().SetText(doc_.EndDesign());
    host_.Navigate("pjm");
}

void Teditcmdform::ConvertToC() {
    const std::string text = ConvertToCText(doc_.Lines());
    host_.State().Edit().SetText(text);
    host_.ShowCCode(text);
}

void Teditcmdform::PaletteChosen(const std::string& caption) {
    const std::string statement = Catalogue::Shared().PaletteStatement(caption);
    // A caption with no palette statement adds nothing, so no empty step is pushed.
    if (statement.empty()) return;
    undo_->push(new PaletteInsertCommand(doc_, caption, tr("add %1").arg(FromGbk(statement))));
}

// ---- the screen

void Teditcmdform::RunCommand() { canvas_->RunCommand(); }
void Teditcmdform::SimulateDisplay() { canvas_->SimulateDisplay(); }
void Teditcmdform::Redraw() {
    // While the touch preview runs the screen belongs to it, so redraws are skipped.
    if (!touch_->Active()) canvas_->Redraw();
}

void Teditcmdform::Activate() {
    // The project's grid, which another project may have set differently.
    const int grid = GridSize(host_.Context().Settings());
    arrange_->ShowGrid(grid);
    tool_->SetGrid(grid);
    canvas_->Screen()->SetGrid(grid);
    const DeviceInfo& device = host_.Context().Rom().Device();
    // A module width of 0 or a running preview keeps the current screen size; the grid above is
    // applied either way.
    if (device.ScreenWidth == 0 || touch_->Active()) return;
    tool_->Cancel();
    // A drag in progress is cancelled before the screen may be reallocated.
    canvas_->SetScreenSize(device.ScreenWidth, device.ScreenHeight);
    // The design is drawn again, so that coming back to the window shows it.
    if (doc_.Count() > 0) RunCommand();
}

// "switch screen": the module's width and height swapped for the whole program.
void Teditcmdform::SwitchScreen() {
    DeviceInfo& device = host_.Context().Rom().Device();
        // The returned caption, translated, becomes the button's text.
        hpsp_->setText(tr(quelmo::SwitchScreen(device.ScreenWidth, device.ScreenHeight)));
    // The app state is refreshed first, so Activate then sizes the screen from the switched width
    // and height before the design is run.
    host_.State().Refresh();
    Activate();
    RunCommand();
}

void Teditcmdform::SetZoom(int zoom) {
    canvas_->SetZoom(zoom);
    // The combo is set only when it differs, so a change that came from the combo does not loop
    // back; a clamped zoom shows as its clamped value.
    if (zoom_->currentIndex() != canvas_->Zoom() - 1) zoom_->setCurrentIndex(canvas_->Zoom() - 1);
}

// ---- touch preview

bool Teditcmdform::Previewing() const { return touch_->Active(); }

void Teditcmdform::SetPreview(bool on) {
    // A call that asks for the state the preview already has does nothing, including the toggled
    // echo from setChecked below.
    if (on == touch_->Active()) return;
    if (on) tool_->Cancel();
    for (QWidget* w : editing_) w->setEnabled(!on);
    // The undo keys stay with the window; nothing changes the design while the preview runs.
    for (QAction* a : actions()) a->setEnabled(!on);
    if (on) {
        // The preview runs the design's ending text as page 0.
        touch_->Start(EndDesignText(doc_.Lines()), 0, tool_);
        canvas_->Screen()->setFocus();
    } else {
        touch_->Stop();
        // The stack's signals are sent again so that the undo and redo actions, enabled wholesale
        // above, take back their real state.
        emit undo_->canUndoChanged(undo_->canUndo());
        emit undo_->canRedoChanged(undo_->canRedo());
    }
    touch_log_->setVisible(on);
    if (preview_->isChecked() != on) preview_->setChecked(on);
}

void Teditcmdform::PreviewStoredPage() {
    const int page = host_.State().Pages().CurrentPage();
    // Pages count from 1, so a current page of 0 or above kPageCount does nothing, and page n's
    // text is item n-1.
    if (page < 1 || page > pages::kPageCount) return;
    // SetPreview(true) disables editing and starts on the design's text; the Start below then
    // passes the stored page's text and number.
    SetPreview(true);
    touch_->Start(host_.State().Pages().Item(page - 1).text, page, tool_);
}

void Teditcmdform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Activate();
}

void Teditcmdform::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Together with showEvent, this reapplies the grid and screen size each time the window is
    // shown or activated, so changes made elsewhere appear.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

}  // namespace quelmo::ui
