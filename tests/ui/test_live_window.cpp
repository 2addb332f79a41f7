// The assist design editor's "live" toggle against the virtual module on a real pseudo-terminal:
// a frame drag reaching the module's screen, which then equals the command line's render of the
// design; nothing sent while an upload runs; live ending on a hang-up; a design too long.
#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

#include "core/gbk.h"
#include "editors/design_lines.h"
#include "editors/ui/editcmd_form.h"
#include "editors/ui/live_control.h"
#include "editors/ui/screen_view.h"
#include "link/live_mirror.h"
#include "link_windows_fixture.h"
#include "support/cli.h"

using namespace quelmo;
using namespace quelmo::test;

namespace {

// The editor over the fixture's host, shown.
std::unique_ptr<ui::Teditcmdform> Editor(TestHost& host) {
    auto form = std::make_unique<ui::Teditcmdform>(host);
    form->resize(1200, 760);
    form->show();
    return form;
}

// Maps a point in module pixels to widget coordinates by multiplying by the view's Scale() and
// adding 1, so the point lands inside the scaled pixel rather than on its edge; at scale 2,
// (35,35) becomes (71,71).
QPoint At(ui::ScreenView* lcd, QPoint p) { return QPoint(p.x() * lcd->Scale() + 1, p.y() * lcd->Scale() + 1); }

void Drag(ui::ScreenView* lcd, QPoint from, QPoint to) {
    // A move with no button held is sent before the press, then press, move and release follow,
    // all placed through At, so the view sees a whole drag from one module pixel to the other.
    QMouseEvent hover(QEvent::MouseMove, At(lcd, from), lcd->mapToGlobal(At(lcd, from)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(lcd, &hover);
    QTest::mousePress(lcd, Qt::LeftButton, {}, At(lcd, from));
    QTest::mouseMove(lcd, At(lcd, to));
    QTest::mouseRelease(lcd, Qt::LeftButton, {}, At(lcd, to));
}

// The lines the module took that are designs the mirror sent.
std::vector<std::string> Designs(VirtualModule& module) {
    // Keeps only lines that begin with "CLS(0);": rfind from position 0 is a prefix test, so
    // upload lines and other commands the module took are not counted as designs.
    std::vector<std::string> out;
    for (const std::string& line : module.Commands())
        if (line.rfind("CLS(0);", 0) == 0) out.push_back(line);
    return out;
}

}  // namespace

// Each test slot runs between the fixture's SetUp and TearDown, and the whole class between
// SetUpCase and TearDownCase, so every test starts with a fresh host and module.
class LiveWindowTest : public QObject, public LinkWindowsFixture {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpCase(); }
    void cleanupTestCase() { TearDownCase(); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void aFrameDragReachesTheModuleAsTheCommandLineDrawsIt() {
        Begin();
        auto connected = host_->State().Link().ManualConnect(module_->DevicePath(), 115200, "3");
        QVERIFY(connected.ok() && *connected);
        auto form = Editor(*host_);
        form->LoadText("BOXF(0,0,320,240,3);BOXF(10,10,60,60,5);CIR(200,120,30,6);");
        auto* live = form->findChild<QPushButton*>("live");
        QTest::mouseClick(live, Qt::LeftButton);
        QVERIFY(live->isChecked());
        // Turning live on sends the current design once, so exactly one design must arrive within
        // two seconds before the drag is measured.
        QTRY_COMPARE_WITH_TIMEOUT(Designs(*module_).size(), size_t{1}, 2000);

        // The drag: the box comes to rest 10 pixels on; the module has it well within half a second.
        const uint64_t done = module_->LinesDone();
        // The timer starts before the drag, so the elapsed time covers the drag, the mirror's wait
        // and the send over the pseudo-terminal.
        QElapsedTimer t;
        t.start();
        Drag(form->Screen(), {35, 35}, {45, 45});
        // The drag starts at (35,35), inside the second box, which spans 10 to 60, and moves 10
        // pixels, so that box's line becomes 20,20,70,70.
        QCOMPARE(GbkToUtf8(form->Lines()[1]), std::string("BOXF(20,20,70,70,5)"));
        // Both conditions are needed: the module must have finished a line since the drag, and
        // that line must be a second design.
        QTRY_VERIFY_WITH_TIMEOUT(module_->LinesDone() > done && Designs(*module_).size() == 2, 2000);
        const qint64 elapsed = t.elapsed();
        QVERIFY2(elapsed < 500, qPrintable(QString::number(elapsed)));
        const std::string design = "CLS(0);BOXF(0,0,320,240,3);BOXF(20,20,70,70,5);CIR(200,120,30,6);";
        QCOMPARE(Designs(*module_).back(), design);
        QVERIFY(form->findChild<QLabel*>("livestatus")->text().contains("received the design at"));

        TempDir out;
        // The command line reads the design from standard input ("-") and renders it at the
        // module's 320x240, giving the image the module's screen must match pixel for pixel.
        const auto run = RunQuelmo({"--workdir", out.path().string(), "render", "--size", "320x240", "--out",
                                    (out.path() / "design.png").string(), "-"},
                                   EndDesignText(form->Lines()));
        QVERIFY2(run.exit_code == 0, run.err.c_str());
        const PixelBuffer rendered = ReadPng(out.path() / "design.png");
        // The module is stopped while its screen is read and compared, and started again
        // afterwards.
        module_->Stop();
        QVERIFY(module_->Screen().pixels() == rendered.pixels());
        module_->Start();

        // Switched off, edits stay here.
        QTest::mouseClick(live, Qt::LeftButton);
        QVERIFY(!form->Live()->Running());
        Drag(form->Screen(), {45, 45}, {55, 55});
        // The wait is longer than the mirror's quiet period, so any send the drag had triggered
        // would already have arrived.
        QTest::qWait(LiveMirror::kQuietMs + 150);
        QCOMPARE(Designs(*module_).size(), size_t{2});
    }

    void nothingIsSentWhileAnUploadRuns() {
        ui::Responder responder;
        auto sync = Sync();
        QVERIFY(sync);
        auto form = Editor(*host_);
        form->LoadText("BOXF(10,10,60,60,5);");
        QTest::mouseClick(form->findChild<QPushButton*>("live"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Designs(*module_).size(), size_t{1}, 2000);

        // A change made as the upload begins, left to rest while it runs.
        bool changed = false, sent_during = false;
        // The existing progress handler is kept and called first, so the upload's own progress
        // still runs inside the wrapper.
        auto progress = sync->Upload().OnProgress;
        sync->Upload().OnProgress = [&](int done, int total) {
            progress(done, total);
            // The design is changed only at the first progress call, and the wait that follows
            // runs the event loop longer than the quiet period, so the mirror would send here if
            // it were not held back.
            if (!changed) {
                form->LoadText("BOXF(10,10,90,90,4);");
                changed = true;
                QTest::qWait(LiveMirror::kQuietMs + 100);
            }
            // Checked on every progress call, so a design sent at any point of the upload is
            // caught.
            sent_during = sent_during || Designs(*module_).size() > 1;
        };
        // The checks right after the click assume the progress calls already ran during it.
        QTest::mouseClick(sync->findChild<QPushButton*>("up5"), Qt::LeftButton);
        QVERIFY(changed);
        QVERIFY(!sent_during);
        // Once the line is free the design follows, after every line of the upload.
        QTRY_COMPARE_WITH_TIMEOUT(Designs(*module_).size(), size_t{2}, 2000);
        // The last command the module took is the new design, so it came after the upload's lines.
        QCOMPARE(module_->Commands().back(), std::string("CLS(0);BOXF(10,10,90,90,4);"));
    }

    void aHangUpEndsLive() {
        Begin();
        auto connected = host_->State().Link().ManualConnect(module_->DevicePath(), 115200, "3");
        QVERIFY(connected.ok() && *connected);
        ui::Responder responder;
        auto form = Editor(*host_);
        form->LoadText("BOXF(10,10,60,60,5);");
        auto* live = form->findChild<QPushButton*>("live");
        QTest::mouseClick(live, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Designs(*module_).size(), size_t{1}, 2000);
        module_->Hangup();
        // The hang-up has to turn the button off by itself within three seconds, without a click.
        QTRY_VERIFY_WITH_TIMEOUT(!live->isChecked(), 3000);
        QVERIFY(!form->Live()->Running());
        QVERIFY(form->findChild<QLabel*>("livestatus")->text().startsWith("live: off"));
    }

    void notWithoutAModuleNorOverTheBuffer() {
        auto form = Editor(*host_);
        auto* live = form->findChild<QPushButton*>("live");
        // With no module connected the click is refused and the button stays off.
        QTest::mouseClick(live, Qt::LeftButton);
        QVERIFY(!live->isChecked());
        QCOMPARE(form->findChild<QLabel*>("livestatus")->text(), QString("live: no module is connected"));

        Begin();
        auto connected = host_->State().Link().ManualConnect(module_->DevicePath(), 115200, "3");
        QVERIFY(connected.ok() && *connected);
        std::string big;
        // Sixty box commands of about twenty characters each, long enough for the mirror to report
        // kTooLong.
        for (int i = 0; i < 60; ++i) big += "BOXF(10,10,60,60," + std::to_string(i) + ");";
        form->LoadText(big);
        QTest::mouseClick(live, Qt::LeftButton);
        QVERIFY(live->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(form->Live()->Mirror().LastOutcome(), LiveMirror::Outcome::kTooLong, 2000);
        QVERIFY(form->findChild<QLabel*>("livestatus")->text().startsWith("live: not sent, the design takes"));
        QVERIFY(Designs(*module_).empty());
        // A design that is too long leaves live on, so the next shorter design is sent without
        // clicking again.
        QVERIFY(live->isChecked());  // a shorter design goes out
        form->LoadText("BOXF(10,10,60,60,5);");
        QTRY_COMPARE_WITH_TIMEOUT(Designs(*module_).size(), size_t{1}, 2000);
    }
};

QTEST_MAIN(LiveWindowTest)
#include "test_live_window.moc"
