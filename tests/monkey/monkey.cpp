// The windows under a seeded stream of random input: clicks, double clicks, drags, wheel turns,
// keys, typed text and menu entries over whatever window is in front, the main window's working
// windows and the boxes they open, with the demo project open for offline editing (with --module:
// the virtual module connected from a quarter of the time on, its line hung up at three quarters).
// Every box of the message seam is answered at random. Fails on a crash (or, built with the
// sanitizers, on their report), on an event the windows took over 2 s to handle, on a window that
// stops answering (there and then), on a module that could not be connected and on a file written
// outside the working folder; at the end the project must still open and build.
//
//   quelmo_monkey [--seconds N] [--seed S] [--verbose] [--module]
//
// The seed is printed first: the same seed gives the same stream of choices again (the windows
// it meets may differ where the timing of their own work does).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <unistd.h>

#include "link/virtual_module.h"
#include "shell/context.h"
#include "shell/ui/main_form.h"
#include "ui/messages.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Each event is handled within kSlowMs: the windows answer again (the next event goes in, or a
// modal window's loop takes events) no later than that after the last one went in. Slower ones
// fail the run at its end; a window that does not answer for kStallSeconds ends it there.
constexpr double kSlowMs = 2000;
constexpr int kStallSeconds = 10;

// Windows whose actions reach outside the working folder: the card writer writes drives.
bool OffLimits(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->objectName() == "Tsdioform") return true;
    return false;
}

class Monkey : public QObject {
public:
    Monkey(quelmo::ui::Tmainform& window, quelmo::ui::Responder& responder, quelmo::VirtualModule* module, uint32_t seed,
           int seconds, bool verbose)
        : window_(window), responder_(responder), module_(module), random_(seed), seconds_(seconds), verbose_(verbose) {
        QTimer::singleShot(0, this, &Monkey::Step);
        started_ = Clock::now();
    }

    long Events() const { return events_; }
    long Slow() const { return slow_; }
    long Connected() const { return connected_at_; }
    double LongestMs() const { return longest_ms_; }
    const QString& Longest() const { return longest_; }
    // The watchdog's view: the time the current step (or the last) began, and whether one runs.
    std::atomic<int64_t> step_began{0};
    std::atomic<bool> in_step{false};
    std::atomic<long> last_step{0};

private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

    // Each step asks for the next before it acts: a timer does not fire again while its own
    // handler runs, and the act may open a modal window whose loop the next steps must drive.
    void Step() {
        if (Clock::now() - started_ > std::chrono::seconds(seconds_)) {
            Finish();
            if (!finished_) QTimer::singleShot(0, this, &Monkey::Step);
            return;
        }
        QTimer::singleShot(0, this, &Monkey::Step);
        if (connecting_) return;
        Module();
        // The stream waited for its own connect, which keeps the windows answering.
        if (connecting_was_) boundary_ = Clock::now(), connecting_was_ = false;
        step_began = Clock::now().time_since_epoch().count();
        in_step = true;
        last_step = events_;
        Mark(true);
        // The boxes opened meanwhile take random answers; file dialogs are cancelled.
        while (responder_.answers.size() < 4) responder_.answers.push_back(Pick(2) == 0);
        Act();
        ++events_;
        in_step = false;
        Mark(false);
    }

    // The module's part: connected from a quarter of the way in, when no box is up (as a user
    // connects from the main window) and no search or connect of the stream holds the port (it
    // is tried again then), and its line hung up three quarters in, under whatever runs then.
    // The stream waits for the connect, as a user does.
    void Module() {
        if (!module_ || hung_up_ || connecting_) return;
        const auto elapsed = Clock::now() - started_;
        if (connected_at_ < 0 && events_ >= next_try_ && elapsed > std::chrono::seconds(seconds_) / 4 &&
            elapsed < std::chrono::seconds(seconds_) * 3 / 4 && !QApplication::activeModalWidget() &&
            !QApplication::activePopupWidget() && !Waiting()) {
            connecting_ = connecting_was_ = true;
            auto connected = window_.State().Connect(module_->DevicePath(), 115200, "3");
            connecting_ = false;
            if (connected.ok() && *connected) connected_at_ = events_;
            next_try_ = events_ + 50;
            std::printf("monkey: %s the virtual module at event %ld%s%s\n",
                        connected_at_ >= 0 ? "connected to" : "could not connect to", events_,
                        connected.ok() ? "" : ": ", connected.ok() ? "" : connected.error().message.c_str());
            std::fflush(stdout);
        } else if (elapsed > std::chrono::seconds(seconds_) * 3 / 4) {
            module_->Hangup();
            hung_up_ = true;
            std::printf("monkey: the virtual module hung up at event %ld\n", events_);
            std::fflush(stdout);
        }
    }

    // A search or connect of the stream runs (its events come from inside that wait): the
    // connection window shows its cancel button then.
    bool Waiting() const {
        for (const QPushButton* cancel : window_.findChildren<QPushButton*>("cancelwait"))
            if (cancel->isVisible()) return true;
        return window_.State().Link().InExchange();
    }

    // Everything a user could reach now: the open popup, else the modal window, else the main
    // window with its working window.
    QList<QWidget*> Targets(QWidget* top) {
        QList<QWidget*> out;
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0 && !OffLimits(w)) out << w;
        out << top;
        return out;
    }

    void Act() {
        QWidget* top = QApplication::activePopupWidget();
        if (!top) top = QApplication::activeModalWidget();
        if (!top) top = &window_;
        // A box or popup does not stay up for ever.
        if (top != &window_ && Pick(12) == 0) return Log("escape", top), QTest::keyClick(top, Qt::Key_Escape);

        const int kind = Pick(100);
        if (kind < 8 && top == &window_) return MenuEntry();
        const QList<QWidget*> targets = Targets(top);
        QWidget* w = targets.at(Pick(static_cast<int>(targets.size())));
        const QPoint p(Pick(w->width()), Pick(w->height()));
        if (kind < 45) {
            Log("click", w);
            QTest::mouseClick(w, Pick(6) == 0 ? Qt::RightButton : Qt::LeftButton, {}, p);
        } else if (kind < 50) {
            Log("double click", w);
            QTest::mouseDClick(w, Qt::LeftButton, {}, p);
        } else if (kind < 60) {
            const QPoint to(Pick(w->width()), Pick(w->height()));
            Log("drag", w);
            QTest::mousePress(w, Qt::LeftButton, {}, p);
            QTest::mouseMove(w, (p + to) / 2);
            QTest::mouseMove(w, to);
            QTest::mouseRelease(w, Qt::LeftButton, {}, to);
        } else if (kind < 65) {
            Log("wheel", w);
            QWheelEvent e(p, w->mapToGlobal(p), {}, QPoint(0, Pick(2) ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &e);
        } else if (kind < 85) {
            static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Delete,
                                           Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                           Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Space,
                                           Qt::Key_F2, Qt::Key_Z, Qt::Key_Y, Qt::Key_A, Qt::Key_C, Qt::Key_V};
            const Qt::Key key = keys[Pick(std::size(keys))];
            const Qt::KeyboardModifiers mods = Pick(4) == 0 ? Qt::ControlModifier : Pick(6) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            Log("key", w);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && !OffLimits(focus) ? focus : w, key, mods);
        } else {
            static const char* texts[] = {"CLS(1);", "BOX(0,0,99,99,3);", "0", "-1", "999999", "'", ";",
                                          "[SXY(1,1);", "DS12(0,0,'x',1);", "中文", "\\", ",", "()"};
            Log("type", w);
            QWidget* focus = QApplication::focusWidget();
            // As an input method hands over text: one key event that carries it all.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(texts[Pick(std::size(texts))]));
            QApplication::sendEvent(focus && !OffLimits(focus) ? focus : w, &press);
        }
    }

    // A menu entry of the main window, as the user chooses one; ending the program is not one.
    void MenuEntry() {
        QList<QAction*> entries;
        for (QAction* a : window_.findChildren<QAction*>())
            if (a->isEnabled() && !a->menu() && !a->objectName().isEmpty() && a->objectName() != "exit") entries << a;
        if (entries.isEmpty()) return;
        QAction* a = entries.at(Pick(static_cast<int>(entries.size())));
        last_ = "menu " + a->objectName();
        if (verbose_) std::fprintf(stderr, "%ld menu %s\n", events_, qPrintable(a->objectName()));
        a->trigger();
    }

    // An event went in (`before`) or came back: the time since the last of these is how long
    // the windows did not answer, spent by the event before (or by the loop between the two).
    void Mark(bool before) {
        const auto now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - boundary_).count();
        if (boundary_ != Clock::time_point() && (ms > kSlowMs || (verbose_ && ms > 500))) {
            std::fprintf(stderr, "monkey: %.0f ms %s event %ld (%s)\n", ms, before ? "after" : "in",
                         events_ - 1, qPrintable(last_));
            if (ms > kSlowMs) ++slow_;
        }
        if (boundary_ != Clock::time_point() && ms > longest_ms_) {
            longest_ms_ = ms;
            longest_ = QString(before ? "after " : "") + last_;
        }
        boundary_ = now;
    }

    // The event as the log names it: the control, and for one without a name of its own (a scroll
    // bar, a view's viewport) the nearest named one it belongs to.
    void Log(const char* what, QWidget* w) {
        last_ = QStringLiteral("%1 %2 (%3)").arg(what, w->objectName(), w->metaObject()->className());
        if (w->objectName().isEmpty()) {
            const QWidget* owner = w->parentWidget();
            while (owner && owner->objectName().isEmpty()) owner = owner->parentWidget();
            if (owner) last_ += " in " + owner->objectName();
        }
        if (verbose_) std::fprintf(stderr, "%ld %s\n", events_, qPrintable(last_));
    }

    // Time is up: the boxes and popups still open close, then the loop ends.
    void Finish() {
        if (QWidget* popup = QApplication::activePopupWidget()) return (void)popup->close();
        if (QWidget* modal = QApplication::activeModalWidget()) return (void)modal->close();
        finished_ = true;
        QApplication::quit();
    }

    quelmo::ui::Tmainform& window_;
    quelmo::ui::Responder& responder_;
    quelmo::VirtualModule* module_;
    long connected_at_ = -1;  // the event the module came at, -1 before
    long next_try_ = 0;
    bool connecting_ = false;
    bool connecting_was_ = false;
    long slow_ = 0;  // events over kSlowMs
    bool hung_up_ = false;
    std::mt19937 random_;
    int seconds_;
    bool verbose_;
    bool finished_ = false;
    Clock::time_point started_;
    Clock::time_point boundary_;
    long events_ = 0;
    double longest_ms_ = 0;
    QString last_, longest_;  // the last event and the slowest, described
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption seconds_option("seconds", "how long to run", "N", "60");
    QCommandLineOption seed_option("seed", "the random stream's seed (default: from the clock)", "S");
    QCommandLineOption verbose_option("verbose", "print every event");
    QCommandLineOption module_option("module", "connect the virtual module from a quarter of the run to three quarters");
    parser.addOptions({seconds_option, seed_option, verbose_option, module_option});
    parser.addHelpOption();
    parser.process(app);
    const int seconds = parser.value(seconds_option).toInt();
    const uint32_t seed = parser.isSet(seed_option)
                              ? parser.value(seed_option).toUInt()
                              : static_cast<uint32_t>(Clock::now().time_since_epoch().count());
    std::printf("monkey: seed %u, %d s (replay: --seed %u)\n", seed, seconds, seed);
    std::fflush(stdout);

    QTemporaryDir dir, elsewhere;
    const fs::path workdir = dir.path().toStdString();
    // The program writes only in its working folder and where the user chose: started from an
    // empty folder, it must leave that folder empty.
    fs::current_path(elsewhere.path().toStdString());
    const fs::path project = workdir / "demo.gpu";
    fs::copy_file(QUELMO_DEMO_PROJECT, project);

    quelmo::ui::Responder responder;
    quelmo::Tglobal g(workdir);
    auto window = std::make_unique<quelmo::ui::Tmainform>(g);
    window->resize(1280, 800);
    window->show();
    responder.answers = {true, true, true};
    if (!window->State().OpenProject(project)) {
        std::fprintf(stderr, "monkey: the demo project does not open\n");
        return 1;
    }

    // Ending the program is not one of the stream's choices, however its menu is reached.
    if (QAction* exit = window->findChild<QAction*>("exit")) exit->setVisible(false);
    // Offline editing, so that every entry of 'edit' is open to the stream from the start.
    window->State().GoOffline("480X272", "16M");
    // The module on a pseudo-terminal, as `quelmo emulate` serves it.
    std::unique_ptr<quelmo::VirtualModule> module;
    if (parser.isSet(module_option)) {
        auto created = quelmo::VirtualModule::Create({});
        if (!created.ok()) {
            std::fprintf(stderr, "monkey: no virtual module: %s\n", created.error().message.c_str());
            return 1;
        }
        module = std::move(*created);
        module->Start();
    }
    Monkey monkey(*window, responder, module.get(), seed, seconds, parser.isSet(verbose_option));
    // The watchdog: a step, or the loop between two steps, that takes too long is a stall. A step
    // already over the bound has failed the run; where the windows were in it is printed once
    // (the debugger's pause only lengthens what is too long already).
    std::atomic<bool> done{false};
    const bool have_gdb = std::system("command -v gdb > /dev/null 2>&1") == 0;
    auto backtrace = [&](const char* threads) {
        if (!have_gdb) return;
        const std::string gdb = "gdb -p " + std::to_string(::getpid()) + " -batch -ex '" + threads + "' 1>&2 2> /dev/null";
        (void)std::system(gdb.c_str());
    };
    std::thread watchdog([&] {
        long traced = -1;
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const auto began = Clock::time_point(Clock::duration(monkey.step_began.load()));
            if (monkey.step_began == 0 || done) continue;
            const auto taken = Clock::now() - began;
            if (taken > std::chrono::seconds(kStallSeconds)) {
                std::fprintf(stderr, "monkey: the windows stopped answering for %d s at event %ld%s (seed %u)\n",
                             kStallSeconds, monkey.last_step.load(), monkey.in_step ? "" : " (between events)", seed);
                std::fflush(stderr);
                backtrace("thread apply all bt 40");
                std::_Exit(3);
            }
            if (monkey.in_step && taken > std::chrono::duration<double, std::milli>(kSlowMs) &&
                traced != monkey.last_step) {
                traced = monkey.last_step;
                std::fprintf(stderr, "monkey: event %ld runs over %.0f ms; where the windows are:\n", traced, kSlowMs);
                std::fflush(stderr);
                backtrace("thread 1' -ex 'bt 60");
            }
        }
    });
    const auto began = Clock::now();
    app.exec();
    const double ran = std::chrono::duration<double>(Clock::now() - began).count();
    done = true;
    watchdog.join();

    // The project survived: it opens again and its image builds.
    // Whatever project the stream left open closes without saving (the questions answer No).
    responder.answers = {false, false, false, false};
    int status = 0;
    if (window->State().Project().State().IsOpen()) {
        if (quelmo::Status closed = window->State().CloseProject(); !closed) {
            std::fprintf(stderr, "monkey: the open project does not close: %s (seed %u)\n", closed.error().message.c_str(), seed);
            status = 1;
        }
    }
    if (module && monkey.Connected() < 0) {
        std::fprintf(stderr, "monkey: the virtual module could not be connected (seed %u)\n", seed);
        status = 1;
    }
    if (status == 0) {
        if (quelmo::Status opened = window->State().OpenProject(project); !opened) {
            std::fprintf(stderr, "monkey: the project no longer opens: %s (seed %u)\n", opened.error().message.c_str(), seed);
            status = 1;
        } else {
            // The build is checked for the module the run began with, whatever size the stream
            // set up or the module reported since.
            window->State().GoOffline("480X272", "16M");
            if (quelmo::Status built = window->State().BuildImage(); !built) {
                std::fprintf(stderr, "monkey: the project no longer builds: %s (seed %u)\n", built.error().message.c_str(), seed);
                status = 1;
            }
        }
    }
    for (const auto& e : fs::directory_iterator(fs::current_path())) {
        std::fprintf(stderr, "monkey: written outside the working folder: %s (seed %u)\n", e.path().c_str(), seed);
        status = 1;
    }
    if (monkey.Slow() > 0) {
        std::fprintf(stderr, "monkey: %ld events took over %.0f ms (seed %u)\n", monkey.Slow(), kSlowMs, seed);
        status = 1;
    }
    std::printf("monkey: %ld events in %.0f s, the longest %.0f ms (%s); boxes answered %zu\n", monkey.Events(), ran,
                monkey.LongestMs(), qPrintable(monkey.Longest()), responder.boxes.size());
    window.reset();
    if (module) module->Stop();
    return status;
}
