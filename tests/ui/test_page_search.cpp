// Find and replace across the stored pages: matches listed by page and line, a double-click that
// names its page and line, and "replace all" that refuses a page it would push to 1024 bytes,
// changes the others, and is one undo step; in the batch interface editor, where the page list
// follows and a page stored since ends what can be undone.
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include "core/gbk.h"
#include "core/hashtable.h"
#include "editors/pages.h"
#include "editors/ui/page_search_panel.h"
#include "frame_fixture.h"
#include "ui/messages.h"

using namespace quelmo;

namespace {

void TypeInto(QWidget* in, const char* field, const QString& text) {
    auto* f = in->findChild<QLineEdit*>(field);
    f->setFocus();
    f->selectAll();
    // What a keyboard cannot type arrives as an input method's commit.
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(f, &typed);
}

struct Panel {
    Panel() : panel(store, undo, [this] { ++stored; }) {
        panel.resize(600, 400);
        panel.show();
    }
    QString Page(int n) { return QString::fromStdString(GbkToUtf8(store.GetValue(PageTextKey(n)))); }
    void Type(const char* field, const QString& text) {
        auto* f = panel.findChild<QLineEdit*>(field);
        f->setFocus();
        f->selectAll();
        // What a keyboard cannot type arrives as an input method's commit.
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(f, &typed);
    }
    void Click(const char* name) { QTest::mouseClick(panel.findChild<QPushButton*>(name), Qt::LeftButton); }
    QStringList Rows() {
        auto* list = panel.findChild<QTreeWidget*>("findresults");
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = list->topLevelItem(i);
            rows << r->text(0) + ":" + r->text(1) + ": " + r->text(2);
        }
        return rows;
    }

    THashTable store;
    QUndoStack undo;
    int stored = 0;
    ui::PageSearchPanel panel;
};

}  // namespace

class TestPageSearch : public QObject {
    Q_OBJECT
private slots:
    void replaceAllRefusesAPageItWouldOverfillAndIsOneStep() {
        Panel p;
        p.store.SetValue(PageTextKey(0), "CLS(0);\r\nDS16(0,0,'abc',1);");
        // 1021 bytes: three more reach 1024, one byte more than a page holds.
        const std::string full = "DS16(0,0,'abc',1);" + std::string(1021 - 18, ' ');
        p.store.SetValue(PageTextKey(4), full);
        p.store.SetValue(PageTextKey(9), "DS16(0,0,'abc',1);DS16(0,20,'abc abc',2);");
        p.Type("findtext", "abc");
        p.Click("findall");
        QCOMPARE(p.Rows(), (QStringList{"1:2: DS16(0,0,'abc',1);", "5:1: DS16(0,0,'abc',1);", "10:1: DS16(0,0,'abc',1);",
                                        "10:2: DS16(0,20,'abc abc',2);"}));

        p.Type("replacetext", "abcdef");
        ui::Responder answers;
        p.Click("replaceall");
        QCOMPARE(p.Page(0), QString("CLS(0);\r\nDS16(0,0,'abcdef',1);"));
        QCOMPARE(p.Page(9), QString("DS16(0,0,'abcdef',1);DS16(0,20,'abcdef abcdef',2);"));
        QCOMPARE(p.store.GetValue(PageTextKey(4)), full);  // refused: left as it was
        QCOMPARE(answers.boxes.size(), size_t(1));
        QVERIFY2(answers.Texts().at(0).contains("4 replaced on 2 pages"), qPrintable(answers.Texts().at(0)));
        QVERIFY2(answers.Texts().at(0).contains("page 5: the page would be 1024"), qPrintable(answers.Texts().at(0)));
        QCOMPARE(answers.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(p.undo.count(), 1);
        QCOMPARE(p.stored, 1);

        p.undo.undo();
        QCOMPARE(p.Page(0), QString("CLS(0);\r\nDS16(0,0,'abc',1);"));
        QCOMPARE(p.Page(9), QString("DS16(0,0,'abc',1);DS16(0,20,'abc abc',2);"));
        QCOMPARE(p.stored, 2);
        p.undo.redo();
        QCOMPARE(p.Page(9), QString("DS16(0,0,'abcdef',1);DS16(0,20,'abcdef abcdef',2);"));
        QCOMPARE(p.stored, 3);
    }

    void textGbkCannotHoldIsRefusedEverywhere() {
        Panel p;
        p.store.SetValue(PageTextKey(2), "DS16(0,0,'abc',1);");
        p.Type("findtext", "abc");
        p.Type("replacetext", QString::fromUtf8("\xF0\x9F\x98\x80"));  // an emoji: no GBK for it
        ui::Responder answers;
        p.Click("replaceall");
        QCOMPARE(p.Page(2), QString("DS16(0,0,'abc',1);"));
        QCOMPARE(p.undo.count(), 0);
        QVERIFY(answers.Texts().at(0).contains("page 3: the replacement holds characters GBK cannot hold"));
    }

    void aDoubleClickNamesThePageAndLine() {
        Panel p;
        p.store.SetValue(PageTextKey(6), "CLS(0);BOX(0,0,9,9,1);PS(1,1,1);");
        p.Type("findtext", "PS(");
        QTest::keyClick(p.panel.findChild<QLineEdit*>("findtext"), Qt::Key_Return);
        QCOMPARE(p.Rows(), QStringList{"7:3: PS(1,1,1);"});
        QSignalSpy went(&p.panel, &ui::PageSearchPanel::matchActivated);
        auto* list = p.panel.findChild<QTreeWidget*>("findresults");
        const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(went.count(), 1);
        QCOMPARE(went.at(0), (QVariantList{6, 3}));
    }

    void inTheBatchEditorThePageListFollowsAndAStoredPageEndsTheUndo() {
        test::Frame f;
        f.OpenOffline();
        THashTable& store = f.g->Settings();
        const std::string full = "DS16(0,0,'abc',1);" + std::string(1021 - 18, ' ');
        store.SetValue(PageTextKey(1), "CLS(0);DS16(0,0,'abc',1);");
        store.SetValue(PageTextKey(4), full);
        f.main->Navigate("pjm");
        QWidget* pjm = f.main->Window("pjm");
        auto* list = pjm->findChild<QListWidget*>("plist");
        auto* undo = pjm->findChild<QToolButton*>("undoreplace");
        QVERIFY(!undo->isEnabled());

        TypeInto(pjm, "findtext", "abc");
        TypeInto(pjm, "replacetext", "abcdef");
        ui::Responder answers;
        QTest::mouseClick(pjm->findChild<QPushButton*>("replaceall"), Qt::LeftButton);
        QVERIFY2(answers.Texts().at(0).contains("page 5: the page would be 1024"), qPrintable(answers.Texts().at(0)));
        QCOMPARE(store.GetValue(PageTextKey(1)), std::string("CLS(0);DS16(0,0,'abcdef',1);"));
        QCOMPARE(store.GetValue(PageTextKey(4)), full);
        QVERIFY(list->item(1)->toolTip().contains("'abcdef'"));
        // The matches are listed afresh, from the new texts.
        auto* found = pjm->findChild<QTreeWidget*>("findresults");
        QCOMPARE(found->topLevelItemCount(), 2);
        QCOMPARE(found->topLevelItem(0)->text(2), QString("DS16(0,0,'abcdef',1);"));
        QCOMPARE(found->topLevelItem(1)->text(0), QString("5"));

        QVERIFY(undo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(store.GetValue(PageTextKey(1)), std::string("CLS(0);DS16(0,0,'abc',1);"));
        QVERIFY(list->item(1)->toolTip().contains("'abc'"));
        QTest::mouseClick(pjm->findChild<QToolButton*>("redoreplace"), Qt::LeftButton);
        QCOMPARE(store.GetValue(PageTextKey(1)), std::string("CLS(0);DS16(0,0,'abcdef',1);"));

        // A double-click on a match chooses its page and line in the edit area.
        TypeInto(pjm, "findtext", "abcdef");
        QTest::keyClick(pjm->findChild<QLineEdit*>("findtext"), Qt::Key_Return);
        const QPoint at = found->visualItemRect(found->topLevelItem(0)).center();
        QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(found->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(pjm->findChild<QLabel*>("pjmbh")->text(), QString("2"));
        auto* area = pjm->findChild<QPlainTextEdit*>("txmemo");
        QCOMPARE(area->textCursor().block().blockNumber(), 1);
        // The chosen page, untouched in the edit area, follows an undo and a redo of the replace;
        // typed into, it keeps what was typed.
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(area->toPlainText(), QString("CLS(0);\nDS16(0,0,'abc',1);\n"));
        QTest::mouseClick(pjm->findChild<QToolButton*>("redoreplace"), Qt::LeftButton);
        QCOMPARE(area->toPlainText(), QString("CLS(0);\nDS16(0,0,'abcdef',1);\n"));
        area->appendPlainText("PS(1,1,1);");
        const QString typed = area->toPlainText();
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(area->toPlainText(), typed);
        QCOMPARE(store.GetValue(PageTextKey(1)), std::string("CLS(0);DS16(0,0,'abc',1);"));
        QTest::mouseClick(pjm->findChild<QToolButton*>("redoreplace"), Qt::LeftButton);

        // Page 2 stored again: undoing the replace would put its old text over the new one.
        QTest::mouseClick(pjm->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QVERIFY(!undo->isEnabled());
    }
};

QTEST_MAIN(TestPageSearch)
#include "test_page_search.moc"
