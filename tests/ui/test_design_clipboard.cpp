// Code lines through the system clipboard as plain command text: copied on one page and pasted on
// another, in another project, from any text editor (a group stays one line), cut; each paste and
// cut one undo step. A text box keeps its own copy and paste.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QUndoStack>
#include <QtTest>

#include "design_fixture.h"

using namespace quelmo;
using test::Editor;
using test::Lines;

namespace {

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

// The keys pressed where the user's eyes are: on the screen.
void Keys(Editor& e, Qt::Key key) {
    e.Lcd()->setFocus();
    QTest::keyClick(e.Lcd(), key, Qt::ControlModifier);
}

void ImportPage(Editor& e, const char* utf8) {
    e.host.State().Edit().SetText(Utf8ToGbk(utf8));
    e.form.ImportCommand();
}

}  // namespace

class TestDesignClipboard : public QObject {
    Q_OBJECT
private slots:
    void linesCopiedOnOnePagePasteIntoAnotherAndAnotherProject() {
        Editor e;
        ImportPage(e, "CLS(0);\r\nBOX(10,10,60,40,1);\r\nSXY(100,50);DS16(0,0,'汉字',1);SXY(0,0);\r\nPS(5,5,2);");
        e.ClickLine(1);
        auto* list = e.Child<QListWidget>("cmdlist");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, list->visualItemRect(list->item(2)).center());
        Keys(e, Qt::Key_C);
        const QString copied = QString::fromUtf8("BOX(10,10,60,40,1);\r\nSXY(100,50);DS16(0,0,'汉字',1);SXY(0,0);");
        QCOMPARE(Clipboard()->text(), copied);
        QVERIFY(Clipboard()->mimeData()->hasFormat("text/plain"));
        QCOMPARE(e.form.UndoStack()->count(), 0);  // a copy changes nothing

        // Page 2: the lines go in after the current line and come out selected.
        ImportPage(e, "CLS(3);\r\nPL(0,0,100,100,1);");
        e.ClickLine(0);
        Keys(e, Qt::Key_V);
        const QStringList pasted = {"CLS(3)", "BOX(10,10,60,40,1)", "[SXY(100,50);DS16(0,0,'汉字',1);SXY(0,0);]",
                                    "PL(0,0,100,100,1)"};
        QCOMPARE(Lines(e.form), pasted);
        QCOMPARE(e.form.Document().Selected().Lines(), (std::vector<int>{1, 2}));
        QCOMPARE(e.form.CurrentLine(), 1);
        QCOMPARE(e.form.UndoStack()->count(), 1);
        QCOMPARE(e.Lcd()->View().At(60, 25), test::kRedPen);  // drawn, selected
        e.form.UndoStack()->undo();
        QCOMPARE(Lines(e.form), (QStringList{"CLS(3)", "PL(0,0,100,100,1)"}));
        QCOMPARE(e.form.CurrentLine(), 0);
        e.form.UndoStack()->redo();
        QCOMPARE(Lines(e.form), pasted);

        // Another project in another working folder: with no current line they go at the end.
        Editor other;
        ImportPage(other, "BOXF(0,0,20,20,4);");
        Keys(other, Qt::Key_V);
        QCOMPARE(Lines(other.form), (QStringList{"BOXF(0,0,20,20,4)", "BOX(10,10,60,40,1)",
                                                 "[SXY(100,50);DS16(0,0,'汉字',1);SXY(0,0);]"}));
        QVERIFY(other.host.dir.path() != e.host.dir.path());
    }

    // Text from a text editor goes through the editor's own import rule: the group it holds
    // stays one line, and spaces and line breaks between statements go.
    void textFromATextEditorKeepsItsGroup() {
        Editor e;
        e.Load("CLS(0);");
        e.ClickLine(0);
        Clipboard()->setText(QString::fromUtf8("SXY(10,20);\n  DS16(0,0,'a b',1);\nSXY(0,0);\n BOX(0,0,5,5,1);\n"));
        Keys(e, Qt::Key_V);
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "[SXY(10,20);DS16(0,0,'a b',1);SXY(0,0);]", "BOX(0,0,5,5,1)"}));
        // Text without a statement pastes nothing and makes no step.
        Clipboard()->setText(" \n");
        Keys(e, Qt::Key_V);
        QCOMPARE(e.form.UndoStack()->count(), 1);
    }

    void cutTakesTheSelectedLinesInOneStep() {
        Editor e;
        e.Load("CLS(0);BOX(10,10,60,40,1);PS(5,5,2);PL(0,0,9,9,1);");
        e.ClickLine(1);
        auto* list = e.Child<QListWidget>("cmdlist");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(3)).center());
        Keys(e, Qt::Key_X);
        QCOMPARE(Clipboard()->text(), QString("BOX(10,10,60,40,1);\r\nPL(0,0,9,9,1);"));
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "PS(5,5,2)"}));
        QCOMPARE(e.form.UndoStack()->count(), 1);
        e.form.UndoStack()->undo();
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "BOX(10,10,60,40,1)", "PS(5,5,2)", "PL(0,0,9,9,1)"}));
        QCOMPARE(e.form.Document().Selected().Lines(), (std::vector<int>{1, 3}));
    }

    void theLineBoxKeepsItsOwnCopyAndPaste() {
        Editor e;
        e.Load("BOX(10,10,60,40,1);");
        e.ClickLine(0);
        auto* edit = e.Child<QLineEdit>("cmdedit");
        edit->setFocus();
        edit->setSelection(0, 3);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard()->text(), QString("BOX"));
        edit->setCursorPosition(3);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString("BOXBOX(10,10,60,40,1)"));
        QCOMPARE(e.form.Lines().size(), size_t(1));
    }
};

QTEST_MAIN(TestDesignClipboard)
#include "test_design_clipboard.moc"
