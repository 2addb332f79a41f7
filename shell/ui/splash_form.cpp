/*
 * Shows a frameless splash while an update check runs, then acts on the check's result. RunSplash
 * shows a TForm2, optionally creates the main windows meanwhile, and spins the event loop until
 * the form's single-shot timer has run RunUpdateCheck. That check reports back through the form's
 * Status, Ask, Show and Pump. Afterwards a Quit outcome ends the start, a declined newer program
 * with a reason gives a warning, and a replaced program is restarted.
 */
#include "shell/ui/splash_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "shell/self_update.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"

namespace quelmo::ui {
namespace {

constexpr QSize kSplashSize(480, 280);
constexpr int kTimerInterval = 10;

}  // namespace

TForm2::TForm2(shell::UpdateOptions options, QWidget* main_window)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      options_(std::move(options)),
      label1_(new QLabel(this)),
      label2_(new QLabel(this)),
      timer1_(new QTimer(this)),
      cancel_(Button(this, "cancelwait", tr("Cancel"))) {
    setObjectName("TForm2");
    // The form lives on RunSplash's stack, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(kSplashSize);
    // The version text is used both in Label2 and in the main window's title.
    const QString version = QString::fromStdString(options_.current.Text());
    label1_->setObjectName("Label1");
    label2_->setObjectName("Label2");
    label2_->setText(tr("Ver:%1").arg(version));
    label2_->setAccessibleName(label2_->text());
    // Both labels take the highlighted-text colour, so they stand out on the highlight background
    // that paintEvent fills.
    for (QLabel* l : {label1_, label2_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, palette().highlightedText().color());
        l->setPalette(p);
    }
    // With the 480×280 size, Label1 sits at (12, 250) and is 340 wide. Label2 sits at (360, 250)
    // and is 108 wide.
    label1_->setGeometry(12, height() - 30, width() - 140, 22);
    label2_->setGeometry(width() - 120, height() - 30, 108, 22);
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The check's downloads can be cut short: the start goes on with the files there are.
    cancel_->adjustSize();
    // The button sits 12 pixels from the right edge at y 218. It stays hidden until the first
    // Pump.
    cancel_->move(width() - cancel_->width() - 12, height() - 62);
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    if (main_window) main_window->setWindowTitle("Quelmo V" + version);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(kTimerInterval);
    // The single-shot 10 ms timer starts the check from the event loop after construction, not
    // inside the constructor.
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &TForm2::Timer1Timer);
    timer1_->start();
}

void TForm2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back = palette().highlight().color();
    p.fillRect(rect(), back);
    // A module's screen drawn as the picture: a dark panel with a few coloured rows of "text".
    const QRect lcd(40, 36, 180, 136);
    p.setPen(Qt::NoPen);
    p.setBrush(back.darker(170));
    p.drawRoundedRect(lcd.adjusted(-8, -8, 8, 8), 8, 8);
    p.fillRect(lcd, QColor(16, 24, 40));
    const QColor rows[] = {QColor(255, 200, 60), QColor(90, 200, 255), QColor(120, 230, 120), QColor(255, 110, 110)};
    // The bar widths are 60 + (i·37) mod 90, which gives 60, 97, 104 and 81. The bars are 28
    // pixels apart.
    for (int i = 0; i < 4; ++i) p.fillRect(lcd.x() + 14, lcd.y() + 16 + i * 28, 60 + (i * 37) % 90, 12, rows[i]);
    p.setPen(palette().highlightedText().color());
    QFont title = font();
    title.setPointSize(34);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(240, 60, 230, 60), Qt::AlignLeft | Qt::AlignVCenter, "Quelmo");
    QFont sub = font();
    sub.setPointSize(11);
    p.setFont(sub);
    p.drawText(QRect(244, 120, 230, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               tr("designer for the Tarvo colour LCD module"));
}

void TForm2::Status(std::string_view text) {
    label1_->setText(EngineText(text));
    label1_->setAccessibleName(label1_->text());
    // The check blocks the loop while it runs, so the label is repainted and events processed at
    // once.
    label1_->repaint();
    QCoreApplication::processEvents();
}

bool TForm2::Ask(std::string_view question) { return ui::Ask(this, EngineText(question)); }

void TForm2::Show(std::string_view message) { Inform(this, EngineText(message)); }

bool TForm2::Pump() {
    // The Cancel button appears on the first Pump. Events are processed so clicks and Escape reach
    // the form. Once cancelled, the flag is never reset.
    if (!cancel_->isVisible()) cancel_->show();
    QCoreApplication::processEvents();
    return !cancelled_;
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // Escape cancels only while the button is visible; otherwise the key goes to QWidget.
    if (event->key() == Qt::Key_Escape && cancel_->isVisible()) {
        cancelled_ = true;
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm2::Timer1Timer() {
    timer1_->stop();
    // The result is stored and `finished_` is set, which ends RunSplash's wait loop.
    result_ = shell::RunUpdateCheck(*this, options_);
    cancel_->hide();
    finished_ = true;
}

bool RunSplash(const std::filesystem::path& workdir, QWidget* main_window, const std::function<void()>& create_windows) {
    shell::UpdateOptions options;
    options.server = shell::ServerAddress();
    options.workdir = workdir;
    options.program = shell::ProgramFile();
    return RunSplash(options, main_window, create_windows);
}

bool RunSplash(const shell::UpdateOptions& options, QWidget* main_window, const std::function<void()>& create_windows) {
    TForm2 splash(options, main_window);
    splash.show();
    QCoreApplication::processEvents();
    // The windows are created while the splash is showing, before the wait.
    if (create_windows) create_windows();
    while (!splash.Finished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    splash.close();
    const shell::UpdateResult result = splash.Result();
    // Returning false tells the caller to stop the start.
    if (result.outcome == shell::UpdateOutcome::Quit) return false;
    // The user asked for the new program: why it did not come is worth a word.
    if (result.outcome == shell::UpdateOutcome::NewerDeclined && result.not_installed != shell::UpdateResult::kAnswerNo &&
        result.not_installed != shell::UpdateResult::kCancelled)
        Inform(main_window,
               QCoreApplication::translate("splash", "The new program was not installed: %1")
                   .arg(EngineText(result.not_installed)),
               QMessageBox::Warning);
    if (result.outcome == shell::UpdateOutcome::ProgramReplaced) {
        // Whatever Restart returns is shown as a warning, and the start then goes on with true.
        const Error failed = shell::Restart(options.program, shell::ProgramArguments());
        Inform(main_window, EngineText(failed.message), QMessageBox::Warning);
    }
    return true;
}

}  // namespace quelmo::ui
