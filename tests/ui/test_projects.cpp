// The file menu and the project parameters window as a user meets them: creating with the new
// project dialog, saving, saving as, closing and opening again, wrong archives and failed saves,
// the shared port closed with the project, and the parameters' name and baud rate.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include <fstream>

#include "core/gbk.h"
#include "core/hashtable.h"
#include "frame_fixture.h"
#include "frame_helpers.h"
#include "link/link_fixture.h"
#include "project/ui/newprj_form.h"
#include "project/ui/prjini_form.h"
#include "support/cli.h"
#include "support/zip_maker.h"
#include "ui/messages.h"

using namespace quelmo;
using namespace quelmo::test;
namespace fs = std::filesystem;

// Every slot builds its own test::Frame, so no project, file or port carries over from one test to
// the next; a ui::Responder made in the slot takes the file names queued in files and the yes/no
// answers queued in answers, and records each box it was shown.
class TestProjects : public QObject {
    Q_OBJECT
private slots:
    // --- file menu ---

    void newProjectDialogRefusesAnEmptyNameThenCreates() {
        // No project is opened first, so the new project action starts enabled.
        test::Frame f;
        ui::Responder r;
        // Held as a QString so it can go into the dialog's file field and be compared with the
        // status label text.
        const QString file = QString::fromStdString((f.root / "a.gpu").string());
        // The callback runs while the dialog is up during Choose("newprj"), so its checks see the
        // dialog itself; it has to be registered before that call.
        OnNewProjectDialog([&](ui::Tnewprjform& d) {
            // The project file field starts on test.gpu in the working folder.
            QCOMPARE(d.findChild<QLineEdit*>("prjfile")->text(), QString::fromStdString((f.root / "test.gpu").string()));
            // A picture of the dialog is saved only when QUELMO_SHOTS names a folder; an unset or
            // empty variable skips it.
            if (const QString shots = qEnvironmentVariable("QUELMO_SHOTS"); !shots.isEmpty())
                d.grab().save(shots + "/newprj.png");
            // With the name left empty, the create button keeps the dialog open and shows a single
            // message box, the one compared below.
            QTest::mouseClick(Button(d, "create"), Qt::LeftButton);
            QVERIFY(d.isVisible());
            QCOMPARE(r.Texts(), QStringList{QString::fromUtf8("工程名为空")});
            // A name and the file are filled in; the dialog closing afterwards shows that the
            // creation went through.
            FillNewProject(d, QString::fromUtf8("演示"), file);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(f.Choose("newprj"));
        QVERIFY(f.main->State().Project().State().IsOpen());
        // The name is kept in GBK, so the UTF-8 literal is converted before comparing.
        QCOMPARE(f.main->State().Project().State().Name, Utf8ToGbk("演示"));
        // Creation sets up the workspace under temp at once: the key file and the pic folder.
        QVERIFY(fs::exists(f.root / "temp" / "prj.ini.key"));
        QVERIFY(fs::is_directory(f.root / "temp" / "pic"));
        QVERIFY(!fs::exists(f.root / "a.gpu"));  // the archive comes with the first save
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));
        // The status label reads the name, then the archive path in parentheses.
        QCOMPARE(LabelText(*f.main, "gcname"), QString::fromUtf8("演示(") + file + ")");
        // With a project open, a second one cannot be started, while saving becomes possible.
        QVERIFY(!f.Action("newprj")->isEnabled());
        QVERIFY(f.Action("saveprj")->isEnabled());
    }

    // A file typed without a folder lies in the working folder, whatever folder the program
    // was started from.
    void newProjectFileWithoutAFolderLiesInTheWorkingFolder() {
        test::Frame f;
        ui::Responder r;
        const fs::path started_in = fs::current_path();
        // The name has no absolute folder, so it is taken under f.root; std::filesystem paths
        // compare element by element, so the equality below holds only if the sub/.. pair was
        // dropped, giving f.root / "rel.gpu".
        OnNewProjectDialog([&](ui::Tnewprjform& d) { FillNewProject(d, "rel", "sub/../rel.gpu"); });
        QVERIFY(f.Choose("newprj"));
        // The joined box texts become the failure message, so any unexpected box is shown by its
        // text.
        QVERIFY2(r.boxes.empty(), qPrintable(r.Texts().join("; ")));
        QCOMPARE(f.main->State().Project().State().FileName, f.root / "rel.gpu");
        // The save is what writes the archive; both checks after it look for that one file.
        QVERIFY(f.main->State().SaveProject());
        QVERIFY(fs::exists(f.root / "rel.gpu"));
        QVERIFY(!fs::exists(started_in / "rel.gpu"));
    }

    void newProjectDialogClosedOtherwiseCreatesNothing() {
        test::Frame f;
        ui::Responder r;
        // reject() is the QDialog path taken by Escape or the title-bar close, so no create step
        // runs.
        OnNewProjectDialog([](ui::Tnewprjform& d) { d.reject(); });
        QVERIFY(f.Choose("newprj"));
        QVERIFY(!f.main->State().Project().State().IsOpen());
        // No workspace files are made and no message is shown; the menu stays as it is with no
        // project.
        QVERIFY(!fs::exists(f.root / "temp" / "prj.ini.key"));
        QVERIFY(f.Action("newprj")->isEnabled());
        QVERIFY(r.boxes.empty());
    }

    void newProjectChooserFillsTheFileField() {
        test::Frame f;
        ui::Responder r;
        // The chooser returns a name without an extension.
        r.files = {QString::fromStdString((f.root / "chosen").string())};
        OnNewProjectDialog([&](ui::Tnewprjform& d) {
            QTest::mouseClick(Button(d, "choose"), Qt::LeftButton);
            // The dialog adds the extension: "chosen" becomes "chosen.gpu" in the field.
            QCOMPARE(d.ProjectFile(), QString::fromStdString((f.root / "chosen.gpu").string()));
            // The chooser's prompt and filter are recorded as the first box, since nothing else
            // was shown before it.
            QCOMPARE(r.boxes.at(0).text, QString("choose a project data file"));
            QCOMPARE(r.boxes.at(0).filter, QString::fromUtf8("GPU数据文件 (*.gpu)"));
        });
        QVERIFY(f.Choose("newprj"));
    }

    void saveSaveAsCloseAndOpenAgain() {
        test::Frame f;
        // Opens a project named demo without the device; its first save goes to demo.gpu in the
        // root.
        f.OpenOffline("demo");
        const fs::path first = f.root / "demo.gpu";
        const fs::path second = f.root / "copy.gpu";
        ui::Responder r;

        QVERIFY(f.Choose("saveprj"));
        // A plain save reports success with a single message.
        QCOMPARE(r.Texts(), QStringList{QString::fromUtf8("保存成功!")});
        QVERIFY(fs::exists(first));

        // Save as starts on the project file and switches to the new one without a message.
        r.files = {QString::fromStdString(second.string())};
        QVERIFY(f.Choose("saveasprj"));
        // Two boxes so far: the save message, then the save-as chooser, whose title, filter
        // (trailing space included) and start path are checked.
        QCOMPARE(r.boxes.size(), size_t(2));
        QCOMPARE(r.boxes[1].title, QString::fromUtf8("工程另存为"));
        QCOMPARE(r.boxes[1].filter, QString("*.gpu "));
        QCOMPARE(r.boxes[1].path, QString::fromStdString(first.string()));
        QVERIFY(fs::exists(second));
        // The project now points at the copy, and the label follows it.
        QCOMPARE(f.main->State().Project().State().FileName, second);
        QCOMPARE(LabelText(*f.main, "gcname"), QString::fromStdString("demo(" + second.string() + ")"));

        // Close answered No: the archive stays as it was, the workspace goes all the same.
        const std::string packed = ReadFile(second);
        // false answers the save question with No.
        r.answers = {false};
        QVERIFY(f.Choose("closeprj"));
        QCOMPARE(r.boxes.back().kind, ui::Box::Question);
        // The question names the project and the archive it would be saved to.
        QCOMPARE(r.boxes.back().text, QString::fromStdString("是否保存工程:demo 到工程文件:" + second.string()));
        // The whole temp workspace is removed on close, even though nothing was saved.
        QVERIFY(!fs::exists(f.root / "temp"));
        QCOMPARE(ReadFile(second), packed);
        QVERIFY(!f.main->State().Project().State().IsOpen());
        // Closing also drops the connection state and clears the project label.
        QCOMPARE(f.main->State().Connection(), ConnectionState::NotConnected);
        QCOMPARE(LabelText(*f.main, "gcname"), QString());
        QVERIFY(f.Action("loadprj")->isEnabled());
        // The parameters action p1 is unavailable without a project.
        QVERIFY(!f.Action("p1")->isEnabled());

        // Open brings it back under the path opened.
        r.files = {QString::fromStdString(second.string())};
        // Open reads the archive back: the name comes from the archive, the file name from the
        // path chosen.
        QVERIFY(f.Choose("loadprj"));
        QCOMPARE(r.boxes.back().kind, ui::Box::OpenFile);
        QCOMPARE(r.boxes.back().text, QString("choose a project data file"));
        QVERIFY(f.main->State().Project().State().IsOpen());
        QCOMPARE(f.main->State().Project().State().FileName, second);
        QCOMPARE(f.main->State().Project().State().Name, std::string("demo"));
        // Opening unpacks into temp again and goes to the start window, as creating does.
        QVERIFY(fs::exists(f.root / "temp" / "prj.ini.key"));
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));
        QVERIFY(f.Action("closeprj")->isEnabled());
    }

    void theSharedPortDeliversRepliesAndClosingTheProjectClosesIt() {
        test::Frame f;
        f.OpenOffline("demo");
        test::PtyPeer module;
        TComm& port = f.main->State().Port();
        // The peer's path is used as the port name, so bytes the peer writes arrive on the port.
        port.SetCommName(module.path);
        port.SetBaudRate(115200);
        QVERIFY(port.OpenPort());
        // Marked connected by hand and given a serial number, so RefreshStatus shows the connected
        // label with it.
        f.main->State().Link().SetConnection(ConnectionState::Connected);
        f.g->Rom().Device().SerialNo = "A123";
        f.main->RefreshStatus();
        QCOMPARE(LabelText(*f.main, "Label1"), QString("连接: SN:A123"));
        // What the module sends reaches the reply buffer from the event loop alone.
        module.Write("OK");
        // QTRY_COMPARE keeps running the event loop until the buffer matches or its timeout runs
        // out; the test makes no read call.
        QTRY_COMPARE(f.main->State().Link().ReplyBuffer, std::string("OK"));

        ui::Responder r;
        // No to the save question, so the test needs no archive.
        r.answers = {false};
        QVERIFY(f.Choose("closeprj"));
        // Closing the project closes the shared port and puts the label back to its not-connected
        // text.
        QVERIFY(!port.IsOpen());
        QCOMPARE(f.main->State().Connection(), ConnectionState::NotConnected);
        QCOMPARE(LabelText(*f.main, "Label1"), QString::fromUtf8("串口屏未连接!"));
    }

    void openingAWrongArchiveChangesNothing_data() {
        QTest::addColumn<bool>("zip");
        // The zip row writes a real archive whose only entry is TEMP/x, differing in case from
        // temp/; the other row writes plain text.
        QTest::newRow("entry outside temp/") << true;
        QTest::newRow("not a zip at all") << false;
    }

    void openingAWrongArchiveChangesNothing() {
        QFETCH(bool, zip);
        test::Frame f;
        const fs::path bad = f.root / "bad.gpu";
        if (zip)
            QVERIFY(test::MakeZip(bad, {{"TEMP/x", "x"}}));
        else
            std::ofstream(bad) << "not an archive";
        ui::Responder r;
        r.files = {QString::fromStdString(bad.string())};
        QVERIFY(f.Choose("loadprj"));
        // Both kinds end in the same format message.
        QCOMPARE(r.boxes.back().text, QString::fromUtf8("文件格式不对"));
        QVERIFY(!f.main->State().Project().State().IsOpen());
        // Nothing was unpacked: neither the TEMP entry nor a workspace.
        QVERIFY(!fs::exists(f.root / "TEMP"));
        QVERIFY(!fs::exists(f.root / "temp" / "prj.ini.key"));
        QVERIFY(f.Action("loadprj")->isEnabled());
        // The program goes on.
        QVERIFY(f.main->isEnabled());
    }

    void aFailedSaveKeepsTheProjectAndTheOldArchive() {
        test::Frame f;
        f.OpenOffline("demo");
        ui::Responder r;
        // A first save, so an archive exists to compare against.
        QVERIFY(f.Choose("saveprj"));
        const fs::path archive = f.root / "demo.gpu";
        const std::string before = ReadFile(archive);
        // A plain file named blocker, so blocker/x.gpu lies under a file and cannot be written.
        std::ofstream(f.root / "blocker") << "a file, not a folder";
        r.files = {QString::fromStdString((f.root / "blocker" / "x.gpu").string())};
        QVERIFY(f.Choose("saveasprj"));
        // The failure is reported as a message that is not the success text.
        QCOMPARE(r.boxes.back().kind, ui::Box::Message);
        QVERIFY(r.boxes.back().text != QString::fromUtf8("保存成功!"));
        // The project keeps its old archive path, the old archive keeps its bytes, and the project
        // stays open.
        QCOMPARE(f.main->State().Project().State().FileName, archive);
        QCOMPARE(ReadFile(archive), before);
        QVERIFY(f.Action("closeprj")->isEnabled());
    }

    // --- project parameters window ---

    void parametersWindowSavesWhatTheUserTypes() {
        test::Frame f;
        f.OpenOffline("demo");
        // p1 opens the parameters window, found afterwards by its object name.
        QVERIFY(f.Choose("p1"));
        auto* form = f.main->findChild<ui::Tprjiniform*>("Tprjiniform");
        QTableWidget* grid = form->Grid();
        // Rows are looked up by the form's row keys rather than fixed numbers; the next check
        // requires both to be found.
        const int nameRow = RowOf(grid, ui::Tprjiniform::kNameRow);
        const int baudRow = RowOf(grid, ui::Tprjiniform::kBaudRow);
        QVERIFY(nameRow >= 0 && baudRow >= 0);
        QCOMPARE(grid->item(nameRow, 1)->text(), QString("demo"));
        // The baud cell holds the form's combo box itself as its cell widget.
        QCOMPARE(grid->cellWidget(baudRow, 1), form->BaudRate());
        QCOMPARE(form->BaudRate()->currentText(), QString("115200"));

        ui::Responder r;
        // The name is still being typed when the rate is chosen and 'save' is clicked.
        TypeIntoGrid(grid, nameRow, QString::fromUtf8("新名"), false);
        ChooseRate(form->BaudRate(), "9600");
        QTest::mouseClick(Button(*form, "save"), Qt::LeftButton);
        QCOMPARE(r.Texts(), QStringList{QString::fromUtf8("保存成功!")});
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));
        // The saved file is read back from disk into a fresh table, so the check is on prj.ini,
        // not on the window's memory.
        THashTable stored;
        QVERIFY(stored.Load(f.root / "temp", "prj.ini"));
        // The rate is stored as its place in the list: in 2400, 4800, 9600, the rate 9600 has
        // index 2.
        QCOMPARE(stored.GetInt("BTL"), 2);
        QCOMPARE(stored.GetValue("PrjName"), Utf8ToGbk("新名"));
    }

    // The rate is chosen from the project's rates and nothing else can be put there, so a rate
    // outside the table (the save's refusal) cannot come from the window any more.
    void parametersWindowOffersOnlyTheRatesOfTheTable() {
        test::Frame f;
        f.OpenOffline("demo");
        QVERIFY(f.Choose("p1"));
        auto* form = f.main->findChild<ui::Tprjiniform*>("Tprjiniform");
        QComboBox* rate = form->BaudRate();
        // Not editable, so typed keys only move the selection and cannot add an entry; the count
        // stays at the seven rates.
        QVERIFY(!rate->isEditable());
        QStringList rates;
        for (int i = 0; i < rate->count(); ++i) rates << rate->itemText(i);
        QCOMPARE(rates, (QStringList{"2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
        rate->setFocus();
        QTest::keyClicks(rate, "115200 x");
        QCOMPARE(rate->count(), 7);

        ui::Responder r;
        // A new name and 57600 are saved through the same save button.
        TypeIntoGrid(form->Grid(), RowOf(form->Grid(), ui::Tprjiniform::kNameRow), "renamed");
        ChooseRate(rate, "57600");
        QTest::mouseClick(Button(*form, "save"), Qt::LeftButton);
        QCOMPARE(r.Texts(), QStringList{QString::fromUtf8("保存成功!")});
        QCOMPARE(f.main->State().Project().State().Name, std::string("renamed"));
        // 57600 is sixth in the list, index 5, and that index is what the project keeps.
        QCOMPARE(f.main->State().Project().State().BTL, 5);
    }

    void parametersWindowShowsAnAbsentBaudRateAs2400() {
        test::Frame f;
        f.OpenOffline("demo");
        // BTL 0 is the first rate, 2400.
        f.main->State().Project().State().BTL = 0;
        QVERIFY(f.Choose("p1"));
        QComboBox* rate = f.main->findChild<ui::Tprjiniform*>("Tprjiniform")->BaudRate();
        QCOMPARE(rate->currentText(), QString("2400"));
        // Each time it comes to the front it reads the project again.
        f.main->State().Project().State().BTL = 42;
        // Switching to p3 and back brings the window to the front again, which makes it read the
        // project.
        QVERIFY(f.Choose("p3"));
        QVERIFY(f.Choose("p1"));
        QCOMPARE(rate->currentText(), QString("115200"));
    }

};

// QTEST_MAIN supplies main(), creating the application and running the private slots; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProjects)
#include "test_projects.moc"
