// The problem list docked in the main window under both design editors: checked again as the
// user types, a flag that goes once the font is set up and the image built, and a double-click
// that lands on the page and line. Windows without a list hide it.
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>
#include <filesystem>

#include "check/ui/problem_panel.h"
#include "core/gbk.h"
#include "core/hashtable.h"
#include "editors/pages.h"
#include "editors/ui/editcmd_form.h"
#include "fonts/build_run.h"
#include "fonts/settings.h"
#include "frame_fixture.h"
#include "ui/messages.h"

using namespace quelmo;

namespace {

struct Hosted : test::Frame {
    explicit Hosted(const char* window) {
        OpenOffline();
        main->Navigate(window);
    }
    ui::ProblemPanel* Panel() { return main->findChild<ui::ProblemPanel*>("problems"); }
    QTreeWidget* List() { return Panel()->findChild<QTreeWidget*>("problemlist"); }
    ui::Teditcmdform* Design() { return qobject_cast<ui::Teditcmdform*>(main->Window("editcmd")); }
    template <class T>
    T* In(const char* window, const char* name) {
        return main->Window(window)->findChild<T*>(name);
    }
    // Each row as "severity page:line: message".
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = List()->topLevelItem(i);
            rows << r->text(0) + " " + r->text(1) + ":" + r->text(2) + ": " + r->text(3);
        }
        return rows;
    }
    // A double-click as the window system sends it: a click, then the second press as one.
    void DoubleClickRow(int row) {
        List()->scrollToItem(List()->topLevelItem(row));
        const QPoint at = List()->visualItemRect(List()->topLevelItem(row)).center();
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, at);
    }
    void ClickRow(const char* window, const char* list_name, int row) {
        auto* list = In<QListWidget>(window, list_name);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
};

}  // namespace

class TestProblemPanel : public QObject {
    Q_OBJECT
private slots:
    void aTextWithoutItsFontIsFlaggedUntilTheFontIsSetUp() {
        Hosted h("editcmd");
        QVERIFY(h.Panel()->isVisible());
        h.Design()->LoadText("CLS(0);DS24(0,0,'AB',1);");
        QCOMPARE(h.Rows(), QStringList{"error :2: DS24: no 24-pixel ASC font is set up for \"AB\""});

        // The font setup: a face for every size and the font build; the refresh builds the
        // image, and the list knows the fonts from then on.
        THashTable& store = h.g->Settings();
        for (int n : fontset::kSizes) {
            fontset::ApplyAsc(store, n, {Utf8ToGbk("DejaVu Sans"), false, fontset::kAscAll, ""});
            QVERIFY(fontset::ApplyChinese(store, n, {Utf8ToGbk("宋体"), fontset::kHzPart, Utf8ToGbk("汉")}).ok());
        }
        QVERIFY(RunFontBuild(h.g->Makefont(), store, h.g->Workspace(), {}).ok());
        QCOMPARE(h.Rows().size(), 1);  // not before the image is built
        ui::Responder answers;
        QTest::mouseClick(h.main->findChild<QWidget*>("StatusPanel")->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QCOMPARE(h.Rows(), QStringList{});
        QCOMPARE(h.Panel()->windowTitle(), QString("Problems"));

        // A character the small library lacks is flagged again as it is typed.
        h.ClickRow("editcmd", "cmdlist", 1);
        auto* edit = h.In<QLineEdit>("editcmd", "cmdedit");
        edit->setFocus();
        edit->setCursorPosition(QString("DS24(0,0,'AB").size());
        QInputMethodEvent chinese;  // Chinese text arrives as an input method's commit
        chinese.setCommitString(QString::fromUtf8("字"));
        QApplication::sendEvent(edit, &chinese);
        QCOMPARE(h.Rows(), QStringList{QString::fromUtf8("error :2: DS24: \"字\" not in the 24-pixel small library")});

        // Windows without a list of their own hide it; the batch editor shows its own.
        h.main->Navigate("sync");
        QVERIFY(!h.Panel()->isVisible());
        h.main->Navigate("pjm");
        QVERIFY(h.Panel()->isVisible());
        QCOMPARE(h.Rows(), QStringList{});
    }

    void theDesignListFollowsTypingAndADoubleClickLandsOnTheLine() {
        Hosted h("editcmd");
        h.Design()->LoadText("CLS(0);BOX(0,0,10,10,1);PS(5,5,2);PL(0,0,9,9,1);");
        QVERIFY(h.Rows().isEmpty());
        h.ClickRow("editcmd", "cmdlist", 2);
        auto* edit = h.In<QLineEdit>("editcmd", "cmdedit");
        edit->setFocus();
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "99)");  // each key checks again
        QCOMPARE(h.Rows(), QStringList{"error :3: PS: colour 99 is over 63"});
        QCOMPARE(h.Panel()->windowTitle(), QString("Problems: 1 errors, 0 warnings"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "1,1)");
        QCOMPARE(h.Rows(), QStringList{"warning :3: PS: 4 parameters given; the module reads 3"});

        h.ClickRow("editcmd", "cmdlist", 0);
        const QPoint row = h.List()->visualItemRect(h.List()->topLevelItem(0)).center();
        QTest::mouseClick(h.List()->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(h.Design()->CurrentLine(), 0);  // a single click only chooses the row
        h.DoubleClickRow(0);
        QCOMPARE(h.Design()->CurrentLine(), 2);
        QCOMPARE(edit->text(), QString("PS(5,5,1,1)"));
        QCOMPARE(h.In<QListWidget>("editcmd", "cmdlist")->currentRow(), 2);
        // An undo checks again too.
        h.Design()->UndoStack()->undo();
        QVERIFY(h.Rows().isEmpty());
    }

    void theBatchListChecksTheEditAreaAndEveryPageAndGoesToThem() {
        Hosted h("start");
        // Page 10 as stored: its third statement, laid out one a line, draws off the screen.
        h.g->Settings().SetValue(PageTextKey(9), "CLS(0);BOX(0,0,9,9,1);PS(5000,5,1);");
        h.main->Navigate("pjm");
        QCOMPARE(h.Rows().size(), 1);
        QVERIFY2(h.Rows().at(0).startsWith("error 10:3: PS"), qPrintable(h.Rows().at(0)));

        // Page 2 chosen and typed into: its lines are checked as typed, numbered as shown.
        h.ClickRow("pjm", "plist", 1);
        auto* area = h.In<QPlainTextEdit>("pjm", "txmemo");
        area->setFocus();
        QTest::keyClicks(area, "CLS(0);");
        QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, "PS(5,5,99);");
        QCOMPARE(h.Rows().size(), 2);
        QCOMPARE(h.Rows().at(0), QString("error 2:2: PS: colour 99 is over 63"));

        // A double-click on the other page's problem chooses that page and its line.
        h.DoubleClickRow(1);
        QCOMPARE(h.In<QLabel>("pjm", "pjmbh")->text(), QString("10"));
        QCOMPARE(area->textCursor().block().blockNumber(), 2);
        QCOMPARE(area->textCursor().selectedText(), QString("PS(5000,5,1);"));
        // Page 2 was never saved: only page 10's problem is left, and back on it the line.
        QCOMPARE(h.Rows().size(), 1);
        h.DoubleClickRow(0);
        QCOMPARE(area->textCursor().block().blockNumber(), 2);
    }
};

QTEST_MAIN(TestProblemPanel)
#include "test_problem_panel.moc"
