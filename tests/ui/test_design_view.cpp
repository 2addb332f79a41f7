// What the assist design editor's screen shows besides the page: snapping with its guide lines
// while frames are dragged (Alt: none), the snapping grid the project keeps, the rulers at every
// zoom, the status line, and the choice of frames and labels.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

#include "core/hashtable.h"
#include "design_fixture.h"
#include "editors/ui/ruler.h"

using namespace quelmo;
using test::Editor;
using test::Lines;

namespace {

const QColor kGuide = QColor::fromRgb(ui::ScreenView::kGuideColour);

// The screen as the user sees it, overlays included.
QImage Shown(Editor& e) { return e.Lcd()->grab().toImage(); }

// The widget columns (or rows) along a line of the shown screen that are of colour c.
QList<int> Columns(const QImage& image, int row, const QColor& c) {
    QList<int> out;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, row) == c) out << x;
    return out;
}

QString StatusLine(Editor& e) { return e.Child<QLabel>("designstatus")->text(); }

}  // namespace

class TestDesignView : public QObject {
    Q_OBJECT
private slots:
    // A frame dragged close to another's left edge lands on it, and a thin guide shows where,
    // one desktop pixel wide through the middle of the module pixels at any zoom. The reach is 4
    // desktop pixels whatever the zoom. With Alt held the same drag lands where the pointer put it.
    void aDragSnapsToAnotherFramesEdgeWithAGuide_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("to");  // where the pointer goes: the left edge lands 100 pixels left of it
        QTest::addColumn<bool>("snaps");
        QTest::newRow("1x, 2 pixels off") << 1 << 108 << true;
        QTest::newRow("3x, 1 pixel off") << 3 << 109 << true;
        QTest::newRow("3x, 2 pixels off: 6 on the desktop") << 3 << 108 << false;
    }
    void aDragSnapsToAnotherFramesEdgeWithAGuide() {
        QFETCH(int, zoom);
        QFETCH(int, to);
        QFETCH(bool, snaps);
        Editor e;
        e.form.SetZoom(zoom);
        e.Load("BOX(100,50,160,100,1);BOX(20,150,60,190,1);");
        const QString free = QStringLiteral("BOX(%1,150,%2,190,1)").arg(to - 10).arg(to + 30);
        e.Hover(QPoint(30, 160));
        QTest::mousePress(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(30, 160)));
        e.MoveHeld(QPoint(to, 160));
        QImage shown = Shown(e);
        // Between the two frames only the guide stands on column 100, from the other frame's
        // top to the dragged one's bottom.
        const int row = e.Lcd()->Middle(125);
        QCOMPARE(Columns(shown, row, kGuide), snaps ? QList<int>{e.Lcd()->Middle(100)} : QList<int>{});
        if (snaps) {
            QCOMPARE(shown.pixelColor(e.Lcd()->Middle(100), e.Lcd()->Middle(50)), kGuide);
            QCOMPARE(shown.pixelColor(e.Lcd()->Middle(100), e.Lcd()->Middle(190)), kGuide);
            QVERIFY(shown.pixelColor(e.Lcd()->Middle(100), e.Lcd()->Middle(49)) != kGuide);
            QVERIFY2(StatusLine(e).contains("BOX: x 100  y 150  w 40  h 40"), qPrintable(StatusLine(e)));  // live
        }
        QVERIFY(StatusLine(e).contains(QStringLiteral("x %1  y 160").arg(to)));
        QTest::mouseRelease(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(to, 160)));
        QCOMPARE(Lines(e.form).at(1), snaps ? QString("BOX(100,150,140,190,1)") : free);
        QVERIFY(Columns(Shown(e), row, kGuide).isEmpty());  // the guide goes with the drag

        e.form.UndoStack()->undo();
        e.Hover(QPoint(30, 160));
        QTest::mousePress(e.Lcd(), Qt::LeftButton, Qt::AltModifier, e.At(QPoint(30, 160)));
        e.MoveHeld(QPoint(to, 160), Qt::AltModifier);
        QVERIFY(Columns(Shown(e), row, kGuide).isEmpty());
        QTest::mouseRelease(e.Lcd(), Qt::LeftButton, Qt::AltModifier, e.At(QPoint(to, 160)));
        QCOMPARE(Lines(e.form).at(1), free);
    }

    void edgesSnapAndTheScreensEdgeStaysOutOfReach_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("line");
        // The right edge catches another frame's right edge, the bottom edge another's top.
        QTest::newRow("right edge") << QPoint(59, 170) << QPoint(157, 170) << "BOX(20,150,160,190,1)";
        QTest::newRow("bottom edge") << QPoint(40, 189) << QPoint(40, 198) << "BOX(20,150,60,200,1)";
        // The screen's right edge is no target for an edge: it would leave the box as it was.
        QTest::newRow("near the screen's edge") << QPoint(59, 170) << QPoint(317, 170) << "BOX(20,150,318,190,1)";
    }
    void edgesSnapAndTheScreensEdgeStaysOutOfReach() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QString, line);
        Editor e;
        e.Load("BOX(100,50,160,100,1);BOX(20,150,60,190,1);BOX(200,200,250,210,1);");
        e.ClickLine(1);
        e.Drag(from, to);
        QCOMPARE(Lines(e.form).at(1), line);
    }

    // The grid: off in a new project, set in the editor, kept in the project's settings, and a
    // drag lands on it where no frame or screen line is near.
    void theSnappingGrid() {
        Editor e;
        auto* grid = e.Child<QSpinBox>("gridsize");
        QCOMPARE(grid->text(), QString("off"));
        e.Load("BOX(13,17,53,47,1);");
        e.Drag(QPoint(20, 20), QPoint(30, 30));
        QCOMPARE(Lines(e.form).at(0), QString("BOX(23,27,63,57,1)"));
        QVERIFY(e.host.g.Settings().GetValue("GridSize").empty());  // nothing written unasked

        grid->setFocus();
        grid->selectAll();
        QTest::keyClicks(grid, "10");
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(e.host.g.Settings().GetInt("GridSize"), 10);
        e.form.UndoStack()->undo();
        e.Drag(QPoint(20, 20), QPoint(30, 30));
        QCOMPARE(Lines(e.form).at(0), QString("BOX(20,30,60,60,1)"));
        // Its points show where they are far enough apart to see.
        const QImage shown = Shown(e);
        QCOMPARE(shown.pixelColor(e.Lcd()->Middle(250), e.Lcd()->Middle(200)), QColor::fromRgb(ui::ScreenView::kGridColour));
        QCOMPARE(shown.pixelColor(e.Lcd()->Middle(251), e.Lcd()->Middle(200)), QColor(Qt::black));

        // Another editor window over the same project finds the grid the project keeps.
        ui::Teditcmdform other(e.host);
        other.show();
        QCOMPARE(other.findChild<QSpinBox*>("gridsize")->value(), 10);
        // Back down below the smallest grid: off again.
        grid->setValue(1);
        QCOMPARE(e.host.g.Settings().GetInt("GridSize"), 0);
        QCOMPARE(grid->text(), QString("off"));
    }

    // The rulers line up with the screen and are scaled to the zoom: a labelled tick every 50
    // pixels at 1x and every 20 at 3x, each one desktop pixel wide; the pointer is marked on both.
    void rulersFollowTheScreenAndTheZoom_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("1x") << 1 << 50 << 10;
        QTest::newRow("3x") << 3 << 20 << 5;
    }
    void rulersFollowTheScreenAndTheZoom() {
        QFETCH(int, zoom);
        QFETCH(int, major);
        QFETCH(int, minor);
        Editor e;
        e.form.SetZoom(zoom);
        QApplication::processEvents();
        auto* top = e.Child<ui::Ruler>("topruler");
        auto* left = e.Child<ui::Ruler>("leftruler");
        QVERIFY(top && left && top->isVisible() && left->isVisible());
        // Module pixel 0 of the ruler is the screen's first column (row), wherever the panel put it.
        QCOMPARE(top->mapTo(&e.form, QPoint(top->Origin(), 0)).x(), e.Lcd()->mapTo(&e.form, QPoint(0, 0)).x());
        QCOMPARE(left->mapTo(&e.form, QPoint(0, left->Origin())).y(), e.Lcd()->mapTo(&e.form, QPoint(0, 0)).y());

        const QImage ruler = top->grab().toImage();
        const QColor ink(60, 60, 60);
        const int base = ruler.height() - 2;  // every tick reaches down to the screen
        auto at = [&](int pixel) { return top->Origin() + pixel * zoom; };
        QCOMPARE(ruler.pixelColor(at(major), base), ink);
        QCOMPARE(ruler.pixelColor(at(major), ruler.height() - 9), ink);  // a long, labelled tick
        QCOMPARE(ruler.pixelColor(at(minor), base), ink);
        QVERIFY(ruler.pixelColor(at(minor), ruler.height() - 9) != ink);  // a short one
        QVERIFY(ruler.pixelColor(at(minor) + 1, base) != ink);
        QVERIFY(ruler.pixelColor(at(minor) - 1, base) != ink);

        e.Hover(QPoint(100, 60));
        QCOMPARE(top->Pointer(), 100);
        QCOMPARE(left->Pointer(), 60);
        QCOMPARE(top->grab().toImage().pixelColor(at(100) + zoom / 2, 2), QColor::fromRgb(ui::Ruler::kPointerColour));
        QCOMPARE(StatusLine(e), QString("x 100  y 60"));
    }

    void framesAndLabelsCanBeLeftOut() {
        Editor e;
        e.Load("BOX(10,10,60,40,0);BOX(100,10,150,40,0);");
        e.ClickLine(1);
        auto* frames = e.Child<QComboBox>("frames");
        auto* labels = e.Child<QCheckBox>("labels");
        QCOMPARE(frames->currentIndex(), 0);
        QVERIFY(labels->isChecked());
        auto shown = [&] {
            const Framebuffer fb = e.Lcd()->View();
            return QList<uint32_t>{fb.At(60, 25), fb.At(11, 13), fb.At(150, 25), fb.At(101, 13)};
        };
        const uint32_t none = test::kBlack;
        QCOMPARE(shown(), (QList<uint32_t>{test::kWhitePen, test::kLabel, test::kRedPen, test::kLabel}));
        frames->setCurrentIndex(1);  // the selected line's only
        QCOMPARE(shown(), (QList<uint32_t>{none, none, test::kRedPen, test::kLabel}));
        QTest::mouseClick(labels, Qt::LeftButton, {}, QPoint(8, labels->height() / 2));
        QCOMPARE(shown(), (QList<uint32_t>{none, none, test::kRedPen, none}));
        frames->setCurrentIndex(2);
        QCOMPARE(shown(), (QList<uint32_t>{none, none, none, none}));
        // Frames that are not drawn are still there to grab.
        e.Drag(QPoint(20, 20), QPoint(25, 22), Qt::AltModifier);
        QCOMPARE(Lines(e.form).at(0), QString("BOX(15,12,65,42,0)"));
        QCOMPARE(e.Lcd()->View().At(65, 25), none);
    }
};

QTEST_MAIN(TestDesignView)
#include "test_design_view.moc"
