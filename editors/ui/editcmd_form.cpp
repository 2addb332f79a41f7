#include "editors/ui/editcmd_form.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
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
#include "editors/ui/clipboard_commands.h"
#include "editors/ui/code_list.h"
#include "editors/ui/design_canvas.h"
#include "editors/ui/design_commands.h"
#include "editors/ui/design_status.h"
#include "editors/ui/frame_commands.h"
#include "editors/ui/frame_drag_tool.h"
#include "editors/ui/grid_panel.h"
#include "editors/ui/line_panel.h"
#include "editors/ui/palette.h"
#include "editors/ui/screen_view.h"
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


// A tool button that runs an action and is enabled with it, keeping its own caption.
QToolButton* ActionButton(QWidget* parent, const char* name, const QString& text, QAction* action) {
    auto* b = ToolButton(parent, name, text, name);
    b->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::enabledChanged, b, &QWidget::setEnabled);
    QObject::connect(b, &QToolButton::clicked, action, &QAction::trigger);
    return b;
}

}  // namespace

Teditcmdform::Teditcmdform(ShellHost& host, QWidget* parent)
    : QWidget(parent), host_(host), cmd_(host.Context().Cmd()), doc_(cmd_, host.Context().Editor()) {
    setObjectName("Teditcmdform");
    setWindowTitle(tr("assist design"));
    undo_ = new QUndoStack(this);

    palette_ = new DesignPalette(this);
    QWidget* centre = BuildCentre();
    QWidget* right = BuildRight();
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

    tool_ = new FrameDragTool(doc_, *canvas_, *undo_, this);
    subscription_ = doc_.Subscribe([this](const DesignChange& change) { Changed(change); });
    connect(palette_, &DesignPalette::commandChosen, this, &Teditcmdform::PaletteChosen);
    // New pictures or fonts in the image: the design is drawn again.
    connect(&host_.Signals(), &AppSignals::imageRebuilt, this, &Teditcmdform::Redraw);
    connect(cmdlist_, &CodeList::lineClicked, this, [this](int line, Qt::KeyboardModifiers m) {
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
    connect(line_panel_, &LinePanel::typed, this, [this] { grid_->SetMode(GridPanel::EditMode::LineBox); });
    connect(grid_, &GridPanel::helpChanged, line_panel_, &LinePanel::SetHelp);
}

Teditcmdform::~Teditcmdform() {
    // The views and steps go while the document they show still lives: an open grid editor
    // commits its value as it is destroyed.
    undo_->clear();
    doc_.Unsubscribe(subscription_);
    delete tool_;
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Centre: the screen with the run buttons above it.
QWidget* Teditcmdform::BuildCentre() {
    canvas_ = new DesignCanvas(cmd_, doc_, this);
    auto* button1 = Button(this, "Button1", "simulate display");
    auto* button19 = Button(this, "Button19", "run command");
    auto* button13 = Button(this, "Button13", "end design");
    hpsp_ = Button(this, "hpsp", "switch screen");
    auto* button11 = Button(this, "Button11", "import command");
    auto* button20 = Button(this, "Button20", "reflash");
    button11->hide();
    button20->hide();
    zoom_ = new QComboBox(this);
    zoom_->setObjectName("zoom");
    zoom_->setAccessibleName("zoom");
    for (int z = 1; z <= 4; ++z) zoom_->addItem(QStringLiteral("%1x").arg(z), z);
    auto* savepng = Button(this, "savepng", "Save screen as PNG");

    auto* run_row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{button19, button1, hpsp_, zoom_, savepng, button13})
        run_row->addWidget(w);
    run_row->addStretch(1);
    arrange_ = new ArrangeBar(doc_, *undo_, this);
    status_ = new DesignStatus(doc_, this);
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(run_row);
    layout->addWidget(arrange_);
    layout->addWidget(canvas_, 1);
    layout->addWidget(status_);

    connect(button19, &QPushButton::clicked, this, &Teditcmdform::RunCommand);
    connect(button1, &QPushButton::clicked, this, &Teditcmdform::SimulateDisplay);
    connect(button13, &QPushButton::clicked, this, &Teditcmdform::EndDesign);
    connect(button11, &QPushButton::clicked, this, &Teditcmdform::ImportCommand);
    connect(button20, &QPushButton::clicked, this, [this] { line_panel_->Reflash(); });
    connect(hpsp_, &QPushButton::clicked, this, [this] {
        undo_->push(new SwitchScreenCommand([this] { SwitchScreen(); }, tr("switch screen")));
    });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int index) { SetZoom(index + 1); });
    connect(savepng, &QPushButton::clicked, canvas_, &DesignCanvas::SavePng);
    return centre;
}

// Right: the line tools, undo and redo, and the code lines.
QWidget* Teditcmdform::BuildRight() {
    // Undo and redo anywhere in the window, the code line box included; each key is bound once.
    QAction* undo_action = undo_->createUndoAction(this);
    undo_action->setShortcuts(QKeySequence::Undo);
    QAction* redo_action = undo_->createRedoAction(this);
    QList<QKeySequence> redo_keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redo_keys.contains(keys)) redo_keys << keys;
    redo_action->setShortcuts(redo_keys);
    // The clipboard's keys take code lines where no text box has the focus (a text box keeps
    // its own copy and paste); the screen and the line list offer them on their context menus.
    auto* copy = new QAction(tr("Copy lines"), this);
    copy->setObjectName("copylines");
    copy->setShortcuts(QKeySequence::Copy);
    auto* cut = new QAction(tr("Cut lines"), this);
    cut->setObjectName("cutlines");
    cut->setShortcuts(QKeySequence::Cut);
    auto* paste = new QAction(tr("Paste lines"), this);
    paste->setObjectName("pastelines");
    paste->setShortcuts(QKeySequence::Paste);
    connect(copy, &QAction::triggered, this, &Teditcmdform::CopyLines);
    connect(cut, &QAction::triggered, this, &Teditcmdform::CutLines);
    connect(paste, &QAction::triggered, this, &Teditcmdform::PasteLines);
    for (QAction* a : {undo_action, redo_action, copy, cut, paste}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }

    auto* sb1 = ToolButton(this, "SpeedButton1", tr("clear"), "all clear");
    auto* sb2 = ToolButton(this, "SpeedButton2", tr("delete"), "delete current line");
    auto* sb3 = ToolButton(this, "SpeedButton3", tr("copy"), "copy current line");
    auto* sb4 = ToolButton(this, "SpeedButton4", tr("C"), "convert to C code");
    auto* tools = new QHBoxLayout;
    for (QToolButton* b : {sb1, sb2, sb3, sb4, ActionButton(this, "undo", tr("undo"), undo_action),
                           ActionButton(this, "redo", tr("redo"), redo_action)})
        tools->addWidget(b);
    tools->addStretch(1);
    cmdlist_ = new CodeList(doc_, this);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdlist_, canvas_->Screen()}) {
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        w->addActions({copy, cut, paste});
    }
    auto* right = new QWidget(this);
    auto* layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(cmdlist_, 1);

    connect(sb1, &QToolButton::clicked, this, [this] {
        if (Ask(this, QString::fromUtf8("是否要全部删除当前语句?"))) undo_->push(new ClearLinesCommand(doc_, tr("all clear")));
    });
    // Delete and copy work on the current line, when there is one.
    connect(sb2, &QToolButton::clicked, this, [this] {
        if (doc_.Has(doc_.Current())) undo_->push(new DeleteLineCommand(doc_, doc_.Current(), tr("delete line")));
    });
    connect(sb3, &QToolButton::clicked, this, [this] {
        if (doc_.Has(doc_.Current())) undo_->push(new CopyLineCommand(doc_, doc_.Current(), tr("copy line")));
    });
    connect(sb4, &QToolButton::clicked, this, &Teditcmdform::ConvertToC);
    return right;
}

// What the document changed, shown: the line list, the current line with its grid, the screen.
void Teditcmdform::Changed(const DesignChange& c) {
    if (c.what & DesignChange::kBox) {
        canvas_->ShowDraggedFrames();
        status_->ShowFrame();
        return;
    }
    if (c.what & DesignChange::kLines)
        cmdlist_->Rebuild();
    else if (c.what & DesignChange::kText)
        cmdlist_->UpdateLine(c.line);
    if (c.what & DesignChange::kCurrent) {
        grid_->SetMode(GridPanel::EditMode::None);
        cmdlist_->MarkCurrent();
        const int current = doc_.Current();
        if (current >= 0) {
            line_panel_->ShowLine(current);
            grid_->Fill(current);
            canvas_->Redraw();
        } else {
            line_panel_->Clear();
            grid_->Fill(-1);
            canvas_->RunCommand();
        }
    } else if (c.what & (DesignChange::kLines | DesignChange::kText)) {
        canvas_->RunCommand();
        if (c.what & DesignChange::kText) {
            line_panel_->LineChanged(c.line);
            grid_->LineChanged(c.line);
        }
    }
    arrange_->SelectionChanged();
    status_->ShowFrame();
    if (c.what & (DesignChange::kLines | DesignChange::kText | DesignChange::kGroup)) emit designChanged();
}

void Teditcmdform::Push(QUndoCommand* step) {
    if (step->isObsolete())
        delete step;
    else
        undo_->push(step);
}

// ---- several frames


// The grid is the project's: its size goes to the settings store (written with the project).
void Teditcmdform::GridChosen(int size) {
    if (SetGridSize(host_.Context().Settings(), size)) {
        tool_->SetGrid(size);
        canvas_->Screen()->SetGrid(size);
    }
}

// ---- the clipboard

void Teditcmdform::CopyLines() {
    const std::string text = doc_.CopySelected();
    if (!text.empty()) QGuiApplication::clipboard()->setText(FromGbk(text));
}

void Teditcmdform::CutLines() {
    tool_->Cancel();
    CopyLines();
    Push(new CutLinesCommand(doc_, tr("cut")));
}

void Teditcmdform::PasteLines() {
    tool_->Cancel();
    Push(new PasteLinesCommand(doc_, ToGbk(QGuiApplication::clipboard()->text()), tr("paste")));
}

// ---- problems

std::vector<check::Problem> Teditcmdform::Problems(const check::Facts& facts) const {
    return check::CheckDesign(facts, -1, doc_.State());
}

void Teditcmdform::GoToLine(int line) {
    if (!doc_.Has(line - 1)) return;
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
    tool_->Cancel();
    doc_.Load(gbk);
    undo_->clear();
}

bool Teditcmdform::LoadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    LoadText(Utf8ToGbk(file.readAll().toStdString()));
    return true;
}

void Teditcmdform::ImportCommand() {
    tool_->Cancel();
    doc_.Import(host_.State().Edit().Text());
    undo_->clear();
}

void Teditcmdform::EndDesign() {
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
    if (statement.empty()) return;
    undo_->push(new PaletteInsertCommand(doc_, caption, tr("add %1").arg(FromGbk(statement))));
}

// ---- the screen

void Teditcmdform::RunCommand() { canvas_->RunCommand(); }
void Teditcmdform::SimulateDisplay() { canvas_->SimulateDisplay(); }
void Teditcmdform::Redraw() { canvas_->Redraw(); }

void Teditcmdform::Activate() {
    // The project's grid, which another project may have set differently.
    const int grid = GridSize(host_.Context().Settings());
    arrange_->ShowGrid(grid);
    tool_->SetGrid(grid);
    canvas_->Screen()->SetGrid(grid);
    const DeviceInfo& device = host_.Context().Rom().Device();
    if (device.ScreenWidth == 0) return;
    tool_->Cancel();
    canvas_->SetScreenSize(device.ScreenWidth, device.ScreenHeight);
    // The design is drawn again, so that coming back to the window shows it.
    if (doc_.Count() > 0) RunCommand();
}

// "switch screen": the module's width and height swapped for the whole program.
void Teditcmdform::SwitchScreen() {
    DeviceInfo& device = host_.Context().Rom().Device();
    hpsp_->setText(QString::fromUtf8(quelmo::SwitchScreen(device.ScreenWidth, device.ScreenHeight)));
    host_.State().Refresh();
    Activate();
    RunCommand();
}

void Teditcmdform::SetZoom(int zoom) {
    canvas_->SetZoom(zoom);
    if (zoom_->currentIndex() != canvas_->Zoom() - 1) zoom_->setCurrentIndex(canvas_->Zoom() - 1);
}

void Teditcmdform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Activate();
}

void Teditcmdform::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

}  // namespace quelmo::ui
