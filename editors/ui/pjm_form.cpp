/*
 * Builds the batch page window and keeps it in step with the application state: the list and
 * thumbnail overview of the stored pages, the chosen page's number and name, the shared edit area,
 * the tool row of fixed commands, the received-bytes log and the find-and-replace panel. Choosing
 * a page puts its text into the shared edit area, which the text box mirrors in both directions,
 * guarded by showing_area_; saving stores the area's text back under the name. Replaces go on a
 * local undo stack that is cleared whenever the page table changes by other means, with replacing_
 * marking the changes the replace itself causes. Received bytes are appended in pieces by tracking
 * how much of the log is already shown.
 */
#include "editors/ui/pjm_form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include "check/design_check.h"
#include "core/gbk.h"
#include "editors/edit_area.h"
#include "editors/pages.h"
#include "editors/ui/page_flow_view.h"
#include "editors/ui/page_overview.h"
#include "flash/trom.h"
#include "editors/ui/page_search_panel.h"
#include "link/device_link.h"
#include "shell/app_state.h"
#include "shell/context.h"
#include "ui/app_signals.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

// The fixed-command buttons: caption, hint (window texts) and the text they send (the module's).
struct Fixed {
    // The object name given to the tool button.
    const char* name;
    const char* text;
    const char* hint;
    const char* command;  // empty: built when pressed
};
// The TP entry has an empty command; its text is built from the module's screen size when the
// button is pressed.
constexpr Fixed kFixed[] = {
    {"SpeedButton2", QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "CLS"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "clear screen"), "CLS(0);"},
    {"SpeedButton3", QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "BL"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "max. brightness"), "SEBL(100);"},
    {"SpeedButton4", QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "TP"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "calibrate touch screen"), ""},
    {"SpeedButton5", QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "draw"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "touch screen drawing test"), "CLS(0);DS12(0,0,'请使用触摸笔在屏幕上绘图',2);TPOW(1);TPN(2);"},
    {"SpeedButton6", QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "INF"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "display current touch screen info"), "CLS(0);SNF(0,0);INF;"},
    {"SpeedButton7", QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "SD"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "display first image in SD card"), "PIC(0,0,1024);"},
    {"SpeedButton8", QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "TERM"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "enter into terminal mode"), "TERM;"},
};

// The page store's messages and its question, in the window's language; the store's texts are
// the source texts, and the compiler keeps the two the same.
constexpr const char* kNoPageChosen = QT_TRANSLATE_NOOP(
    "quelmo::ui::Tpjmform", "您没有预先点击批界面序号按钮,已确定修改的批界面编号,当前语句属于临时使用,无法存储!");
constexpr const char* kTooLong = QT_TRANSLATE_NOOP("quelmo::ui::Tpjmform", "保存失败!语句超过1024字节,请减少!");
constexpr const char* kImportQuestion = QT_TRANSLATE_NOOP(
    "quelmo::ui::Tpjmform", "导入老版本批界面数据将清除现在正在设计的所有批界面数据,请确定是否继续导入老版本数据!");
static_assert(std::string_view(kNoPageChosen) == pages::kMsgNoPageChosen);
static_assert(std::string_view(kTooLong) == pages::kMsgTooLong);
static_assert(std::string_view(kImportQuestion) == pages::kImportQuestion);

// A message of the page store in the window's language, where a translation knows it.
QString Translated(const std::string& utf8) {
    // The UTF-8 message itself is the lookup key, under the same context as the texts marked
    // above; with no translation Qt returns the message unchanged.
    return QCoreApplication::translate("quelmo::ui::Tpjmform", utf8.c_str());
}

}  // namespace

// The undo stack is a child of the form, so it lives exactly as long as the window.
Tpjmform::Tpjmform(ShellHost& host, QWidget* parent) : QWidget(parent), host_(host), undo_(new QUndoStack(this)) {
    setObjectName("Tpjmform");
    setWindowTitle(tr("bath interface edit /command "));

    auto* list_box = new QGroupBox(tr("batch interface list"), this);
    plist_ = new QListWidget(list_box);
    Name(plist_, "plist", tr("batch interface list"));
    plist_->setUniformItemSizes(true);
    // The same pages as thumbnails, at the user's choice.
    auto* overview = new PageOverview(host_, list_box);
    // The overview starts hidden and the plain list shown, matching the unchecked overview button.
    overview->hide();
    QPushButton* show_overview = Button(list_box, "overview", tr("overview"));
    show_overview->setCheckable(true);
    auto* list_layout = new QVBoxLayout(list_box);
    list_layout->addWidget(show_overview);
    list_layout->addWidget(plist_);
    list_layout->addWidget(overview);
    // The list and the overview swap, so only one of them is ever visible.
    connect(show_overview, &QPushButton::toggled, this, [this, overview](bool on) {
        plist_->setVisible(!on);
        overview->setVisible(on);
    });
    // A single click in the overview chooses a page just as a click in the list does.
    connect(overview, &PageOverview::pageClicked, this, &Tpjmform::ChoosePage);
    // A page opened from the overview or the page flow: chosen, then taken into the assist editor.
    auto open_page = [this](int n) {
        // ChoosePage puts the page's text into the shared edit area before the assist editor's
        // import action runs.
        ChoosePage(n);
        host_.Navigate("editcmd");
        host_.RunAction("editcmd.import");
    };
    connect(overview, &PageOverview::pageOpened, this, open_page);
    list_box->setMinimumWidth(170);

    // "---" stands for no page chosen; the projectChanged handler sets it back.
    pjmbh_ = new QLabel("---", this);
    pjmbh_->setObjectName("pjmbh");
    pjmbh_->setMinimumWidth(36);
    pjmname_ = new QLineEdit(this);
    Name(pjmname_, "pjmname", "pjmname");
    txmemo_ = new QPlainTextEdit(this);
    Name(txmemo_, "txmemo", "txmemo");
    txmemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rxmemo_ = new QPlainTextEdit(this);
    Name(rxmemo_, "rxmemo", "rxmemo");
    rxmemo_->setReadOnly(true);
    rxmemo_->setPlainText(tr("rxmemo"));

    QPushButton* button1 = Button(this, "Button1", tr("port send"));
    QPushButton* button2 = Button(this, "Button2", tr("save to batch interface"));
    QPushButton* button3 = Button(this, "Button3", tr("import code to assist design for further design"));
    QPushButton* preview = Button(this, "previewpage", tr("preview page"));

    auto* tools = new QHBoxLayout;
    auto tool = [this, tools](const char* name, const char* text, const char* hint) {
        // tr translates under this class's context, the same one the kFixed texts are marked with,
        // so both those texts and the QT_TR_NOOP texts below find their translations.
        QToolButton* b = ToolButton(this, name, tr(text), tr(hint));
        tools->addWidget(b);
        return b;
    };
    connect(tool("SpeedButton1", QT_TR_NOOP("old"), QT_TR_NOOP("import old verion batch interface data")), &QToolButton::clicked, this,
            &Tpjmform::ImportOldPages);
    for (const Fixed& f : kFixed) {
        // The command is copied into a std::string, so the lambda keeps its own copy after the
        // loop.
        const std::string command = f.command;
        connect(tool(f.name, f.text, f.hint), &QToolButton::clicked, this, [this, command] {
            // A fixed command is sent as written; the empty one becomes "TPST(width,height);",
            // e.g. a 800×480 screen gives "TPST(800,480);".
            if (!command.empty()) return SendFixed(command);
            const DeviceInfo& device = host_.Context().Rom().Device();
            SendFixed("TPST(" + std::to_string(device.ScreenWidth) + "," + std::to_string(device.ScreenHeight) + ");");
        });
    }
    connect(tool("SpeedButton9", QT_TR_NOOP("C"), QT_TR_NOOP("create c code from current command")), &QToolButton::clicked, this,
            [this] { host_.ShowCCode(host_.State().Edit().Text()); });
    // The flow window is made once with the form as parent; each click only shows and raises it.
    auto* flow = new PageFlowWindow(host_, this);
    connect(tool("pageflow", QT_TR_NOOP("page flow"), QT_TR_NOOP("show which page leads to which")), &QToolButton::clicked, flow, [flow] {
        flow->show();
        flow->raise();
    });
    // open_page takes a 0-based page, so the view's page is reduced by one.
    connect(flow->View(), &PageFlowView::pageClicked, this, [open_page](int page) { open_page(page - 1); });
    tools->addStretch(1);

    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(tr("page"), this));
    name_row->addWidget(pjmbh_);
    name_row->addWidget(new QLabel(tr("name"), this));
    name_row->addWidget(pjmname_, 1);
    name_row->addWidget(button2);
    auto* send_row = new QHBoxLayout;
    send_row->addWidget(button1);
    send_row->addWidget(button3);
    send_row->addWidget(preview);
    send_row->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(tools);
    right->addLayout(name_row);
    right->addWidget(txmemo_, 3);
    right->addLayout(send_row);
    // A replace is one step of the page table; each step tells the state the pages changed.
    auto* search = new PageSearchPanel(host_.Context().Settings(), *undo_, [this] {
        // replacing_ is set around PagesReplaced so that the pageTableChanged handler, should it
        // run meanwhile, keeps the undo stack this replace just joined.
        replacing_ = true;
        host_.State().PagesReplaced();
        replacing_ = false;
        // Saving an edit area left as it was would put the old text back over the replace.
        const int page = host_.State().Pages().CurrentPage() - 1;
        // The area is reloaded only while it still holds the text last chosen or saved; text the
        // user has typed since is left alone.
        if (page >= 0 && host_.State().Edit().Text() == chosen_text_) {
            chosen_text_ = host_.State().Pages().Choose(page).text;
            host_.State().Edit().SetText(chosen_text_);
        }
    }, this);
    connect(search, &PageSearchPanel::matchActivated, this, &Tpjmform::GoTo);
    auto* bottom_row = new QHBoxLayout;
    bottom_row->addWidget(rxmemo_, 1);
    bottom_row->addWidget(search, 1);
    right->addLayout(bottom_row, 2);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_box);
    layout->addLayout(right, 1);

    // One empty item per page, in page order; ShowItems fills them in.
    for (int n = 0; n < pages::kPageCount; ++n) plist_->addItem(new QListWidgetItem);
    ShowItems();
    ShowEditArea();

    // Items were added in page order, so an item's row is its page index.
    connect(plist_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ChoosePage(plist_->row(item)); });
    connect(button2, &QPushButton::clicked, this, &Tpjmform::SavePage);
    connect(button1, &QPushButton::clicked, this, &Tpjmform::SendEditArea);
    connect(button3, &QPushButton::clicked, this, [this] {
        host_.Navigate("editcmd");
        host_.RunAction("editcmd.import");
    });
    // The stored page chosen in the list, tried as the module's touch panel in the assist editor.
    connect(preview, &QPushButton::clicked, this, [this] {
        // With no page chosen there is nothing stored to preview.
        if (host_.State().Pages().CurrentPage() == 0) return;
        host_.Navigate("editcmd");
        host_.RunAction("editcmd.preview");
    });

    // The edit area is the model's: typing goes there, and what others put there shows here.
    connect(txmemo_, &QPlainTextEdit::textChanged, this, &Tpjmform::TakeEditArea);
    // Every change to the edit area, from this window or another, refreshes the box and asks for
    // the problem list to be checked again.
    area_changed_ = host_.State().Edit().Changed.Subscribe([this] {
        ShowEditArea();
        emit problemsMayChange();
    });
    // Another project: no page is chosen, so none is marked, numbered or named.
    connect(&host_.Signals(), &AppSignals::projectChanged, this, [this] {
        plist_->clearSelection();
        plist_->setCurrentItem(nullptr);
        pjmbh_->setText("---");
        pjmname_->clear();
    });
    connect(&host_.Signals(), &AppSignals::pageTableChanged, this, [this] {
        ShowItems();
        // A page stored or imported since, or another project: undoing a replace would put back
        // texts over them.
        if (!replacing_) undo_->clear();
        emit problemsMayChange();
    });
    connect(&host_.Signals(), &AppSignals::bytesReceived, this, &Tpjmform::ShowReceived);
}

// Updates are off while all kPageCount items change, so the list repaints once at the end.
void Tpjmform::ShowItems() {
    const PageEditor& pages = host_.State().Pages();
    plist_->setUpdatesEnabled(false);
    for (int n = 0; n < pages::kPageCount; ++n) {
        const PageItem& page = pages.Item(n);
        QListWidgetItem* item = plist_->item(n);
        // The caption is the list text and the full page text the tooltip.
        item->setText(FromGbk(page.caption));
        item->setToolTip(FromGbk(page.text));
    }
    plist_->setUpdatesEnabled(true);
}

void Tpjmform::ShowEditArea() {
    const EditArea& area = host_.State().Edit();
    // Text typed here is taken as typed; only another's text replaces it.
    bool exact = true;
    // When the box's text converted to GBK and its exactness already match the area, the box is
    // left as it is, keeping its cursor and its own undo history.
    if (ToGbkLines(txmemo_->toPlainText(), &exact) == area.Text() && exact == area.Exact()) return;
    // showing_area_ is set around setPlainText so the textChanged it raises is not written back
    // into the area.
    showing_area_ = true;
    txmemo_->setPlainText(FromGbkLines(area.Text()));
    showing_area_ = false;
}

void Tpjmform::TakeEditArea() {
    if (showing_area_) return;
    bool exact = true;
    // exact turns false when the box holds characters GBK cannot hold; the area keeps the flag,
    // and SavePage refuses such text.
    std::string text = ToGbkLines(txmemo_->toPlainText(), &exact);
    host_.State().Edit().SetText(std::move(text), exact);
}

void Tpjmform::Reload() {
    // The page editor is rebuilt from the store before the list is redrawn, so changes made
    // elsewhere show up.
    host_.State().Pages().Rebuild();
    ShowItems();
}

void Tpjmform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The pages are reloaded each time the window is shown.
    Reload();
}

void Tpjmform::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Every window of the frame hears the frame's activation: only the one in front reloads.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Reload();
}

void Tpjmform::ChoosePage(int n) {
    // An index outside 0..kPageCount-1 is ignored, so nothing is chosen or loaded.
    if (n < 0 || n >= pages::kPageCount) return;
    const ChosenPage chosen = host_.State().Pages().Choose(n);
    // The number is shown from 1.
    pjmbh_->setText(QString::number(n + 1));
    host_.State().Edit().SetText(chosen.text);
    // The chosen text is remembered for the replace callback's check of whether the area was
    // edited since.
    chosen_text_ = chosen.text;
    pjmname_->setText(FromGbk(chosen.name));
    emit problemsMayChange();
}

std::vector<check::Problem> Tpjmform::Problems(const check::Facts& facts) const {
    // The page is passed from 0, -1 when none is chosen; the box's text is passed as UTF-8, not
    // the area's GBK.
    return check::CheckEditArea(facts, host_.State().Pages().CurrentPage() - 1, txmemo_->toPlainText().toStdString());
}

void Tpjmform::GoTo(int page, int line) {
    // The page is chosen only when it differs from the current one; choosing it again would reload
    // the edit area and drop any typing.
    if (page >= 0 && page != host_.State().Pages().CurrentPage() - 1) ChoosePage(page);
    const QTextBlock block = txmemo_->document()->findBlockByNumber(line - 1);
    if (line < 1 || !block.isValid()) return;
    QTextCursor at(block);
    // The cursor's anchor stays at the line's start while it moves to the end, selecting the whole
    // line.
    at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    txmemo_->setTextCursor(at);
    txmemo_->setFocus(Qt::OtherFocusReason);
}

void Tpjmform::SavePage() {
    AppState& state = host_.State();
    bool name_ok = true;
    const std::string name = ToGbk(pjmname_->text(), &name_ok);
    // The check applies only when a page is chosen; with none chosen, state.SavePage gives its own
    // answer.
    if (state.Pages().CurrentPage() != 0 && (!state.Edit().Exact() || !name_ok)) {
        // Storing would turn those characters into '?' for good.
        Inform(this, tr("The page holds characters the module's character set (GBK) cannot show; it was not saved."),
               QMessageBox::Warning);
        return;
    }
    // A failure shows the store's message, translated when known; a success records the saved
    // text, so a later replace sees the area as unchanged.
    if (Status s = state.SavePage(state.Edit().Text(), name); !s)
        Inform(this, Translated(s.error().message));
    else
        chosen_text_ = state.Edit().Text();
}

void Tpjmform::ImportOldPages() {
    // The question comes before the file dialog, so declining changes nothing.
    if (!Ask(this, tr(kImportQuestion))) return;
    const QString file = ChooseOpenFile(this, tr("choose old GPU folder/scr/page1.str data file"),
                                        tr("老格式数据 (page1.str Page1.str PAGE1.STR)"),
                                        QString::fromStdString(host_.Context().Workdir().string()));
    if (file.isEmpty()) return;
    auto report = host_.State().ImportOldPages(file.toStdString());
    // The import's error message is UTF-8 and shown untranslated.
    if (!report) return Inform(this, FromUtf8(report.error().message), QMessageBox::Warning);
    if (!report->too_long.empty()) {
        QStringList numbers;
        // The page numbers are listed as the report gives them.
        for (int m : report->too_long) numbers << QString::number(m);
        Inform(this, tr("Not imported, the text is %1 bytes or longer: page %2").arg(pages::kTextLimit).arg(numbers.join(", ")),
               QMessageBox::Warning);
    }
    if (!report->unreadable.empty()) {
        QStringList pages;
        for (const auto& [m, why] : report->unreadable) pages << tr("page %1 (%2)").arg(m).arg(QString::fromStdString(why));
        Inform(this, tr("Not imported, the file could not be read: %1").arg(pages.join(", ")), QMessageBox::Warning);
    }
}

// The fixed texts are UTF-8 and converted to GBK before they are sent.
void Tpjmform::SendFixed(const std::string& utf8) { host_.State().Link().SendFixed(Utf8ToGbk(utf8)); }

// The edit area's text is already GBK and goes to the link unconverted.
void Tpjmform::SendEditArea() { host_.State().Link().SendEditArea(host_.State().Edit().Text()); }

void Tpjmform::ShowReceived() {
    const ReceiveLog& log = host_.State().Link().RxLog();
    // A new log generation means the shown text no longer matches the log, so it is rebuilt from
    // offset 0.
    if (log.Generation() != rx_generation_) {
        rx_generation_ = log.Generation();
        // Only the part up to ShowableEnd is shown; rx_shown_ records how far that reached.
        rx_shown_ = log.ShowableEnd(0);
        rxmemo_->setPlainText(FromGbkLines(std::string_view(log.Text()).substr(0, rx_shown_)));
    } else {
        // Otherwise only the bytes from rx_shown_ to the new showable end are appended; with
        // nothing new, it returns without scrolling.
        const size_t end = log.ShowableEnd(rx_shown_);
        if (end == rx_shown_) return;
        QTextCursor at_end(rxmemo_->document());
        at_end.movePosition(QTextCursor::End);
        at_end.insertText(FromGbkLines(std::string_view(log.Text()).substr(rx_shown_, end - rx_shown_)));
        rx_shown_ = end;
    }
    // Scrolled to the bottom, so the newest bytes are in view.
    rxmemo_->verticalScrollBar()->setValue(rxmemo_->verticalScrollBar()->maximum());
}

}  // namespace quelmo::ui
