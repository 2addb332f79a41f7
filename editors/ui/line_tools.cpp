/*
 * Builds the assist design editor's window-wide actions and its line tools. Undo and redo come
 * from the shared QUndoStack, copy, cut and paste of lines are new actions, and all five are
 * attached to the editor widget and reach the whole window. The tool buttons and the CodeList sit
 * below them. Each change to the lines is pushed to the undo stack as a command, and Push drops
 * commands that marked themselves obsolete. Cut and paste emit aboutToEdit before their command is
 * built. The clipboard carries the lines as text, converted between GBK and QString.
 */
#include "editors/ui/line_tools.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QUndoStack>
#include <QVBoxLayout>

#include "editors/ui/clipboard_commands.h"
#include "editors/ui/code_list.h"
#include "editors/ui/design_commands.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"

namespace quelmo::ui {
namespace {

// A tool button that runs an action and is enabled with it, keeping its own caption (its hint too).
QToolButton* ActionButton(QWidget* parent, const char* name, const QString& text, QAction* action) {
    // The button follows the action's enabled state and triggers it when clicked, so the undo
    // button greys out when nothing can be undone. It keeps a fixed caption instead of the
    // action's changing text.
    auto* b = ToolButton(parent, name, text, text);
    b->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::enabledChanged, b, &QWidget::setEnabled);
    QObject::connect(b, &QToolButton::clicked, action, &QAction::trigger);
    return b;
}

}  // namespace

LineTools::LineTools(DesignDocument& doc, QUndoStack& undo, QWidget& editor, QWidget& screen)
    : QWidget(&editor), doc_(doc), undo_(undo) {
    // Undo and redo anywhere in the window, the code line box included; each key is bound once.
    QAction* undo_action = undo_.createUndoAction(&editor, tr("Undo"));
    undo_action->setShortcuts(QKeySequence::Undo);
    QAction* redo_action = undo_.createRedoAction(&editor, tr("Redo"));
    // The platform's Redo keys plus Ctrl+Y and Ctrl+Shift+Z, each added only when missing. For
    // example, where Redo already holds Ctrl+Shift+Z, only Ctrl+Y is appended.
    QList<QKeySequence> redo_keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redo_keys.contains(keys)) redo_keys << keys;
    redo_action->setShortcuts(redo_keys);
    // The clipboard's keys take code lines where no text box has the focus (a text box keeps
    // its own copy and paste); the screen and the line list offer them on their context menus.
    auto* copy = new QAction(tr("Copy lines"), &editor);
    copy->setObjectName("copylines");
    copy->setShortcuts(QKeySequence::Copy);
    auto* cut = new QAction(tr("Cut lines"), &editor);
    cut->setObjectName("cutlines");
    cut->setShortcuts(QKeySequence::Cut);
    auto* paste = new QAction(tr("Paste lines"), &editor);
    paste->setObjectName("pastelines");
    paste->setShortcuts(QKeySequence::Paste);
    connect(copy, &QAction::triggered, this, &LineTools::CopyLines);
    connect(cut, &QAction::triggered, this, &LineTools::CutLines);
    connect(paste, &QAction::triggered, this, &LineTools::PasteLines);
    for (QAction* a : {undo_action, redo_action, copy, cut, paste}) {
        // WidgetWithChildrenShortcut makes the keys work while the focus is anywhere inside the
        // editor, and only there.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        editor.addAction(a);
    }

    auto* sb1 = ToolButton(this, "SpeedButton1", tr("clear"), tr("all clear"));
    auto* sb2 = ToolButton(this, "SpeedButton2", tr("delete"), tr("delete current line"));
    auto* sb3 = ToolButton(this, "SpeedButton3", tr("copy"), tr("copy current line"));
    auto* sb4 = ToolButton(this, "SpeedButton4", tr("C"), tr("convert to C code"));
    auto* tools = new QHBoxLayout;
    for (QToolButton* b : {sb1, sb2, sb3, sb4, ActionButton(this, "undo", tr("undo"), undo_action),
                           ActionButton(this, "redo", tr("redo"), redo_action)})
        tools->addWidget(b);
    tools->addStretch(1);
    cmdlist_ = new CodeList(doc_, this);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdlist_, &screen}) {
        // ActionsContextMenu builds the right-click menu from these same action objects, so the
        // menu and the keys run the same slots.
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        w->addActions({copy, cut, paste});
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(cmdlist_, 1);

    connect(sb1, &QToolButton::clicked, this, [this] {
        // Clearing everything asks for confirmation first, then is one undoable step.
        if (Ask(this, tr("是否要全部删除当前语句?"))) undo_.push(new ClearLinesCommand(doc_, tr("all clear")));
    });
    // Delete and copy work on the current line, when there is one.
    connect(sb2, &QToolButton::clicked, this, [this] {
        if (doc_.Has(doc_.Current())) undo_.push(new DeleteLineCommand(doc_, doc_.Current(), tr("delete line")));
    });
    connect(sb3, &QToolButton::clicked, this, [this] {
        if (doc_.Has(doc_.Current())) undo_.push(new CopyLineCommand(doc_, doc_.Current(), tr("copy line")));
    });
    connect(sb4, &QToolButton::clicked, this, &LineTools::convertToC);
}

// A command that marks itself obsolete in its constructor has nothing to change. It is deleted
// without running redo and never enters the history. Push owns the command either way.
void LineTools::Push(QUndoCommand* step) {
    if (step->isObsolete())
        delete step;
    else
        undo_.push(step);
}

void LineTools::CopyLines() {
    const std::string text = doc_.CopySelected();
    // An empty selection leaves the clipboard's current content untouched.
    if (!text.empty()) QGuiApplication::clipboard()->setText(FromGbk(text));
}

// The lines reach the clipboard before the cut command removes them from the document.
void LineTools::CutLines() {
    emit aboutToEdit();
    CopyLines();
    Push(new CutLinesCommand(doc_, tr("cut")));
}

void LineTools::PasteLines() {
    emit aboutToEdit();
    // The clipboard text is converted to GBK, and the paste command reads it from that.
    Push(new PasteLinesCommand(doc_, ToGbk(QGuiApplication::clipboard()->text()), tr("paste")));
}

}  // namespace quelmo::ui
