// The problem list under the assist design editor: checked again as the user types, a flag that
// goes once the font is set up and built, and a double-click that lands on the line. The test
// hosts the panel as the frame does: it hands the panel the project's facts and the editor's
// check, and takes a double-click to the editor.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>
#include <filesystem>

#include "check/ui/problem_panel.h"
#include "core/hashtable.h"
#include "design_fixture.h"
#include "fonts/build_run.h"
#include "fonts/settings.h"
#include "shell/context.h"

using namespace quelmo;
using test::Editor;
using test::Lines;

namespace {

struct Hosted {
    Hosted() {
        panel.SetFacts(ui::ProjectFacts(e.host.g));
        panel.Watch([this](const check::Facts& facts) { return e.form.Problems(facts); });
        QObject::connect(&e.form, &ui::Teditcmdform::designChanged, &panel, &ui::ProblemPanel::Refresh);
        QObject::connect(&panel, &ui::ProblemPanel::problemActivated, &e.form,
                         [this](int, int line) { e.form.GoToLine(line); });
        panel.show();
    }
    QTreeWidget* List() { return panel.findChild<QTreeWidget*>("problemlist"); }
    // Each row as "severity line: message".
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = List()->topLevelItem(i);
            rows << r->text(0) + " " + r->text(2) + ": " + r->text(3);
        }
        return rows;
    }

    Editor e;
    ui::ProblemPanel panel;
};

}  // namespace

class TestProblemPanel : public QObject {
    Q_OBJECT
private slots:
    void aTextWithoutItsFontIsFlaggedUntilTheFontIsSetUp() {
        Hosted h;
        h.e.Load("CLS(0);DS24(0,0,'AB',1);");
        QCOMPARE(h.Rows(), QStringList{"error 2: DS24: no 24-pixel ASC font is set up for \"AB\""});

        // The font setup: a face for every size, then the font build, then the image built
        // again, after which the frame hands the panel the project's facts afresh.
        THashTable& store = h.e.host.g.Settings();
        for (int n : fontset::kSizes) {
            fontset::ApplyAsc(store, n, {Utf8ToGbk("DejaVu Sans"), false, fontset::kAscAll, ""});
            QVERIFY(fontset::ApplyChinese(store, n, {Utf8ToGbk("宋体"), fontset::kHzPart, Utf8ToGbk("汉")}).ok());
        }
        std::filesystem::create_directories(h.e.host.g.Workspace());
        QVERIFY(RunFontBuild(h.e.host.g.Makefont(), store, h.e.host.g.Workspace(), {}).ok());
        h.panel.SetFacts(ui::ProjectFacts(h.e.host.g));
        QCOMPARE(h.Rows(), QStringList{});
        QCOMPARE(h.panel.windowTitle(), QString("Problems"));

        // A character the small library lacks is flagged again as it is typed.
        h.e.ClickLine(1);
        auto* edit = h.e.Child<QLineEdit>("cmdedit");
        edit->setFocus();
        edit->setCursorPosition(QString("DS24(0,0,'AB").size());
        QInputMethodEvent chinese;  // Chinese text arrives as an input method's commit
        chinese.setCommitString(QString::fromUtf8("字"));
        QApplication::sendEvent(edit, &chinese);
        QCOMPARE(h.Rows(), QStringList{QString::fromUtf8("error 2: DS24: \"字\" not in the 24-pixel small library")});
    }

    void theListFollowsTypingAndADoubleClickLandsOnTheLine() {
        Hosted h;
        h.e.Load("CLS(0);BOX(0,0,10,10,1);PS(5,5,2);PL(0,0,9,9,1);");
        QVERIFY(h.Rows().isEmpty());
        h.e.ClickLine(2);
        auto* edit = h.e.Child<QLineEdit>("cmdedit");
        edit->setFocus();
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "99)");  // each key checks again
        QCOMPARE(h.Rows(), QStringList{"error 3: PS: colour 99 is over 63"});
        QCOMPARE(h.panel.windowTitle(), QString("Problems: 1 errors, 0 warnings"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "1,1)");
        QCOMPARE(h.Rows(), QStringList{"warning 3: PS: 4 parameters given; the module reads 3"});

        h.e.ClickLine(0);
        QTreeWidget* list = h.List();
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        // A double-click as the window system sends it: a click, then the second press as a double-click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(h.e.form.CurrentLine(), 0);  // a single click only chooses the row
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(h.e.form.CurrentLine(), 2);
        QCOMPARE(edit->text(), QString("PS(5,5,1,1)"));
        QCOMPARE(h.e.Child<QListWidget>("cmdlist")->currentRow(), 2);
        // An undo checks again too.
        h.e.form.UndoStack()->undo();
        QVERIFY(h.Rows().isEmpty());
    }
};

QTEST_MAIN(TestProblemPanel)
#include "test_problem_panel.moc"
