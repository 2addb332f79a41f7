// Undo and redo in the assist design editor: a scripted session of twenty edits, the keys, and
// every kind of edit undone and redone to the same text.
#include <QtTest>

#include "design_fixture.h"
#include "frame_fixture.h"
#include "support/picture_files.h"

using namespace quelmo;
using namespace quelmo::test;
namespace fs = std::filesystem;

// Each test builds a fresh Editor and reads the page back through Lines, or through Shown and the
// screen image, to tell what the form's undo stack restored.
class TestDesignUndo : public QObject {
    Q_OBJECT
private slots:
    // The history starts with the page before any edit, so after n recorded steps it holds n+1
    // entries. The undo stack must then count exactly n: twenty steps give 21 entries and 20
    // commands.
    void undoAndRedoATwentyStepSession() {
        Editor e;
        std::vector<QStringList> history{Lines(e.form)};
        // Every step must push exactly one undo command. If an action pushed none or two, the
        // count check here fails at once and names the step, rather than the undo loop failing
        // later at a confusing index.
        auto step = [&](const char* what) {
            history.push_back(Lines(e.form));
            QVERIFY2(e.form.UndoStack()->count() == int(history.size()) - 1, what);
        };
        e.Click("CBG_BOX");                      step("palette box");
        e.Click("CBG_DS16");                     step("palette text");
        e.Click("CBG_CLS");                      step("palette cls");
        // Choosing a line is not an edit, so no step follows it. It must leave the undo stack
        // alone, or every later count would be off by one.
        e.ClickLine(0);
        e.Drag(QPoint(50, 50), QPoint(70, 60));  step("drag");
        e.Drag(QPoint(120, 40), QPoint(150, 40)); step("right edge");
        e.Lcd()->setFocus();
        QTest::keyClick(e.Lcd(), Qt::Key_Down);  step("arrow");
        auto* edit = e.Child<QLineEdit>("cmdedit");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "BOX(1,2,3,4,5)"); step("typing");
        e.TypeInGrid("x2", "200");               step("grid");
        QVERIFY(e.Choose("c", e.form.ColourChooser(), "color7")); step("colour chooser");
        e.Click("SpeedButton3");                 step("copy");
        e.Click("SpeedButton2");                 step("delete");
        e.ClickLine(1);
        e.TypeInGrid("str", "hello");            step("grid string");
        e.Click("CBG_SXY");                      step("palette sxy");
        e.Click("CBG_BTN");                      step("palette button");
        QVERIFY(e.Choose("asc", e.form.KeyChooser(), "psel0")); step("key chooser");
        e.Drag(QPoint(200, 150), QPoint(190, 145)); step("drag button");  // drawn at the SXY offset
        e.Lcd()->setFocus();
        QTest::keyClick(e.Lcd(), Qt::Key_Right, Qt::ShiftModifier); step("shift arrow");
        e.ClickLine(0);
        edit->setFocus();
        // This moves the cursor to the end without selecting. The backspace then removes the last
        // character and "6)" is typed in its place. The whole typing must still come to a single
        // undo command.
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "6)");            step("typing again");
        e.Click("CBG_PL");                       step("palette line");
        e.Click("SpeedButton2");                 step("delete again");
        QCOMPARE(int(history.size()), 21);
        const QStringList final_lines = Lines(e.form);

        // The walk starts at the entry before the last. The first undo must give history[19], the
        // state before "delete again", and each further undo gives the entry one earlier, down to
        // history[0].
        for (int i = int(history.size()) - 2; i >= 0; --i) {
            QTest::mouseClick(e.Child<QToolButton>("undo"), Qt::LeftButton);
            QCOMPARE(Lines(e.form), history[size_t(i)]);
        }
        // With every command undone there is nothing left to undo, so the button must be disabled.
        QVERIFY(!e.Child<QToolButton>("undo")->isEnabled());
        for (size_t i = 1; i < history.size(); ++i) {
            // Redo by Ctrl+Shift+Z on the form replays history[1] through history[20] in order.
            // Each must match what the edit itself produced.
            e.form.setFocus();
            QTest::keyClick(&e.form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(Lines(e.form), history[i]);
        }
        QCOMPARE(Lines(e.form), final_lines);
    }

    // Undo and redo by key, in the code line box and on the screen. Each key is bound once:
    // none of them is an ambiguous shortcut.
    void undoAndRedoByKey_data() {
        // Each row holds the object name of the widget that takes focus before the keys are sent.
        QTest::addColumn<QString>("where");
        QTest::newRow("code line box") << "cmdedit";
        QTest::newRow("screen") << "LCD";
    }
    void undoAndRedoByKey() {
        QFETCH(QString, where);
        // Qt warns of an ambiguous shortcut when two active shortcuts share a key. This line turns
        // such a warning into a test failure.
        QTest::failOnWarning(QRegularExpression("Ambiguous shortcut"));
        Editor e;
        e.Load("BOX(0,0,100,100,1);");
        e.Click("CBG_PS");
        e.Click("CBG_PL");
        // The two palette clicks each append one line. Undoing them goes back through two to the
        // loaded page alone.
        const QStringList two = {"BOX(0,0,100,100,1)", "PS(0,0,1)"};
        const QStringList three = {"BOX(0,0,100,100,1)", "PS(0,0,1)", "PL(0,0,100,100,1)"};
        QCOMPARE(Lines(e.form), three);
        auto* target = e.Child<QWidget>(qPrintable(where));
        target->setFocus();
        QVERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Lines(e.form), two);
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Lines(e.form), QStringList{"BOX(0,0,100,100,1)"});
        QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Lines(e.form), two);
        // Both Ctrl+Y and Ctrl+Shift+Z redo. After the Ctrl+Y redo, the second key reaches the
        // last state.
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Lines(e.form), three);
    }

    // Every kind of edit, undone, gives back the lines, the current line, an open group design
    // and the screen as they were; redone, as the edit left them.
    void everyKindOfEditRoundTrips() {
        // prepare sets up the state to return to, such as a selected line or an open group. edit
        // must then add exactly one undo command.
        struct Case {
            const char* name;
            const char* page;
            std::function<void(Editor&)> prepare;  // before the state to come back to
            std::function<void(Editor&)> edit;
        };
        // The row is captured by value, so each case's closure keeps its own row.
        auto click_line = [](int row) { return [row](Editor& e) { e.ClickLine(row); }; };
        const Case cases[] = {
            {"palette", "CLS(0);BOX(0,0,9,9,1);", click_line(1), [](Editor& e) { e.Click("CBG_BOXF"); }},
            {"copy", "CLS(0);BOX(0,0,9,9,1);PS(3,3,1);", click_line(1), [](Editor& e) { e.Click("SpeedButton3"); }},
            {"delete", "CLS(0);BOX(0,0,9,9,1);PS(3,3,1);", click_line(1), [](Editor& e) { e.Click("SpeedButton2"); }},
            {"all clear", "CLS(0);BOX(0,0,9,9,1);", click_line(0),
             [](Editor& e) {
                 // The responder is set up, with one true answer, before the click, so it is in
                 // place while the all-clear button runs.
                 ui::Responder answers;
                 answers.answers = {true};
                 e.Click("SpeedButton1");
             }},
            {"typing", "BOX(0,0,9,9,1);PS(3,3,1);", click_line(0),
             [](Editor& e) {
                 auto* edit = e.Child<QLineEdit>("cmdedit");
                 edit->setFocus();
                 edit->end(false);
                 QTest::keyClick(edit, Qt::Key_Backspace);
                 QTest::keyClick(edit, Qt::Key_Backspace);
                 QTest::keyClicks(edit, "2)");
             }},
            {"grid", "DS16(5,6,'ab',1);", click_line(0), [](Editor& e) { e.TypeInGrid("str", "x y"); }},
            {"chooser", "BOX(0,0,9,9,1);", click_line(0),
             [](Editor& e) { QVERIFY(e.Choose("c", e.form.ColourChooser(), "color7")); }},
            {"direct edit", "CLS(0);SXY(10,20);DS16(0,0,'a',1);SXY(0,0);", click_line(1),
             [](Editor& e) {
                 // The new text moves the SXY offset from 10 to 30. Button2 applies it, and that
                 // must make one undo command.
                 e.Child<QPlainTextEdit>("yjz")->setPlainText("SXY(30,20);\nDS16(0,0,'b',1);\nSXY(0,0);");
                 e.Click("Button2");
             }},
            {"drag", "CLS(0);BOX(20,20,120,80,1);PS(3,3,1);", click_line(1),
             [](Editor& e) {
                 // The box spans x 20 to 120, so the press at 117 lands 3 pixels inside its right
                 // edge. Hovering first lets the screen see the pointer there before the press.
                 e.Hover(QPoint(117, 50));
                 QTest::mousePress(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(117, 50)));
                 QTest::mouseMove(e.Lcd(), e.At(QPoint(125, 60)));
                 QTest::mouseMove(e.Lcd(), e.At(QPoint(140, 70)));
                 QTest::mouseRelease(e.Lcd(), Qt::LeftButton, {}, e.At(QPoint(140, 70)));
             }},
            {"arrow keys", "CLS(0);BOX(20,20,120,80,1);", click_line(1),
             [](Editor& e) {
                 e.Lcd()->setFocus();
                 QTest::keyClick(e.Lcd(), Qt::Key_Left);
                 // Two key presses are made here, yet the check below allows only one new command.
                 // The left move and the shift-up resize must therefore merge into one.
                 QTest::keyClick(e.Lcd(), Qt::Key_Up, Qt::ShiftModifier);
             }},
            {"group open", "CLS(0);SXY(10,20);DS16(0,0,'a',1);BOX(0,0,20,20,1);SXY(0,0);", click_line(1),
             [](Editor& e) { e.Click("Button3"); }},
            {"group end", "CLS(0);SXY(10,20);DS16(0,0,'a',1);BOX(0,0,20,20,1);SXY(0,0);",
             [](Editor& e) {
                 e.ClickLine(1);
                 e.Click("Button3");
                 e.ClickLine(1);
             },
             [](Editor& e) { e.Click("Button13"); }},
        };
        for (const Case& c : cases) {
            Editor e;
            e.Load(c.page);
            c.prepare(e);
            // The baseline is taken after prepare, so any commands from the setup are left out of
            // the count.
            const int steps = e.form.UndoStack()->count();
            const DesignShown before = Shown(e.form);
            const QImage screen_before = e.Lcd()->Image();
            c.edit(e);
            QVERIFY2(e.form.UndoStack()->count() == steps + 1, c.name);
            const DesignShown after = Shown(e.form);
            const QImage screen_after = e.Lcd()->Image();
            // The edit must visibly change something. Otherwise the round trip below would pass
            // without testing anything.
            QVERIFY2(after != before, c.name);
            // Two rounds check that an undo and redo can be repeated, and are not spent after one
            // use.
            for (int round = 0; round < 2; ++round) {
                e.form.UndoStack()->undo();
                // The failure message carries the state that was actually shown, so a mismatch
                // shows what differed.
                QVERIFY2(Shown(e.form) == before, qPrintable(QString(c.name) + ": " + Shown(e.form).Text()));
                QVERIFY2(e.Lcd()->Image() == screen_before, c.name);
                e.form.UndoStack()->redo();
                QVERIFY2(Shown(e.form) == after, qPrintable(QString(c.name) + ": " + Shown(e.form).Text()));
                QVERIFY2(e.Lcd()->Image() == screen_after, c.name);
            }
        }
    }

};

// This supplies main, which runs every private slot as a test.
QTEST_MAIN(TestDesignUndo)
#include "test_design_undo.moc"
