#include "editors/ui/pjm_form.h"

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

// The fixed-command buttons: caption, hint and the text they send.
struct Fixed {
    const char* name;
    const char* text;
    const char* hint;
    const char* command;  // empty: built when pressed
};
constexpr Fixed kFixed[] = {
    {"SpeedButton2", "CLS", "clear screen", "CLS(0);"},
    {"SpeedButton3", "BL", "max. brightness", "SEBL(100);"},
    {"SpeedButton4", "TP", "calibrate touch screen", ""},
    {"SpeedButton5", "draw", "touch screen drawing test", "CLS(0);DS12(0,0,'请使用触摸笔在屏幕上绘图',2);TPOW(1);TPN(2);"},
    {"SpeedButton6", "INF", "display current touch screen info", "CLS(0);SNF(0,0);INF;"},
    {"SpeedButton7", "SD", "display first image in SD card", "PIC(0,0,1024);"},
    {"SpeedButton8", "TERM", "enter into terminal mode", "TERM;"},
};

}  // namespace

Tpjmform::Tpjmform(ShellHost& host, QWidget* parent) : QWidget(parent), host_(host), undo_(new QUndoStack(this)) {
    setObjectName("Tpjmform");
    setWindowTitle("bath interface edit /command ");

    auto* list_box = new QGroupBox("batch interface list", this);
    plist_ = new QListWidget(list_box);
    Name(plist_, "plist", "batch interface list");
    plist_->setUniformItemSizes(true);
    auto* list_layout = new QVBoxLayout(list_box);
    list_layout->addWidget(plist_);
    list_box->setMinimumWidth(170);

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
    rxmemo_->setPlainText("rxmemo");

    QPushButton* button1 = Button(this, "Button1", "port send");
    QPushButton* button2 = Button(this, "Button2", "save to batch interface");
    QPushButton* button3 = Button(this, "Button3", "import code to assist design for further design");

    auto* tools = new QHBoxLayout;
    auto tool = [this, tools](const char* name, const char* text, const char* hint) {
        QToolButton* b = ToolButton(this, name, text, hint);
        tools->addWidget(b);
        return b;
    };
    connect(tool("SpeedButton1", "old", "import old verion batch interface data"), &QToolButton::clicked, this,
            &Tpjmform::ImportOldPages);
    for (const Fixed& f : kFixed) {
        const std::string command = f.command;
        connect(tool(f.name, f.text, f.hint), &QToolButton::clicked, this, [this, command] {
            if (!command.empty()) return SendFixed(command);
            const DeviceInfo& device = host_.Context().Rom().Device();
            SendFixed("TPST(" + std::to_string(device.ScreenWidth) + "," + std::to_string(device.ScreenHeight) + ");");
        });
    }
    connect(tool("SpeedButton9", "C", "create c code from current command"), &QToolButton::clicked, this,
            [this] { host_.ShowCCode(host_.State().Edit().Text()); });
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
    send_row->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(tools);
    right->addLayout(name_row);
    right->addWidget(txmemo_, 3);
    right->addLayout(send_row);
    // A replace is one step of the page table; each step tells the state the pages changed.
    auto* search = new PageSearchPanel(host_.Context().Settings(), *undo_, [this] {
        replacing_ = true;
        host_.State().PagesReplaced();
        replacing_ = false;
        // Saving an edit area left as it was would put the old text back over the replace.
        const int page = host_.State().Pages().CurrentPage() - 1;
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

    for (int n = 0; n < pages::kPageCount; ++n) plist_->addItem(new QListWidgetItem);
    ShowItems();
    ShowEditArea();

    connect(plist_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ChoosePage(plist_->row(item)); });
    connect(button2, &QPushButton::clicked, this, &Tpjmform::SavePage);
    connect(button1, &QPushButton::clicked, this, &Tpjmform::SendEditArea);
    connect(button3, &QPushButton::clicked, this, [this] {
        host_.Navigate("editcmd");
        host_.RunAction("editcmd.import");
    });

    // The edit area is the model's: typing goes there, and what others put there shows here.
    connect(txmemo_, &QPlainTextEdit::textChanged, this, &Tpjmform::TakeEditArea);
    area_changed_ = host_.State().Edit().Changed.Subscribe([this] {
        ShowEditArea();
        emit problemsMayChange();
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

void Tpjmform::ShowItems() {
    const PageEditor& pages = host_.State().Pages();
    plist_->setUpdatesEnabled(false);
    for (int n = 0; n < pages::kPageCount; ++n) {
        const PageItem& page = pages.Item(n);
        QListWidgetItem* item = plist_->item(n);
        item->setText(FromGbk(page.caption));
        item->setToolTip(FromGbk(page.text));
    }
    plist_->setUpdatesEnabled(true);
}

void Tpjmform::ShowEditArea() {
    const EditArea& area = host_.State().Edit();
    // Text typed here is taken as typed; only another's text replaces it.
    bool exact = true;
    if (ToGbkLines(txmemo_->toPlainText(), &exact) == area.Text() && exact == area.Exact()) return;
    showing_area_ = true;
    txmemo_->setPlainText(FromGbkLines(area.Text()));
    showing_area_ = false;
}

void Tpjmform::TakeEditArea() {
    if (showing_area_) return;
    bool exact = true;
    std::string text = ToGbkLines(txmemo_->toPlainText(), &exact);
    host_.State().Edit().SetText(std::move(text), exact);
}

void Tpjmform::Reload() {
    host_.State().Pages().Rebuild();
    ShowItems();
}

void Tpjmform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Reload();
}

void Tpjmform::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Every window of the frame hears the frame's activation: only the one in front reloads.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Reload();
}

void Tpjmform::ChoosePage(int n) {
    if (n < 0 || n >= pages::kPageCount) return;
    const ChosenPage chosen = host_.State().Pages().Choose(n);
    pjmbh_->setText(QString::number(n + 1));
    host_.State().Edit().SetText(chosen.text);
    chosen_text_ = chosen.text;
    pjmname_->setText(FromGbk(chosen.name));
    emit problemsMayChange();
}

std::vector<check::Problem> Tpjmform::Problems(const check::Facts& facts) const {
    return check::CheckEditArea(facts, host_.State().Pages().CurrentPage() - 1, txmemo_->toPlainText().toStdString());
}

void Tpjmform::GoTo(int page, int line) {
    if (page >= 0 && page != host_.State().Pages().CurrentPage() - 1) ChoosePage(page);
    const QTextBlock block = txmemo_->document()->findBlockByNumber(line - 1);
    if (line < 1 || !block.isValid()) return;
    QTextCursor at(block);
    at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    txmemo_->setTextCursor(at);
    txmemo_->setFocus(Qt::OtherFocusReason);
}

void Tpjmform::SavePage() {
    AppState& state = host_.State();
    bool name_ok = true;
    const std::string name = ToGbk(pjmname_->text(), &name_ok);
    if (state.Pages().CurrentPage() != 0 && (!state.Edit().Exact() || !name_ok)) {
        // Storing would turn those characters into '?' for good.
        Inform(this, tr("The page holds characters the module's character set (GBK) cannot show; it was not saved."),
               QMessageBox::Warning);
        return;
    }
    if (Status s = state.SavePage(state.Edit().Text(), name); !s)
        Inform(this, FromUtf8(s.error().message));
    else
        chosen_text_ = state.Edit().Text();
}

void Tpjmform::ImportOldPages() {
    if (!Ask(this, FromUtf8(pages::kImportQuestion))) return;
    const QString file = ChooseOpenFile(this, "choose old GPU folder/scr/page1.str data file",
                                        QString::fromUtf8("老格式数据 (page1.str Page1.str PAGE1.STR)"),
                                        QString::fromStdString(host_.Context().Workdir().string()));
    if (file.isEmpty()) return;
    auto report = host_.State().ImportOldPages(file.toStdString());
    if (!report) return Inform(this, FromUtf8(report.error().message), QMessageBox::Warning);
    if (!report->too_long.empty()) {
        QStringList numbers;
        for (int m : report->too_long) numbers << QString::number(m);
        Inform(this, tr("Not imported, the text is %1 bytes or longer: page %2").arg(pages::kTextLimit).arg(numbers.join(", ")),
               QMessageBox::Warning);
    }
}

void Tpjmform::SendFixed(const std::string& utf8) { host_.State().Link().SendFixed(Utf8ToGbk(utf8)); }

void Tpjmform::SendEditArea() { host_.State().Link().SendEditArea(host_.State().Edit().Text()); }

void Tpjmform::ShowReceived() {
    const ReceiveLog& log = host_.State().Link().RxLog();
    if (log.Generation() != rx_generation_) {
        rx_generation_ = log.Generation();
        rx_shown_ = log.ShowableEnd(0);
        rxmemo_->setPlainText(FromGbkLines(std::string_view(log.Text()).substr(0, rx_shown_)));
    } else {
        const size_t end = log.ShowableEnd(rx_shown_);
        if (end == rx_shown_) return;
        QTextCursor at_end(rxmemo_->document());
        at_end.movePosition(QTextCursor::End);
        at_end.insertText(FromGbkLines(std::string_view(log.Text()).substr(rx_shown_, end - rx_shown_)));
        rx_shown_ = end;
    }
    rxmemo_->verticalScrollBar()->setValue(rxmemo_->verticalScrollBar()->maximum());
}

}  // namespace quelmo::ui
