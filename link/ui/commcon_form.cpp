/*
 * A Qt connection window over the shared DeviceLink, reached through ShellHost's AppState. Each
 * button runs its exchange to completion inside the click handler, which waits by pumping events.
 * Meanwhile busy_ and cancellable_ disable the other buttons and show Cancel; afterwards the log
 * is caught up and the buttons refreshed. The log view mirrors the link's connection log by the
 * index log_shown_, fed by the Logged subscription and by catch-ups at construction, on showing
 * and after each exchange. The port box is filled from PortList, which also keeps paths the user
 * typed.
 */
#include "link/ui/commcon_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "link/device_link.h"
#include "shell/app_state.h"
#include "ui/app_signals.h"
#include "ui/engine_text.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

// The connection log and the link's refusals as the link words them; %1 is a port or a command,
// %2 a rate. A module's own replies are shown as they came.
QString LinkText(const std::string& text) {
    // The list names each link text this window may show, in the link's own wording, with %1 and
    // %2 where the link inserts a port, command or rate.
    return EngineText("quelmo::ui::Tcommconform", DisplayText(text),
                      {QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "连接日志:"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "发送:%1"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "测试%1 @ %2"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "连接不上!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "%1连接不上!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "发现串口屏!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "没有发现串口屏!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "强制串口到115200传输!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "串口连接已断开!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform",
                                         "串口%1已断开,连接已关闭。请检查连接线后重新连接串口屏!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "请先关闭串口!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tcommconform", "未发现该串口连接有Veltra串口屏!")});
}

}  // namespace

Tcommconform::Tcommconform(ShellHost& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      button1_(Button(this, "Button1", tr("Auto search"))),
      cbcomm_(new QComboBox(this)),
      btl_(new QComboBox(this)),
      button2_(new QPushButton(this)),
      button4_(Button(this, "Button4", tr("Error detect"))),
      cancel_(Button(this, "cancelwait", tr("Cancel"))),
      label4_(NamedLabel(this, "Label4", tr("Connecting, wait..."))),
      memo1_(new QPlainTextEdit(this)),
      ysz_(new QSpinBox(this)),
      qz115200_(new QCheckBox(
          tr("When connected, not force to use 115200 which only used for sending data on low speed."), this)) {
    setObjectName("Tcommconform");
    setWindowTitle(tr("serial port connect"));

    Name(cbcomm_, "cbcomm", tr("Port"));
    Name(btl_, "btl", tr("Rate"));
    button2_->setObjectName("Button2");  // its caption follows the connection state
    Name(memo1_, "Memo1", tr("connection log"));
    Name(ysz_, "ysz", tr("delay"));
    Name(qz115200_, "qz115200", qz115200_->text());

    // Any path may be typed into the port box: a device without a sysfs entry, a pseudo-terminal.
    cbcomm_->setEditable(true);
    // NoInsert keeps typed paths out of the list itself; TypedPort hands them to PortList instead,
    // which lists them on the next refresh.
    cbcomm_->setInsertPolicy(QComboBox::NoInsert);
    cbcomm_->setMinimumContentsLength(16);
    for (uint32_t rate : kBaudRates) btl_->addItem(QString::number(rate));
    // Index 6 of kBaudRates is 115200.
    btl_->setCurrentIndex(6);
    label4_->setVisible(false);
    memo1_->setReadOnly(true);
    // Any whole number: the range in the note is advice only.
    ysz_->setRange(0, INT_MAX);
    // The default delay of 3 is passed to the link as text on each connect.
    ysz_->setValue(3);
    ysz_->setMaximumWidth(110);
    qz115200_->setChecked(false);

    auto* autoGroup = new QGroupBox(tr("Auto connect"), this);
    autoGroup->setObjectName("autoconnect");
    auto* autoLayout = new QVBoxLayout(autoGroup);
    autoLayout->addWidget(button1_);

    auto* manual = new QGridLayout;
    manual->addWidget(new QLabel(tr("Port"), this), 0, 0);
    manual->addWidget(cbcomm_, 0, 1);
    manual->addWidget(new QLabel(tr("Rate"), this), 1, 0);
    manual->addWidget(btl_, 1, 1);
    manual->addWidget(button2_, 2, 0, 1, 2);
    manual->addWidget(button4_, 3, 0, 1, 2);
    manual->addWidget(label4_, 4, 0, 1, 2);
    manual->addWidget(cancel_, 5, 0, 1, 2);
    manual->setColumnStretch(1, 1);

    auto* advanced = new QGroupBox(tr("Advanced setup"), this);
    advanced->setObjectName("advancedsetup");
    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(new QLabel(tr("delay"), this));
    delayRow->addWidget(ysz_);
    delayRow->addWidget(new QLabel(tr("ms"), this));
    delayRow->addStretch();
    auto* note = new QLabel(tr("Low speed but more stable on large delay, default 3, range 3-15"), this);
    note->setWordWrap(true);
    auto* advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->addLayout(delayRow);
    advancedLayout->addWidget(note);
    advancedLayout->addWidget(qz115200_);

    QLabel* label3 = NamedLabel(this, "Label3", tr("Please use PL2303, ch340, ft232 IC USBTTL cable!"));
    label3->setWordWrap(true);

    auto* left = new QVBoxLayout;
    left->addWidget(autoGroup);
    left->addLayout(manual);
    left->addWidget(advanced);
    left->addWidget(label3);
    left->addStretch();
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    auto* root = new QHBoxLayout(this);
    root->addWidget(leftBox);
    root->addWidget(memo1_, 1);

    connect(button1_, &QPushButton::clicked, this, &Tcommconform::AutoConnect);
    connect(button2_, &QPushButton::clicked, this, &Tcommconform::ManualConnect);
    connect(button4_, &QPushButton::clicked, this, &Tcommconform::ErrorDetect);
    connect(cancel_, &QPushButton::clicked, this, &Tcommconform::CancelWait);

    // The subscription handle is kept in logged_, which ties the subscription to the window.
    // Connection changes from anywhere refresh the buttons.
    logged_ = host_.State().Link().Logged.Subscribe([this](const std::string& line) { Logged(line); });
    connect(&host_.Signals(), &AppSignals::connectionChanged, this, &Tcommconform::RefreshButtons);

    // Shows lines logged before the window existed, then fills the port box and sets the manual
    // button's caption.
    CatchUpLog();
    RefreshPorts();
    RefreshButtons();
}

void Tcommconform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Lines logged while the window was hidden are appended now.
    CatchUpLog();
    RefreshButtons();
}

void Tcommconform::CatchUpLog() {
    const auto& lines = host_.State().Link().ConnectionLog();
    // log_shown_ counts the lines already shown, so each catch-up appends only new ones and no
    // line appears twice.
    for (; log_shown_ < lines.size(); ++log_shown_) memo1_->appendPlainText(LinkText(lines[log_shown_]));
    memo1_->moveCursor(QTextCursor::End);
    memo1_->ensureCursorVisible();
}

void Tcommconform::Logged(const std::string& line) {
    CatchUpLog();
    // The module answered: its port and rate are the ones now set, before 115200 is forced.
    if (line == link_text::kFound) {
        const TComm& comm = host_.State().Port();
        cbcomm_->setCurrentText(QString::fromStdString(comm.CommName()));
        SelectRate(comm.BaudRate());
    }
}

std::string Tcommconform::TypedPort() {
    // The trimmed text is remembered even when it is only read, so the next port listing keeps it.
    const std::string text = cbcomm_->currentText().trimmed().toStdString();
    host_.State().Ports().Remember(text);
    return text;
}

void Tcommconform::RefreshPorts() {
    PortList& ports = host_.State().Ports();
    (void)TypedPort();
    ports.Refresh();
    cbcomm_->clear();
    for (const std::string& p : ports.Entries()) cbcomm_->addItem(QString::fromStdString(p));
    // Index 0 is either the first sorted port or the placeholder alone.
    cbcomm_->setCurrentIndex(0);
    TComm& comm = host_.State().Port();
    // Only while closed: the name and rate of an open port belong to its connection.
    if (!ports.Ports().empty() && !comm.IsOpen()) {
        // A closed port takes the first listed name at 115200 as its defaults.
        comm.SetCommName(ports.Ports().front());
        comm.SetBaudRate(115200);
    }
}

uint32_t Tcommconform::SelectedRate() const {
    const int i = btl_->currentIndex();
    // No selection (-1) or an index out of range falls back to 115200.
    return kBaudRates[static_cast<size_t>(i >= 0 && i < static_cast<int>(kBaudRates.size()) ? i : 6)];
}

void Tcommconform::SelectRate(uint32_t rate) {
    const auto it = std::find(kBaudRates.begin(), kBaudRates.end(), rate);
    // A rate not in the list leaves the selection as it is.
    if (it != kBaudRates.end()) btl_->setCurrentIndex(static_cast<int>(it - kBaudRates.begin()));
}

// The spin box holds 0 to INT_MAX, so this text is always digits the link accepts.
std::string Tcommconform::Delay() const { return std::to_string(ysz_->value()); }

void Tcommconform::RefreshButtons() {
    // Offline counts as connected here: the manual button then disconnects, and automatic search
    // is disabled.
    const bool connected = host_.State().Connection() != ConnectionState::NotConnected;
    button2_->setText(connected ? tr("断开") : tr("手动连接"));
    button2_->setAccessibleName(button2_->text());
    // While an exchange runs its buttons wait for it: a second one would share its replies.
    button1_->setEnabled(!connected && !busy_);
    button2_->setEnabled(!busy_);
    button4_->setEnabled(!busy_);
    // Cancel shows only during the search and the manual connect; error detection runs without it.
    cancel_->setVisible(busy_ && cancellable_);
}

void Tcommconform::CancelWait() {
    // Acts only while a cancellable wait runs; AppState ends that wait.
    if (busy_ && cancellable_) host_.State().CancelWait();
}

void Tcommconform::keyPressEvent(QKeyEvent* event) {
    // Escape cancels only a cancellable wait; otherwise the key goes to QWidget as usual.
    if (event->key() == Qt::Key_Escape && busy_ && cancellable_) return CancelWait();
    QWidget::keyPressEvent(event);
}

void Tcommconform::Connected() {
    // A connection changes what the rest of the program shows, so the state is refreshed before
    // navigating to pjm.
    host_.State().Refresh();
    host_.Navigate("pjm");
}

void Tcommconform::AutoConnect() {
    if (busy_) return;
    AppState& state = host_.State();
    // The checkbox is read again at each click.
    state.Link().KeepBaud = qz115200_->isChecked();
    if (state.Connection() == ConnectionState::Connected) {
        // The search refuses at once; the delay is taken first all the same.
        state.Search({}, Delay());
        return;
    }
    busy_ = cancellable_ = true;
    RefreshButtons();
    // The port list is refreshed before searching, so newly listed ports are tried.
    RefreshPorts();
    // Blocks until the search ends, is cancelled or finds a module; busy_ stays set the whole
    // time.
    const bool found = state.Search(state.Ports().Ports(), Delay());
    busy_ = cancellable_ = false;
    CatchUpLog();
    RefreshButtons();
    if (found) Connected();
}

void Tcommconform::ManualConnect() {
    if (busy_) return;
    AppState& state = host_.State();
    DeviceLink& link = state.Link();
    if (state.Connection() != ConnectionState::NotConnected) {
        (void)link.ManualConnect({}, 0, Delay());
        RefreshButtons();
        state.Refresh();
        return;
    }
    // Read before busy_ is set, and also remembered for later port listings.
    const std::string port = TypedPort();
    link.KeepBaud = qz115200_->isChecked();
    busy_ = cancellable_ = true;
    label4_->setVisible(true);
    RefreshButtons();
    auto r = state.Connect(port, SelectedRate(), Delay());
    busy_ = cancellable_ = false;
    label4_->setVisible(false);
    CatchUpLog();
    RefreshButtons();
    // An unusable delay or a port that will not open comes back as an error and is shown as
    // critical. False without an error means the link has already told the user, or the wait was
    // cancelled.
    if (!r) return Inform(this, LinkText(r.error().message), QMessageBox::Critical);
    if (*r) Connected();
}

void Tcommconform::ErrorDetect() {
    if (busy_) return;
    const std::string port = TypedPort();
    // Not cancellable: the test runs only for its fixed waits.
    busy_ = true;
    RefreshButtons();
    const Status s = host_.State().Link().ErrorDetect(port, SelectedRate());
    busy_ = false;
    CatchUpLog();
    RefreshButtons();
    // The test opened and closed the port, so the state is refreshed afterwards.
    host_.State().Refresh();
    if (!s) Inform(this, LinkText(s.error().message), QMessageBox::Critical);
}

}  // namespace quelmo::ui
