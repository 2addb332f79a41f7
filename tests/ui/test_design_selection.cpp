// Several frames at once in the assist design editor: selected by clicks on the screen and in the
// line list and by a rubber band, moved by dragging and by the arrow keys, arranged from the bar;
// each of these one undo step.
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include "design_fixture.h"

using namespace quelmo;
using test::Editor;
using test::Lines;

namespace {

QList<int> ListSelection(Editor& e) {
    QList<int> rows;
    auto* list = e.Child<QListWidget>("cmdlist");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) rows << i;
    return rows;
}

QList<int> DocSelection(Editor& e) {
    QList<int> rows;
    for (int line : e.form.Document().Selected().Lines()) rows << line;
    return rows;
}

// A click on the screen at p with keys held.
void ClickAt(Editor& e, QPoint p, Qt::KeyboardModifiers held = {}) {
    e.Hover(p);
    QTest::mouseClick(e.Lcd(), Qt::LeftButton, held, e.At(p));
}

void ClickRow(Editor& e, int row, Qt::KeyboardModifiers held = {}) {
    auto* list = e.Child<QListWidget>("cmdlist");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, held, list->visualItemRect(list->item(row)).center());
}

}  // namespace

class TestDesignSelection : public QObject {
    Q_OBJECT
private slots:
    void threeFramesBandSelectedAlignLeftAndUndoInOneStep() {
        Editor e;
        e.Load("CLS(0);BOX(40,20,80,40,1);BOX(60,60,120,90,1);DS16(30,110,'ab',2);BOX(200,150,260,200,1);");
        // The band starts beside every frame and catches the three frames wholly inside it.
        e.Drag(QPoint(10, 10), QPoint(150, 140));
        QCOMPARE(DocSelection(e), (QList<int>{1, 2, 3}));
        QCOMPARE(ListSelection(e), (QList<int>{1, 2, 3}));
        QCOMPARE(e.form.CurrentLine(), 1);
        const Framebuffer fb = e.Lcd()->View();
        QCOMPARE(fb.At(80, 30), test::kRedPen);
        QCOMPARE(fb.At(120, 75), test::kRedPen);
        QCOMPARE(fb.At(260, 175), test::kWhitePen);
        QCOMPARE(e.form.UndoStack()->count(), 0);  // a selection is no edit

        auto* left = e.Child<QToolButton>("alignleft");
        QVERIFY(left && left->isVisible() && left->isEnabled());
        QTest::mouseClick(left, Qt::LeftButton);
        const QStringList aligned = {"CLS(0)", "BOX(30,20,70,40,1)", "BOX(30,60,90,90,1)", "DS16(30,110,'ab',2)",
                                     "BOX(200,150,260,200,1)"};
        QCOMPARE(Lines(e.form), aligned);
        QCOMPARE(e.form.UndoStack()->count(), 1);
        QCOMPARE(DocSelection(e), (QList<int>{1, 2, 3}));
        QCOMPARE(e.Lcd()->View().At(70, 30), test::kRedPen);  // drawn where they went

        e.form.UndoStack()->undo();
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "BOX(40,20,80,40,1)", "BOX(60,60,120,90,1)", "DS16(30,110,'ab',2)",
                                             "BOX(200,150,260,200,1)"}));
        QCOMPARE(DocSelection(e), (QList<int>{1, 2, 3}));
        e.form.UndoStack()->redo();
        QCOMPARE(Lines(e.form), aligned);
    }

    // A page whose background is one frame leaves no empty part on the screen: the band starts on
    // the grey panel around it.
    void aBandFromThePanelAroundTheScreen() {
        Editor e;
        e.Load("BOXF(0,0,319,239,8);BOX(40,20,80,40,1);BOX(60,60,120,90,1);BOX(200,150,260,200,1);");
        QWidget* panel = e.Child<QScrollArea>("Panel12")->viewport();
        const QPoint outside = e.Lcd()->mapTo(panel, e.At(QPoint(-8, -6)));
        QVERIFY(panel->rect().contains(outside));
        QTest::mousePress(panel, Qt::LeftButton, {}, outside);
        QMouseEvent move(QEvent::MouseMove, e.Lcd()->mapTo(panel, e.At(QPoint(150, 120))), QPointF(), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        QVERIFY(e.Lcd()->grab().toImage().pixelColor(e.Lcd()->Middle(150), e.Lcd()->Middle(60)) ==
                QColor::fromRgb(ui::ScreenView::kBandColour));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, e.Lcd()->mapTo(panel, e.At(QPoint(150, 120))));
        QCOMPARE(DocSelection(e), (QList<int>{1, 2}));
        QCOMPARE(Lines(e.form).at(0), QString("BOXF(0,0,319,239,8)"));  // the background stayed
        QVERIFY(e.Lcd()->hasFocus());  // the arrow keys move what the band caught
    }

    void clicksOnTheScreenAndInTheLineListSelect() {
        Editor e;
        e.Load("CLS(0);BOX(10,10,50,40,1);BOX(70,10,110,40,1);BOX(130,10,170,40,1);BOX(190,10,230,40,1);");
        ClickAt(e, QPoint(20, 20));
        QCOMPARE(DocSelection(e), QList<int>{1});
        ClickAt(e, QPoint(140, 20), Qt::ControlModifier);
        QCOMPARE(DocSelection(e), (QList<int>{1, 3}));
        QCOMPARE(e.form.CurrentLine(), 3);
        ClickRow(e, 4, Qt::ShiftModifier);  // from the anchor, the line Ctrl+click added
        QCOMPARE(DocSelection(e), (QList<int>{3, 4}));
        QCOMPARE(ListSelection(e), (QList<int>{3, 4}));
        ClickRow(e, 1, Qt::ControlModifier);
        QCOMPARE(DocSelection(e), (QList<int>{1, 3, 4}));
        QCOMPARE(e.Lcd()->View().At(50, 25), test::kRedPen);
        QCOMPARE(e.Lcd()->View().At(110, 25), test::kWhitePen);
        ClickAt(e, QPoint(140, 20), Qt::ControlModifier);  // and out again
        QCOMPARE(DocSelection(e), (QList<int>{1, 4}));
        // A plain click on one of several selected frames selects it alone.
        ClickAt(e, QPoint(200, 20));
        QCOMPARE(DocSelection(e), QList<int>{4});
        // The status line shows the current frame and, with several, how many.
        ClickRow(e, 1, Qt::ControlModifier);
        QVERIFY2(e.Child<QLabel>("designstatus")->text().contains("BOX: x 10  y 10  w 40  h 30"),
                 qPrintable(e.Child<QLabel>("designstatus")->text()));
        QVERIFY(e.Child<QLabel>("designstatus")->text().contains("2 lines selected"));
    }

    void theSelectionMovesByDragAndByArrowKeys() {
        Editor e;
        e.Load("BOX(20,20,60,50,1);BOX(100,30,140,70,1);BOX(200,100,240,140,1);");
        ClickAt(e, QPoint(30, 30));
        ClickAt(e, QPoint(110, 40), Qt::ControlModifier);
        // Alt: the drag is not snapped.
        e.Drag(QPoint(110, 40), QPoint(130, 50), Qt::AltModifier);
        QCOMPARE(Lines(e.form), (QStringList{"BOX(40,30,80,60,1)", "BOX(120,40,160,80,1)", "BOX(200,100,240,140,1)"}));
        QCOMPARE(e.form.UndoStack()->count(), 1);
        QCOMPARE(DocSelection(e), (QList<int>{0, 1}));

        e.Lcd()->setFocus();
        QTest::keyClick(e.Lcd(), Qt::Key_Right);
        QTest::keyClick(e.Lcd(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(Lines(e.form), (QStringList{"BOX(41,20,81,50,1)", "BOX(121,30,161,70,1)", "BOX(200,100,240,140,1)"}));
        // The set stops as a whole at the screen's top edge.
        QTest::keyClick(e.Lcd(), Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(e.Lcd(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(Lines(e.form), (QStringList{"BOX(41,0,81,30,1)", "BOX(121,10,161,50,1)", "BOX(200,100,240,140,1)"}));
        QCOMPARE(e.form.UndoStack()->count(), 2);  // the keys of one run are one step
        e.form.UndoStack()->undo();
        QCOMPARE(Lines(e.form), (QStringList{"BOX(40,30,80,60,1)", "BOX(120,40,160,80,1)", "BOX(200,100,240,140,1)"}));
        e.form.UndoStack()->undo();
        QCOMPARE(Lines(e.form), (QStringList{"BOX(20,20,60,50,1)", "BOX(100,30,140,70,1)", "BOX(200,100,240,140,1)"}));
    }

    // A single frame moved by the mouse or the keys goes through the same rebuild as several: a
    // menu keeps the height of one item, a text its right-edge limit, moved along.
    void oneFrameMovedKeepsItsOwnSizesAndLimit() {
        Editor e;
        e.Load("MENU(20,0,180,30,24,10,50,16,8,7,3,1);DS16(250,220,'ab',1,300);");
        e.Drag(QPoint(50, 50), QPoint(60, 55), Qt::AltModifier);
        QCOMPARE(Lines(e.form).at(0), QString("MENU(30,5,180,30,24,10,50,16,8,7,3,1)"));
        e.form.UndoStack()->undo();
        e.ClickLine(0);
        e.Lcd()->setFocus();
        QTest::keyClick(e.Lcd(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(Lines(e.form).at(0), QString("MENU(20,10,180,30,24,10,50,16,8,7,3,1)"));
        e.ClickLine(1);
        QTest::keyClick(e.Lcd(), Qt::Key_Left);
        QCOMPARE(Lines(e.form).at(1), QString("DS16(249,220,'ab',1,299)"));
        e.Drag(QPoint(255, 225), QPoint(235, 215), Qt::AltModifier);
        QCOMPARE(Lines(e.form).at(1), QString("DS16(229,210,'ab',1,279)"));
    }

    void theArrangeBarNeedsEnoughFrames_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("lines");
        const QString a = "BOX(10,10,50,30,1)", b = "BOX(70,50,150,60,1)", c = "BOX(200,20,220,100,1)";
        QTest::newRow("right") << "alignright" << QStringList{"BOX(180,10,220,30,1)", "BOX(140,50,220,60,1)", c};
        QTest::newRow("top") << "aligntop" << QStringList{a, "BOX(70,10,150,20,1)", "BOX(200,10,220,90,1)"};
        QTest::newRow("bottom") << "alignbottom" << QStringList{"BOX(10,80,50,100,1)", "BOX(70,90,150,100,1)", c};
        QTest::newRow("centre") << "aligncentre" << QStringList{"BOX(95,10,135,30,1)", "BOX(75,50,155,60,1)", "BOX(105,20,125,100,1)"};
        QTest::newRow("middle") << "alignmiddle" << QStringList{"BOX(10,45,50,65,1)", b, "BOX(200,15,220,95,1)"};
        QTest::newRow("across") << "distributeacross" << QStringList{a, "BOX(85,50,165,60,1)", c};
        // Down, the tall frame lies between the others: the gaps even out below nothing.
        QTest::newRow("down") << "distributedown" << QStringList{a, b, "BOX(200,0,220,80,1)"};
        // The current line (the first clicked) gives the size.
        QTest::newRow("width") << "samewidth" << QStringList{a, "BOX(70,50,110,60,1)", "BOX(200,20,240,100,1)"};
        QTest::newRow("height") << "sameheight" << QStringList{a, "BOX(70,50,150,70,1)", "BOX(200,20,220,40,1)"};
    }
    void theArrangeBarNeedsEnoughFrames() {
        QFETCH(QString, button);
        QFETCH(QStringList, lines);
        Editor e;
        e.Load("BOX(10,10,50,30,1);BOX(70,50,150,60,1);BOX(200,20,220,100,1);");
        auto* b = e.Child<QToolButton>(qPrintable(button));
        QVERIFY(b);
        QVERIFY(!b->isEnabled());
        ClickAt(e, QPoint(20, 15));
        ClickAt(e, QPoint(80, 52), Qt::ControlModifier);
        const bool spread = button.startsWith("distribute");
        QCOMPARE(b->isEnabled(), !spread);
        ClickAt(e, QPoint(205, 30), Qt::ControlModifier);
        ClickAt(e, QPoint(20, 15), Qt::ControlModifier);  // the first frame out and in again: current
        ClickAt(e, QPoint(20, 15), Qt::ControlModifier);
        QCOMPARE(e.form.CurrentLine(), 0);
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(Lines(e.form), lines);
        QCOMPARE(e.form.UndoStack()->count(), 1);
        e.form.UndoStack()->undo();
        QCOMPARE(Lines(e.form), (QStringList{"BOX(10,10,50,30,1)", "BOX(70,50,150,60,1)", "BOX(200,20,220,100,1)"}));
    }
};

QTEST_MAIN(TestDesignSelection)
#include "test_design_selection.moc"
