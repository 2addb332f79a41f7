// What a new user met, done again through the program's windows: a statement typed with its
// ';' into the code line box, a project designed offline for a screen of its own that the
// program must still know after a restart, and a project that starts with nothing of the one
// closed before it.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include "editors/edit_area.h"
#include "editors/ui/chooser_forms.h"
#include "editors/ui/editcmd_form.h"
#include "editors/ui/pjm_form.h"
#include "editors/ui/screen_view.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "frame_fixture.h"
#include "frame_helpers.h"
#include "shots.h"
#include "shell/start_page.h"
#include "ui/messages.h"
#include "shell/ui/start_form.h"

using namespace quelmo;
namespace fs = std::filesystem;

namespace {

template <class T>
T* Child(QWidget* parent, const char* name) {
    T* w = parent->findChild<T*>(name);
    if (!w) qWarning("no %s", name);
    return w;
}

// A label of the main window's status panel.
QString LabelText(const test::Frame& f, const char* name) {
    return Child<QLabel>(Child<QWidget>(f.main.get(), "StatusPanel"), name)->text();
}

void Click(QWidget* parent, const char* name) {
    auto* b = Child<QAbstractButton>(parent, name);
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Picks the entry of an offline list as the user does: opens nothing, types its first letters.
void Pick(QComboBox* list, const QString& entry) {
    list->setFocus();
    QTest::keyClicks(list, entry);
    QCOMPARE(list->currentText(), entry);
}

// Opens the key chooser from the grid row "asc" of the current line and gives the caption of its
// first page button, then closes it.
QString FirstPageKey(ui::Teditcmdform* design) {
    auto* ve = Child<QTableWidget>(design, "ve");
    QToolButton* chooser = nullptr;
    for (int r = 0; r < ve->rowCount(); ++r)
        if (ve->item(r, 0)->text() == "asc") chooser = qobject_cast<QToolButton*>(ve->cellWidget(r, 2));
    if (!chooser) return "<no key row>";
    QString caption = "<no page button>";
    ui::Tselascform* keys = design->KeyChooser();
    QTimer::singleShot(0, keys, [keys, &caption] {
        if (auto* b = keys->findChild<QAbstractButton*>("psel0")) caption = b->accessibleName();
        test::Shot(keys, caption == "1:" ? "keys_fresh" : "keys_before");
        keys->reject();
    });
    QTest::mouseClick(chooser, Qt::LeftButton);
    return caption;
}

}  // namespace

class NewUserTest : public QObject {
    Q_OBJECT
private slots:
    // A statement typed with its ';' reaches the batch interface editor and its C code with that
    // one ';': no lone ';' line, no empty statement sent.
    void aTypedSemicolonIsNotDoubled() {
        test::Frame f;
        f.OpenOffline();
        QVERIFY(f.Choose("p4"));
        auto* pjm = qobject_cast<ui::Tpjmform*>(f.main->Window("pjm"));
        auto* design = qobject_cast<ui::Teditcmdform*>(f.main->Window("editcmd"));
        QVERIFY(pjm && design);
        auto* txmemo = Child<QPlainTextEdit>(pjm, "txmemo");
        txmemo->setFocus();
        txmemo->selectAll();
        QTest::keyClicks(txmemo, "CLS(0);");
        Click(pjm, "Button3");  // into the assist design editor
        QCOMPARE(f.main->CurrentWindow(), std::string("editcmd"));

        auto* list = Child<QListWidget>(design, "cmdlist");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        auto* cmdedit = Child<QLineEdit>(design, "cmdedit");
        QTest::mouseClick(cmdedit, Qt::LeftButton);
        QVERIFY(cmdedit->hasFocus());
        cmdedit->selectAll();
        QTest::keyClicks(cmdedit, "DS16(0,0,'a;b',1);");
        QCOMPARE(design->Lines(), std::vector<std::string>{"DS16(0,0,'a;b',1);"});

        Click(design, "Button13");  // end design
        QCOMPARE(f.main->CurrentWindow(), std::string("pjm"));
        QCOMPARE(f.main->State().Edit().Text(), std::string("DS16(0,0,'a;b',1);"));

        // The batch interface editor's C code: one call for the statement, then CR LF.
        QString code;
        QTimer::singleShot(0, [&code] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
            code = dialog->findChild<QPlainTextEdit*>("ccc")->toPlainText();
            dialog->reject();
        });
        Click(pjm, "SpeedButton9");
        QCOMPARE(code, QString("GpuSend(\"DS16(0,0,'a;b',1);\");\nGpuSend(\"\\r\\n\");"));
    }

    // Designed offline at 480 x 272 on a 4 MB module: after a restart the status panel shows
    // that screen though nothing is connected, the image is built for 4 MB, the offline lists
    // start on it, and the assist editor draws at 480 x 272.
    void theProjectRemembersItsScreenAcrossARestart() {
        QTemporaryDir dir;
        const fs::path root = dir.path().toStdString();
        {
            test::Frame f(root);
            QVERIFY(f.main->State().CreateProject("shop", root / "shop.gpu"));
            f.main->Navigate(std::string(shell::kStartWindow));
            auto* start = Child<ui::Tstartform>(f.main.get(), "Tstartform");
            QCOMPARE(Child<QComboBox>(start, "fbl")->currentText(), QString("320X240"));
            Pick(Child<QComboBox>(start, "fbl"), "480X272");
            Pick(Child<QComboBox>(start, "rsize"), "4M");
            Click(start, "offpjm");
            QCOMPARE(f.main->CurrentWindow(), std::string("pjm"));
            QCOMPARE(LabelText(f, "Label2"), QString::fromUtf8("分辨率: 480X272   内存:4M"));
        }  // the program ends

        test::Frame f(root);
        QVERIFY(f.main->State().Project().State().IsOpen());
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));
        QCOMPARE(LabelText(f, "Label1"), QString::fromUtf8("串口屏未连接!"));
        QCOMPARE(LabelText(f, "Label2"), QString::fromUtf8("分辨率: 480X272   内存:4M"));
        QCOMPARE(LabelText(f, "Label5"), QString("4M"));
        QCOMPARE(f.g->Rom().ConfigValue(flash::kSlotPlacementTop), flash::PlacementTop(4) / flash::kUnit);

        auto* start = Child<ui::Tstartform>(f.main.get(), "Tstartform");
        QCOMPARE(Child<QComboBox>(start, "fbl")->currentText(), QString("480X272"));
        QCOMPARE(Child<QComboBox>(start, "rsize")->currentText(), QString("4M"));
        Click(start, "offpjm");
        QVERIFY(f.Choose("p5"));
        auto* design = qobject_cast<ui::Teditcmdform*>(f.main->Window("editcmd"));
        QVERIFY(design);
        QCOMPARE(design->Screen()->Image().size(), QSize(480, 272));
        test::Shot(f.main.get(), "reopened_480x272");

        // Closed, the project's screen is no longer shown as the editors' while nothing is
        // connected.
        ui::Responder answers;
        answers.answers = {false};
        QVERIFY(f.Choose("closeprj"));
        QCOMPARE(LabelText(f, "Label2"), QString());
    }

    // Closing the demo and creating a project, or opening one: no window keeps the page, the
    // page name, the edit area, the design with its undo steps or the page captions of the
    // project before.
    void aNewOrOpenedProjectStartsWithNothingOfTheLastOne() {
        ::setenv("QUELMO_SAMPLES", QT_TESTCASE_SOURCEDIR "/../samples", 1);  // the samples that come with the program
        test::Frame f;
        ui::Responder answers;  // the demo is closed without saving it
        auto* start = Child<ui::Tstartform>(f.main.get(), "Tstartform");
        auto* pjm = qobject_cast<ui::Tpjmform*>(f.main->Window("pjm"));
        auto* design = qobject_cast<ui::Teditcmdform*>(f.main->Window("editcmd"));
        QVERIFY(start && pjm && design);
        auto* plist = Child<QListWidget>(pjm, "plist");
        auto* txmemo = Child<QPlainTextEdit>(pjm, "txmemo");
        auto* name = Child<QLineEdit>(pjm, "pjmname");
        auto* number = Child<QLabel>(pjm, "pjmbh");
        const QString fresh_area = QString::fromUtf8(EditArea::kInitialText.data(), int(EditArea::kInitialText.size()));

        // The demo from the start page's sample list, its first page into the assist editor, one
        // edit there, and a button with the key chooser over the demo's pages.
        auto* lb1 = Child<QListWidget>(start, "lb1");
        const QList<QListWidgetItem*> demo = lb1->findItems("demo", Qt::MatchStartsWith);
        QVERIFY(!demo.isEmpty());
        const QPoint at = lb1->visualItemRect(demo.front()).center();
        QTest::mouseClick(lb1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lb1->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(f.main->State().Project().State().IsOpen());
        Click(start, "offpjm");
        QCOMPARE(f.main->CurrentWindow(), std::string("pjm"));
        QTest::mouseClick(plist->viewport(), Qt::LeftButton, {}, plist->visualItemRect(plist->item(0)).center());
        QCOMPARE(name->text(), QString("home"));
        QCOMPARE(number->text(), QString("1"));
        QVERIFY(txmemo->toPlainText().startsWith("CLS(0);"));
        Click(pjm, "Button3");
        QCOMPARE(f.main->CurrentWindow(), std::string("editcmd"));
        QVERIFY(design->Lines().size() > 5);
        Click(design, "CBG_BTN");
        QCOMPARE(design->UndoStack()->count(), 1);
        QCOMPARE(FirstPageKey(design), QString("1:home"));

        // What every window shows of a project that was just created or opened.
        auto expect_nothing_left = [&](const char* when) {
            f.main->Navigate("pjm");
            test::Shot(f.main.get(), qPrintable(QString("restarted_pjm_") + when));
            QVERIFY2(name->text().isEmpty(), when);
            QVERIFY2(number->text() == "---", when);
            QVERIFY2(txmemo->toPlainText() == fresh_area, when);
            QVERIFY2(plist->item(0)->text() == "1:", when);
            QVERIFY2(plist->selectedItems().isEmpty(), when);
            QVERIFY2(f.main->State().Pages().CurrentPage() == 0, when);
            f.main->Navigate("editcmd");
            test::Shot(f.main.get(), qPrintable(QString("restarted_editcmd_") + when));
            QVERIFY2(design->Lines().empty(), when);
            QVERIFY2(design->CurrentLine() == -1, when);
            QVERIFY2(design->UndoStack()->count() == 0, when);
            QVERIFY2(!design->DesignDirty(), when);
            QVERIFY2(!Child<QToolButton>(design, "undo")->isEnabled(), when);
            QVERIFY2(Child<QLineEdit>(design, "cmdedit")->text().isEmpty(), when);
            Click(design, "CBG_BTN");
            QVERIFY2(FirstPageKey(design) == "1:", when);
        };

        QVERIFY(f.Choose("closeprj"));
        test::OnNewProjectDialog([&](ui::Tnewprjform& d) {
            test::FillNewProject(d, "shop", QString::fromStdString((f.root / "shop.gpu").string()));
        });
        QVERIFY(f.Choose("newprj"));
        QCOMPARE(f.main->State().Project().State().Name, std::string("shop"));
        Click(start, "offpjm");
        expect_nothing_left("created");

        // Into the new project's page 2 and out again, then the shop opened afresh.
        f.main->Navigate("pjm");
        QTest::mouseClick(plist->viewport(), Qt::LeftButton, {}, plist->visualItemRect(plist->item(1)).center());
        name->setFocus();
        QTest::keyClicks(name, "till");
        Click(pjm, "Button3");
        answers.answers = {true};  // saved, so it can be opened again
        QVERIFY(f.Choose("closeprj"));
        answers.files = {QString::fromStdString((f.root / "shop.gpu").string())};
        QVERIFY(f.Choose("loadprj"));
        QVERIFY(f.main->State().Project().State().IsOpen());
        Click(start, "offpjm");
        expect_nothing_left("opened");
    }
};

QTEST_MAIN(NewUserTest)
#include "test_new_user.moc"
