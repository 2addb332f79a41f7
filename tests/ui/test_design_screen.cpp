// The assist design editor's screen as a user meets it: dragging frames and their edges, the
// hover cursor, Escape, the arrow keys, the module's size and switch screen, centring, saving
// the screen and sharp pixels when zoomed.
#include <QtTest>

#include "design_fixture.h"
#include "frame_fixture.h"
#include "support/picture_files.h"

using namespace quelmo;
using namespace quelmo::test;
namespace fs = std::filesystem;

class TestDesignScreen : public QObject {
    Q_OBJECT
private slots:
    void draggingRewritesTheStatement_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("line");
        // BOX(20,20,120,80,1): inside moves the box, right edge x2 only, bottom edge y2 only.
        QTest::newRow("inside") << 1 << QPoint(50, 50) << QPoint(60, 55) << "BOX(30,25,130,85,1)";
        QTest::newRow("inside at 3x") << 3 << QPoint(50, 50) << QPoint(60, 55) << "BOX(30,25,130,85,1)";
        QTest::newRow("right edge") << 1 << QPoint(117, 50) << QPoint(132, 70) << "BOX(20,20,135,80,1)";
        QTest::newRow("right edge at 2x") << 2 << QPoint(120, 40) << QPoint(100, 40) << "BOX(20,20,100,80,1)";
        QTest::newRow("bottom edge") << 1 << QPoint(60, 79) << QPoint(90, 99) << "BOX(20,20,120,100,1)";
        QTest::newRow("left stop at 0") << 1 << QPoint(50, 50) << QPoint(0, 40) << "BOX(0,10,100,70,1)";
        QTest::newRow("right edge past the screen") << 1 << QPoint(120, 50) << QPoint(320, 50) << "BOX(20,20,120,80,1)";
    }
    void draggingRewritesTheStatement() {
        QFETCH(int, zoom);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QString, line);
        Editor e;
        e.form.SetZoom(zoom);
        QCOMPARE(e.Lcd()->Scale(), zoom);
        e.Load("CLS(0);BOX(20,20,120,80,1);");
        e.Drag(from, to);
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", line}));
        QCOMPARE(e.form.CurrentLine(), 1);
        QCOMPARE(e.Child<QLineEdit>("cmdedit")->text(), line);
        const bool changed = line != "BOX(20,20,120,80,1)";
        QCOMPARE(e.form.UndoStack()->count(), changed ? 1 : 0);
        if (changed) {
            e.form.UndoStack()->undo();
            QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "BOX(20,20,120,80,1)"}));
        }
    }

    void hoverCursorFollowsTheZones_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("cursor");
        // A 100-pixel frame grabbed 3 pixels left of its right edge: a right-edge grab for a
        // box, nothing at all for a text line that can only move.
        QTest::newRow("box inside") << "BOX(0,0,100,50,1)" << QPoint(50, 20) << int(Qt::PointingHandCursor);
        QTest::newRow("box right edge") << "BOX(0,0,100,50,1)" << QPoint(97, 20) << int(Qt::SizeHorCursor);
        QTest::newRow("box bottom edge") << "BOX(0,0,100,50,1)" << QPoint(20, 48) << int(Qt::SizeVerCursor);
        QTest::newRow("box outside") << "BOX(0,0,100,50,1)" << QPoint(200, 200) << int(Qt::ArrowCursor);
        QTest::newRow("paragraph right edge") << "BS16(0,0,100,4,'ab',1)" << QPoint(97, 5) << int(Qt::SizeHorCursor);
        QTest::newRow("cls") << "CLS(0)" << QPoint(50, 20) << int(Qt::ArrowCursor);
    }
    void hoverCursorFollowsTheZones() {
        QFETCH(QString, line);
        QFETCH(QPoint, point);
        QFETCH(int, cursor);
        Editor e;
        e.Load(qPrintable(line + ";"));
        e.Hover(point);
        QCOMPARE(int(e.Lcd()->cursor().shape()), cursor);
    }

    void aClsLineCannotBeGrabbed() {
        Editor e;
        e.Load("CLS(3);");
        e.Drag(QPoint(50, 50), QPoint(80, 80));
        QCOMPARE(Lines(e.form), QStringList{"CLS(3)"});
        QCOMPARE(e.form.UndoStack()->count(), 0);
    }

    void escapeDuringADragPutsTheFrameBack() {
        Editor e;
        e.Load("BOX(20,20,120,80,1);");
        e.Hover(QPoint(50, 50));
        QTest::mousePress(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(50, 50)));
        QTest::mouseMove(e.Lcd(), e.At(QPoint(90, 90)));
        QCOMPARE(e.Lcd()->View().At(60, 70), kRedPen);  // the frame is drawn where it is dragged
        QTest::keyClick(e.Lcd(), Qt::Key_Escape);
        QTest::mouseRelease(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(90, 90)));
        QCOMPARE(Lines(e.form), QStringList{"BOX(20,20,120,80,1)"});
        QCOMPARE(e.Lcd()->View().At(60, 70), kBlack);
        QCOMPARE(e.Lcd()->View().At(120, 50), kRedPen);
        QCOMPARE(e.form.UndoStack()->count(), 0);
        // A drag that comes back where it began leaves no step either.
        QTest::mousePress(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(50, 50)));
        QTest::mouseMove(e.Lcd(), e.At(QPoint(70, 60)));
        QTest::mouseMove(e.Lcd(), e.At(QPoint(50, 50)));
        QTest::mouseRelease(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(50, 50)));
        QCOMPARE(Lines(e.form), QStringList{"BOX(20,20,120,80,1)"});
        QCOMPARE(e.form.UndoStack()->count(), 0);
    }

    void aDragIsOneStepAndAnUndoGivesItUp() {
        Editor e;
        e.Load("CLS(0);BOX(20,20,120,80,1);");
        // Many movements, one step; the statement is rebuilt only when the drag ends.
        e.Hover(QPoint(50, 50));
        QTest::mousePress(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(50, 50)));
        for (int x = 52; x <= 60; x += 2) QTest::mouseMove(e.Lcd(), e.At(QPoint(x, 55)));
        QCOMPARE(Lines(e.form).at(1), QString("BOX(20,20,120,80,1)"));
        QCOMPARE(e.Lcd()->View().At(130, 60), kRedPen);  // the frame where it is dragged
        QTest::mouseRelease(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(60, 55)));
        QCOMPARE(Lines(e.form).at(1), QString("BOX(30,25,130,85,1)"));
        QCOMPARE(e.form.UndoStack()->count(), 1);
        e.form.UndoStack()->undo();
        QCOMPARE(Lines(e.form).at(1), QString("BOX(20,20,120,80,1)"));
        e.form.UndoStack()->redo();
        QCOMPARE(Lines(e.form).at(1), QString("BOX(30,25,130,85,1)"));

        // Undo pressed during a drag gives the drag up: the frame goes back, and the movements
        // after it drag nothing.
        e.Hover(QPoint(50, 50));
        QTest::mousePress(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(50, 50)));
        QTest::mouseMove(e.Lcd(), e.At(QPoint(70, 70)));
        QTest::keyClick(e.Lcd(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.form.UndoStack()->count(), 1);
        QCOMPARE(e.Lcd()->View().At(130, 50), kRedPen);
        QTest::mouseMove(e.Lcd(), e.At(QPoint(90, 90)));
        QTest::mouseRelease(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(90, 90)));
        QCOMPARE(Lines(e.form).at(1), QString("BOX(30,25,130,85,1)"));
        QCOMPARE(e.form.UndoStack()->count(), 1);
        QVERIFY(e.form.UndoStack()->canUndo() && !e.form.UndoStack()->canRedo());
    }

    void aStaleHoverAfterAllClearGrabsNothing() {
        // The pointer rested on a frame, then every line went: a press and a drag on the empty
        // screen find no frame.
        Editor e;
        e.Load("BOX(20,20,120,80,1);");
        e.Hover(QPoint(50, 50));
        ui::Responder answers;
        answers.answers = {true};
        e.Click("SpeedButton1");
        QVERIFY(e.form.Lines().empty());
        e.Drag(QPoint(50, 50), QPoint(60, 60));
        QVERIFY(e.form.Lines().empty());
        QCOMPARE(e.form.UndoStack()->count(), 1);
        QCOMPARE(int(e.Lcd()->cursor().shape()), int(Qt::ArrowCursor));
    }

    void arrowKeysMoveTheSelectedFrame() {
        Editor e;
        e.Load("DS16(5,6,'ab',1);BOX(3,20,120,80,1);");
        e.ClickLine(1);
        e.Lcd()->setFocus();
        QTest::keyClick(e.Lcd(), Qt::Key_Right);
        QCOMPARE(Lines(e.form).at(1), QString("BOX(4,20,121,80,1)"));
        QTest::keyClick(e.Lcd(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(Lines(e.form).at(1), QString("BOX(4,30,121,90,1)"));
        QTest::keyClick(e.Lcd(), Qt::Key_Left, Qt::ShiftModifier);  // stops at the left edge
        QCOMPARE(Lines(e.form).at(1), QString("BOX(0,30,117,90,1)"));
        // A run of keys on one line is one step.
        QCOMPARE(e.form.UndoStack()->count(), 1);
        QCOMPARE(Lines(e.form).at(0), QString("DS16(5,6,'ab',1)"));
        e.form.UndoStack()->undo();
        QCOMPARE(Lines(e.form).at(1), QString("BOX(3,20,120,80,1)"));
        e.form.UndoStack()->redo();
        QCOMPARE(Lines(e.form).at(1), QString("BOX(0,30,117,90,1)"));
    }

    void screenTakesTheModuleSizeAndSwitches() {
        Editor e;
        e.host.g.Rom().Device().ScreenWidth = 854;
        e.host.g.Rom().Device().ScreenHeight = 480;
        e.form.Activate();
        QCOMPARE(e.Lcd()->View().width, 854);
        QCOMPARE(e.Lcd()->View().height, 480);
        e.Load("BOX(700,400,800,470,1);");
        e.Drag(QPoint(720, 420), QPoint(740, 430));
        QCOMPARE(Lines(e.form), QStringList{"BOX(720,410,820,480,1)"});

        e.Click("hpsp");
        QCOMPARE(e.Child<QPushButton>("hpsp")->text(), QString("切换横屏"));
        QCOMPARE(e.Lcd()->View().width, 480);
        QCOMPARE(e.Lcd()->View().height, 854);
        QCOMPARE(e.host.g.Rom().Device().ScreenWidth, 480);
        QVERIFY(e.host.refreshes > 0);
        e.form.UndoStack()->undo();
        QCOMPARE(e.Lcd()->View().width, 854);
        QCOMPARE(e.Child<QPushButton>("hpsp")->text(), QString("切换竖屏"));
        QCOMPARE(Lines(e.form), QStringList{"BOX(720,410,820,480,1)"});

        // The picture is kept sharp at every zoom.
        e.Child<QComboBox>("zoom")->setCurrentIndex(3);
        QCOMPARE(e.Lcd()->Scale(), 4);
        QCOMPARE(e.Lcd()->size(), QSize(854 * 4, 480 * 4));
    }

    void theScreenStaysCentredOnItsPanel() {
        // The panel keeps the screen in its middle; a screen larger than the panel starts at its
        // top-left corner and scrolls.
        Editor e;
        auto* panel = e.Child<QScrollArea>("Panel12");
        QWidget* view = panel->viewport();
        const QRect shown = e.Lcd()->geometry();
        QVERIFY2(view->width() > shown.width() && view->height() > shown.height(), "the panel is larger than the screen");
        QVERIFY(std::abs(shown.center().x() - view->rect().center().x()) <= 1);
        QVERIFY(std::abs(shown.center().y() - view->rect().center().y()) <= 1);
        e.form.SetZoom(4);
        QApplication::processEvents();
        QCOMPARE(e.Lcd()->pos(), QPoint(0, 0));
        QVERIFY(panel->horizontalScrollBar()->maximum() > 0);
    }

    void saveScreenAsPng() {
        Editor e;
        e.Load("BOXF(0,0,40,40,2);");
        QTemporaryDir out;
        const QString file = out.filePath("screen.png");
        ui::Responder answers;
        answers.files = {file};
        e.Click("savepng");
        QImage saved(file);
        QCOMPARE(saved.size(), QSize(320, 240));
        QCOMPARE(saved.pixel(30, 30), Tgd::ModuleToDesktop(0x07E0));
    }

    // Twenty mixed edits, each one undo step; undone one by one they give back every earlier
    // text, redone they give the final one.
    void screenPixelsStaySharpWhenScaled() {
        Editor e;
        e.form.SetZoom(3);
        e.Load("PS(5,5,1);");
        e.form.SimulateDisplay();
        const QImage shown = e.Lcd()->grab().toImage();
        const int s = e.Lcd()->Scale();
        QCOMPARE(shown.size(), QSize(320 * s, 240 * s));
        const QColor red = QColor::fromRgb(Tgd::ModuleToDesktop(0xF800));
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx) QCOMPARE(shown.pixelColor(5 * s + dx, 5 * s + dy), red);
        QCOMPARE(shown.pixelColor(6 * s, 5 * s), QColor(Qt::black));
    }

};

QTEST_MAIN(TestDesignScreen)
#include "test_design_screen.moc"
