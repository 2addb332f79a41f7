// What a new user met, done again through the program's windows: a statement typed with its
// ';' into the code line box, and a project designed offline for a screen of its own that the
// program must still know after a restart.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "editors/ui/editcmd_form.h"
#include "editors/ui/pjm_form.h"
#include "editors/ui/screen_view.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "frame_fixture.h"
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

        // Closed, the project's screen is no longer shown as the editors' while nothing is
        // connected.
        ui::Responder answers;
        answers.answers = {false};
        QVERIFY(f.Choose("closeprj"));
        QCOMPARE(LabelText(f, "Label2"), QString());
    }
};

QTEST_MAIN(NewUserTest)
#include "test_new_user.moc"
