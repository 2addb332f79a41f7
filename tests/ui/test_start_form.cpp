// The start page as a user meets it: its panels for each project and connection state, the
// buttons of the design flow chart and of the offline setup, and the sample list with a
// download that arrives whole, is cut short or is cancelled.
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

#include "flash/trom.h"
#include "link/device_link.h"
#include "shell/ui/start_form.h"
#include "shots.h"
#include "test_host.h"
#include "ui/messages.h"
#include "support/http_server.h"
#include "support/scratch_dir.h"

using namespace quelmo;
namespace fs = std::filesystem;

namespace {

// Reads visibility relative to the form with isVisibleTo, so the answer holds even before the form
// is on screen and follows the panels' own show and hide; a name with no matching child reads as
// hidden.
bool Shown(QWidget* form, const char* name) {
    auto* w = form->findChild<QWidget*>(name);
    return w && w->isVisibleTo(form);
}

// A name with no matching child reads as disabled, the same as a control that is present but
// switched off.
bool Enabled(QWidget* form, const char* name) {
    auto* w = form->findChild<QWidget*>(name);
    return w && w->isEnabled();
}

// QVERIFY2 reports a missing button by its name. A failed check returns from this helper only, and
// the calling test goes on to its next step.
void Click(QWidget* form, const char* name) {
    auto* b = form->findChild<QPushButton*>(name);
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// A real project archive, made by the project store in a folder of its own.
std::string MakeArchive(const fs::path& folder) {
    // Answers any message box the project store raises while the archive is made, so making it
    // never waits on a question.
    ui::Responder quiet;
    // A host of its own in the given folder keeps the archive's project apart from the host the
    // test then runs against.
    test::TestHost maker(folder);
    // An empty string means the archive could not be made; the caller checks for that with
    // QVERIFY(!archive.empty()).
    if (!maker.OpenProject("demo")) return {};
    if (!maker.State().SaveProject()) return {};
    // Saving wrote demo.gpu into the maker's folder, and its bytes are what the scripted server
    // sends back.
    return test::ReadFile(folder / "demo.gpu");
}

}  // namespace

class TestStartForm : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function. It points QUELMO_SAMPLES at a folder that is
    // never created inside the bundled scratch directory, so the sample list starts with no
    // bundled entries. setenv's last argument 1 overwrites any value left by an earlier test.
    void init() { ::setenv("QUELMO_SAMPLES", (bundled.path() / "none").c_str(), 1); }

    void panelsFollowProjectAndConnection() {
        test::ScratchDir dir;
        test::TestHost host(dir.path());
        ui::Tstartform form(host);
        form.resize(1280, 720);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // No project, not connected: Panel2 over Panel1, no chart, A1 on.
        QVERIFY(Shown(&form, "Panel2") && Shown(&form, "Panel1") && !Shown(&form, "Panel3"));
        QVERIFY(Enabled(&form, "A1"));
        // Panel2 sits exactly on top of Panel1, covering it while no project is open.
        QCOMPARE(form.findChild<QWidget*>("Panel2")->geometry(), form.findChild<QWidget*>("Panel1")->geometry());
        // Building the form has already reset and refreshed the host at least once.
        QVERIFY(host.resets >= 1 && host.refreshes >= 1);

        // Project open, not connected: only Panel1; B1, B2 on; C1..C6, D1 off.
        QVERIFY(host.OpenProject("p"));
        // The form is told to read the state again after the project opens; the panel checks below
        // depend on this call.
        form.ShowAfresh();
        QVERIFY(!Shown(&form, "Panel2") && Shown(&form, "Panel1") && !Shown(&form, "Panel3"));
        QVERIFY(Enabled(&form, "B1") && Enabled(&form, "B2"));
        for (const char* c : {"C1", "C2", "C3", "C4", "C5", "C6", "D1"}) QVERIFY2(!Enabled(&form, c), c);

        // Offline setup with "854X480" and "16M" (the last entries of both lists), then the batch
        // interface editor.
        for (const char* list : {"fbl", "rsize"}) {
            // Each combo gets the focus and then End, which picks its last entry, 854X480 in fbl
            // and 16M in rsize.
            auto* combo = form.findChild<QComboBox*>(list);
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_End);
        }
        // Earlier calls are cleared so that only the click's own calls are compared.
        host.calls.clear();
        Click(&form, "offpjm");
        QCOMPARE(host.calls, std::vector<std::string>{"navigate pjm"});
        QCOMPARE(host.State().Connection(), ConnectionState::Offline);
        // Width, height and memory size come from the two chosen entries: 854, 480 and 16.
        QCOMPARE(host.State().Link().Device().ScreenWidth, 854);
        QCOMPARE(host.State().Link().Device().ScreenHeight, 480);
        QCOMPARE(host.State().Link().Device().MemorySize, 16);
        QCOMPARE(QString::fromStdString(host.State().Link().RefreshStatus().Label1), QString::fromUtf8(link_text::kOffline));

        // Offline editing: only the chart; C1..C6 on, D1 off; the buttons lead to their windows.
        form.ShowAfresh();
        QVERIFY(!Shown(&form, "Panel2") && !Shown(&form, "Panel1") && Shown(&form, "Panel3"));
        QVERIFY(!Enabled(&form, "A1") && !Enabled(&form, "B1") && !Enabled(&form, "D1"));
        host.calls.clear();
        for (const char* c : {"C1", "C2", "C3", "C4", "C5", "C6"}) Click(&form, c);
        QCOMPARE(host.calls, (std::vector<std::string>{"navigate prjini", "navigate fontedit", "navigate pic",
                                                       "navigate pjm", "navigate editcmd", "action C4"}));
        // Only a connected link turns D1 on, and ShowAfresh is needed before the button shows it.
        host.State().Link().SetConnection(ConnectionState::Connected);
        form.ShowAfresh();
        QVERIFY(Enabled(&form, "D1"));
        host.calls.clear();
        Click(&form, "D1");
        QCOMPARE(host.calls, std::vector<std::string>{"navigate sync"});
    }

    void leftButtonsAndTheChartsFirstColumn() {
        test::ScratchDir dir;
        test::TestHost host(dir.path());
        ui::Tstartform form(host);
        form.resize(1280, 720);
        form.show();
        // The responder collects every message text, which is compared after the A1, B1 and B2
        // presses.
        ui::Responder r;
        Click(&form, "createprj");
        Click(&form, "openprj");
        Click(&form, "manualconnect");
        Click(&form, "autosearch");
        // manualconnect and autosearch both lead to commcon, and autosearch also runs the search
        // action.
        QCOMPARE(host.calls, (std::vector<std::string>{"action newprj", "action loadprj", "navigate commcon",
                                                       "navigate commcon", "action commcon.search"}));
        // A1, B1 and B2 are on only while the chart is hidden; pressed anyway, they point the
        // user to the left.
        form.ShowAfresh();
        // click() is used instead of a mouse click because the chart holding these buttons is
        // hidden without a project, so the mouse cannot reach them.
        for (const char* b : {"A1", "B1", "B2"}) form.findChild<QPushButton*>(b)->click();
        const QString left = QString::fromUtf8("请在本页左侧选择相对应的按钮.");
        QCOMPARE(r.Texts(), (QStringList{left, left, left}));
        // Offline setup from each of the other buttons, with the lists as they start; a project is
        // open, as it is when the offline buttons are not covered by the project panel.
        QVERIFY(host.OpenProject());
        const std::pair<const char*, const char*> targets[] = {
            {"offfont", "navigate fontedit"}, {"offpic", "navigate pic"}, {"offprjini", "navigate prjini"}};
        for (const auto& [button, call] : targets) {
            host.calls.clear();
            // The link is put back to NotConnected on every round, so each button has to switch to
            // offline by itself.
            host.State().Link().SetConnection(ConnectionState::NotConnected);
            Click(&form, button);
            QCOMPARE(host.calls, std::vector<std::string>{call});
            QCOMPARE(host.State().Connection(), ConnectionState::Offline);
            // With the lists untouched, the starting entries give a 320-pixel-wide screen and 8 as
            // the memory size.
            QCOMPARE(host.State().Link().Device().ScreenWidth, 320);
            QCOMPARE(host.State().Link().Device().MemorySize, 8);
        }
    }

    void sampleDownloadWholeOrCutShort() {
        test::ScratchDir dir;
        const std::string archive = MakeArchive(dir / "maker");
        QVERIFY(!archive.empty());
        // cut.gpu is scripted with half the archive's size as the reply's second field, giving the
        // cut-short download; demo.gpu gets the whole archive.
        test::ScriptedServer server({{"/wd/gpu/demo.gpu", {archive}}, {"/wd/gpu/cut.gpu", {archive, archive.size() / 2}}});
        ::setenv("QUELMO_SERVER", server.Address().c_str(), 1);
        const fs::path work = dir / "work";
        // The list shows the #D entries in the order they are written, so row 0 is cut.gpu and row
        // 1 is demo.gpu.
        test::WriteFile(work / "ser.ini", "#F 1\r\n#D cut.gpu(cut short)\r\n#D demo.gpu(320x240 demo)\r\n");
        test::TestHost host(work);
        ui::Tstartform form(host);
        form.resize(1280, 720);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* lb1 = form.findChild<QListWidget*>("lb1");
        auto* memo = form.findChild<QPlainTextEdit*>("Memo1");
        QCOMPARE(lb1->count(), 2);
        QCOMPARE(lb1->item(1)->text(), QString("demo.gpu(320x240 demo)"));

        // A single click selects the row first, and the double click on the same spot then starts
        // its download.
        auto doubleClick = [&](int row) {
            const QRect at = lb1->visualItemRect(lb1->item(row));
            QTest::mouseClick(lb1->viewport(), Qt::LeftButton, {}, at.center());
            QTest::mouseDClick(lb1->viewport(), Qt::LeftButton, {}, at.center());
        };
        ui::Responder r;
        doubleClick(0);
        QVERIFY(memo->toPlainText().startsWith(QString::fromUtf8("您选择了:cut.gpu\n")));
        QVERIFY(memo->toPlainText().endsWith(QString::fromUtf8("开始下载.........")));
        // After the cut download the memo is hidden and the list is back. Nothing is opened or
        // kept, and no box is raised.
        QVERIFY(lb1->isVisibleTo(&form) && !memo->isVisibleTo(&form));
        QVERIFY(!host.State().Project().State().IsOpen());
        QVERIFY(!fs::exists(work / "cut.gpu"));
        QVERIFY(r.boxes.empty());
        QCOMPARE(lb1->count(), 2);

        doubleClick(1);
        QVERIFY(memo->toPlainText().endsWith(QString::fromUtf8("下载完成，开始解包")));
        QVERIFY(host.State().Project().State().IsOpen());
        QCOMPARE(host.State().Project().State().FileName, work / "demo.gpu");
        // The whole download opens demo.gpu from the work folder, which counts as exactly one
        // project change and navigates nowhere.
        QCOMPARE(host.project_changes, 1);
        QVERIFY(host.calls.empty());
        QVERIFY(!Shown(&form, "Panel2"));
        QVERIFY(r.boxes.empty());
        ::unsetenv("QUELMO_SERVER");
    }

    // A sample download that goes on and on, cancelled by the button or by Escape: it stops at
    // once, keeps nothing, opens nothing and tells nothing, and the list is back.
    void aSampleDownloadCanBeCancelled_data() {
        // Each data row runs the cancel test once, by the cancel button or by the Escape key.
        QTest::addColumn<bool>("by_key");
        QTest::newRow("cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    void aSampleDownloadCanBeCancelled() {
        QFETCH(bool, by_key);
        test::ScratchDir dir;
        // slow.gpu's reply is scripted so that the download keeps going until the test cancels it.
        test::ScriptedServer server({{"/wd/gpu/slow.gpu", {std::string(512, 'P'), std::string::npos, true, 50}}});
        ::setenv("QUELMO_SERVER", server.Address().c_str(), 1);
        const fs::path work = dir / "work";
        test::WriteFile(work / "ser.ini", "#F 1\r\n#D slow.gpu(slow)\r\n");
        test::TestHost host(work);
        ui::Tstartform form(host);
        form.resize(1280, 720);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* lb1 = form.findChild<QListWidget*>("lb1");
        auto* cancel = form.findChild<QPushButton*>("cancelwait");
        // The cancel button stays hidden until a download starts.
        QVERIFY(cancel && !cancel->isVisibleTo(&form));
        QCOMPARE(lb1->count(), 1);

        ui::Responder r;
        bool offered = false;
        // The download runs while the double click is being handled, so this timer fires half a
        // second into it. The timer records whether the cancel button was offered, takes a shot
        // and then cancels.
        QTimer::singleShot(500, &form, [&] {
            offered = cancel->isVisibleTo(&form);
            test::Shot(&form, "start_downloading");
            if (by_key) QTest::keyClick(&form, Qt::Key_Escape);
            else QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QElapsedTimer waited;
        waited.start();
        const QRect at = lb1->visualItemRect(lb1->item(0));
        QTest::mouseClick(lb1->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(lb1->viewport(), Qt::LeftButton, {}, at.center());
        QVERIFY(offered);
        // The wait must end well under 5 s; on failure the message gives the milliseconds actually
        // waited.
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(!host.State().Project().State().IsOpen());
        QVERIFY(!fs::exists(work / "slow.gpu"));
        QVERIFY(r.boxes.empty());
        QVERIFY(lb1->isVisibleTo(&form) && !form.findChild<QPlainTextEdit*>("Memo1")->isVisibleTo(&form));
        QVERIFY(!cancel->isVisibleTo(&form));
        QCOMPARE(lb1->count(), 1);
        test::Shot(&form, "start_download_cancelled");
        ::unsetenv("QUELMO_SERVER");
    }

    void wrongArchiveSaysSoAndOpensNothing() {
        test::ScratchDir dir;
        // The archive is plain text under a bundled folder, and QUELMO_SAMPLES is pointed there,
        // replacing the value set by init.
        test::WriteFile(dir / "bundled" / "bad.gpu", "not a zip archive");
        ::setenv("QUELMO_SAMPLES", (dir / "bundled").c_str(), 1);
        test::TestHost host(dir / "work");
        ui::Tstartform form(host);
        form.resize(1280, 720);
        form.show();
        auto* lb1 = form.findChild<QListWidget*>("lb1");
        QCOMPARE(lb1->count(), 1);
        // Bundled samples are listed with "(bundled)" after the file name.
        QCOMPARE(lb1->item(0)->text(), QString("bad.gpu(bundled)"));
        ui::Responder r;
        const QPoint at = lb1->visualItemRect(lb1->item(0)).center();
        QTest::mouseClick(lb1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lb1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(r.Texts(), QStringList{QString::fromUtf8("文件格式不对")});
        QVERIFY(!host.State().Project().State().IsOpen());
        QVERIFY(lb1->isVisibleTo(&form));
    }

    void screenshot() {
        test::ScratchDir dir;
        test::TestHost host(dir.path());
        QVERIFY(host.OpenProject("p"));
        // An open project plus an offline link makes the chart panel the one that shows in both
        // sizes.
        host.State().Link().SetConnection(ConnectionState::Offline);
        ui::Tstartform form(host);
        for (QSize size : {QSize(1280, 740), QSize(1920, 1020)}) {
            form.resize(size);
            form.show();
            form.ShowAfresh();
            QVERIFY(form.grab().save(QString("/tmp/start_form_%1.png").arg(size.width())));
        }
        host.State().Link().SetConnection(ConnectionState::NotConnected);
        // The responder answers the close question No, so the project closes without saving and
        // the last shot shows the empty start page.
        ui::Responder no_save;
        QVERIFY(host.State().CloseProject());
        form.ShowAfresh();
        QVERIFY(form.grab().save("/tmp/start_form_empty.png"));
    }

private:
    // Lives as long as the test object, so the folder path that init builds from it stays the same
    // for every test.
    test::ScratchDir bundled;
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot as a
// test.
QTEST_MAIN(TestStartForm)
#include "test_start_form.moc"
