/*
 * Shows the document's current line in one of two stacked pages. ShowLine picks the ym2 page when
 * the line is a group and the ym1 page for any other line, and remembers a single-statement line
 * in line_. Each edit goes through the shared undo stack as a command. Typing pushes
 * TypeLineCommand, and typing_ stops LineChanged from writing back into the box while that push
 * runs. The group page's buttons push EditLineCommand or OpenGroupCommand for the document's
 * current line. Text moves between the document's GBK bytes and QString through FromGbk and ToGbk.
 */
#include "editors/ui/line_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUndoStack>
#include <QVBoxLayout>

#include "editors/design_document.h"
#include "editors/ui/design_commands.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"

namespace quelmo::ui {
namespace {

// Why a group's direct edit was refused, as the design lines tell it, for the translations.
[[maybe_unused]] constexpr const char* kGroupRefusals[] = {
    QT_TRANSLATE_NOOP("quelmo::ui::LinePanel", "语句组必须以 SXY 等设置左上角坐标的语句开头"),
    QT_TRANSLATE_NOOP("quelmo::ui::LinePanel", "语句组必须以 SXY(0,0); 语句结尾"),
};


// The code line box leaves undo and redo to the window: typing is undone with every other edit.
class CodeLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // A line edit claims undo and redo keys for its own text history on ShortcutOverride. These
    // keys bypass QLineEdit's handling so the window's undo actions get them. Ctrl+Y and
    // Ctrl+Shift+Z are matched on their own because the platform's Undo and Redo bindings may not
    // include them.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo) ||
                k->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
                k->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z))
                return QWidget::event(e);  // not claimed: the window's shortcut takes it
        }
        return QLineEdit::event(e);
    }
};

}  // namespace

LinePanel::LinePanel(DesignDocument& doc, QUndoStack& undo, QWidget* parent)
    : QStackedWidget(parent), doc_(doc), undo_(undo) {
    ym1_ = new QGroupBox(tr("current code line"), this);
    ym1_->setObjectName("ym1");
    cmdedit_ = new CodeLineEdit(ym1_);
    Name(cmdedit_, "cmdedit", "cmdedit");
    cmdms_ = new QPlainTextEdit(ym1_);
    Name(cmdms_, "cmdms", "cmdms");
    cmdms_->setReadOnly(true);
    cmdms_->setPlainText(tr("语法描述："));
    auto* ym1_layout = new QVBoxLayout(ym1_);
    ym1_layout->addWidget(cmdedit_);
    ym1_layout->addWidget(cmdms_, 1);

    ym2_ = new QGroupBox(tr("control (code line group)"), this);
    ym2_->setObjectName("ym2");
    yjz_ = new QPlainTextEdit(ym2_);
    Name(yjz_, "yjz", "yjz");
    auto* button2 = Button(ym2_, "Button2", tr("direct edit"));
    auto* button3 = Button(ym2_, "Button3", tr("assist design"));
    auto* ym2_layout = new QVBoxLayout(ym2_);
    ym2_layout->addWidget(yjz_, 1);
    auto* ym2_buttons = new QHBoxLayout;
    ym2_buttons->addWidget(button2);
    ym2_buttons->addWidget(button3);
    ym2_buttons->addStretch(1);
    ym2_layout->addLayout(ym2_buttons);

    // ym1 is added first, so it is the page shown until ShowLine or Clear chooses.
    addWidget(ym1_);  // ym2 lies exactly over ym1
    addWidget(ym2_);

    // textEdited, unlike textChanged, fires only on user edits, so the setText calls in ShowLine,
    // LineChanged and Reflash never push a typing step.
    connect(cmdedit_, &QLineEdit::textEdited, this, &LinePanel::Typed);
    connect(button2, &QPushButton::clicked, this, &LinePanel::DirectEdit);
    connect(button3, &QPushButton::clicked, this, &LinePanel::AssistDesign);
}

// A line the document does not have empties the panel. A group shows its statements in yjz. Any
// other line goes into cmdedit and becomes line_.
void LinePanel::ShowLine(int line) {
    if (!doc_.Has(line)) return Clear();
    if (doc_.IsGroup(line)) {
        setCurrentWidget(ym2_);
        yjz_->setPlainText(FromGbk(GroupEditText(doc_.Line(line))));
        // A group is not tracked in line_, so LineChanged, which compares against line_, leaves
        // cmdedit alone while ym2 is shown.
        line_ = -1;
    } else {
        setCurrentWidget(ym1_);
        cmdedit_->setText(FromGbk(doc_.Line(line)));
        line_ = line;
    }
}

void LinePanel::Clear() {
    line_ = -1;
    cmdedit_->clear();
    cmdms_->clear();
    setCurrentWidget(ym1_);
}

// typing_ is true only while Typed pushes its command. If the push reports back here, the box
// keeps the user's text and cursor instead of being reset by setText.
void LinePanel::LineChanged(int line) {
    if (line == line_ && !typing_ && doc_.Has(line)) cmdedit_->setText(FromGbk(doc_.Line(line)));
}

void LinePanel::SetHelp(const QString& help) { cmdms_->setPlainText(help); }

void LinePanel::Reflash() {
    if (doc_.Has(line_)) cmdedit_->setText(FromGbk(doc_.Line(line_)));
}

QWidget* LinePanel::LineBox() const { return cmdedit_; }

// The focus check drops edits made while the box is not focused. typed() is emitted before the
// line check, so it fires even with no current line.
void LinePanel::Typed(const QString& text) {
    if (!cmdedit_->hasFocus()) return;
    emit typed();
    if (!doc_.Has(line_)) return;
    typing_ = true;
    undo_.push(new TypeLineCommand(doc_, line_, ToGbk(text), tr("type")));
    typing_ = false;
}

// Works on doc_.Current(), not line_, because line_ is -1 while a group is shown.
void LinePanel::DirectEdit() {
    const int current = doc_.Current();
    if (!doc_.Has(current)) return;
    QString text = yjz_->toPlainText();
    // QPlainTextEdit separates lines with "\n", and the group text is handed over with "\r\n". For
    // example, "A\nB" becomes "A\r\nB".
    text.replace("\n", "\r\n");
    auto group = DirectEditGroup(ToGbk(text));
    if (!group) {
        // tr looks the message up in the LinePanel context, where kGroupRefusals registers the
        // known refusals; any other message shows unchanged.
        Inform(this, tr(group.error().message.c_str()));
        return;
    }
    undo_.push(new EditLineCommand(doc_, current, *group, tr("direct edit")));
}

void LinePanel::AssistDesign() {
    const int current = doc_.Current();
    // Opening is refused while a group is already open, or when the current line is not a group.
    if (doc_.GroupOpen() || !doc_.IsGroup(current)) return;
    undo_.push(new OpenGroupCommand(doc_, current, tr("assist design")));
}

}  // namespace quelmo::ui
