// The upload window as a user meets it, against the virtual module on a real pseudo-terminal:
// uploading with the sector map filling in, force to save, an image that did not build, stopping,
// a second press during a run, a module that falls silent or goes away, and the check after
// writing.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "link_windows_fixture.h"
#include "ui/messages.h"

using namespace quelmo;
using namespace quelmo::test;

class UploadWindowTest : public QObject, public LinkWindowsFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpCase(); }
    void cleanupTestCase() { TearDownCase(); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void uploadPicturesOnlyFillsTheirCells() {
        ui::Responder responder;
        auto form = Sync();
        QVERIFY(form);
        QCOMPARE(host_->State().Link().Receiving(), ReceiveView::Upload);
        const int refreshes = host_->refreshes;
        Click(*form, "up5");

        QVERIFY(host_->State().ImageBuilt());
        QCOMPARE(host_->refreshes, refreshes + 1);
        QCOMPARE(responder.Texts(), (QStringList{"上传完成!", "上传完成!"}));
        // The picture index and data sectors are the module's now; config and pages are not.
        QVERIFY(ModuleHolds(4 * kSector, 5 * kSector));
        QVERIFY(ModuleHolds(flash::kPicData, flash::kPicData + 4 * kSector));
        QVERIFY(ModuleBlank(kSector, 2 * kSector));
        QVERIFY(ModuleBlank(flash::kPageTable, flash::kPageTable + kSector));

        const QImage map = form->Map()->Picture();
        QCOMPARE(map.size(), QSize(514, 514));
        // The map shows the last run, the picture data: sectors 256 to 259.
        for (int s : {256, 257, 258, 259}) QCOMPARE(CellColour(map, s), kDone);
        for (int s : {0, 1, 4, 5, 224, 255, 260, 511, 4095}) QCOMPARE(CellColour(map, s), kOutside);
        // Each cell is exactly 6 x 6 at (8 * column + 1, 8 * row + 1).
        const int x = 8 * (256 % 64), y = 8 * (256 / 64);
        QCOMPARE(map.pixelColor(x + 1, y + 1), kDone);
        QCOMPARE(map.pixelColor(x + 6, y + 6), kDone);
        QVERIFY(map.pixelColor(x, y + 3) != kDone);
        QVERIFY(map.pixelColor(x + 7, y + 3) != kDone);
        QVERIFY(map.pixelColor(x + 3, y + 7) != kDone);
        QVERIFY(Memo(*form, "rxmemo").startsWith("Send:;RCPG(4,1);\nmsec:"));
        QVERIFY(!Child<QPushButton>(*form, "Button1")->isEnabled());
        QVERIFY(Child<QLabel>(*form, "Label13")->text().isEmpty());
    }

    void fullSyncThenUnchangedThenAChangedPicture() {
        ui::Responder responder;
        auto form = Sync();
        QVERIFY(form);
        // The map fills in while the run goes on: some cells are done before the last one is.
        bool seen_partly_done = false;
        QString status;
        auto progress = form->Upload().OnProgress;
        form->Upload().OnProgress = [&](int done, int total) {
            progress(done, total);
            const QImage& map = form->Map()->Picture();
            if (done != 300) return;
            seen_partly_done = CellColour(map, 1) == kDone && CellColour(map, 400) != kDone;
            status = Child<QLabel>(*form, "Label13")->text();
        };
        Click(*form, "bsync");
        QVERIFY(seen_partly_done);
        QCOMPARE(status, QString("上传中......"));
        QCOMPARE(responder.Texts(),
                 QStringList{"上传完成! 您修改了串口屏的内存分区配置，需要重启(断电)配置才能生效！"});
        QVERIFY(ModuleHolds(kSector, 2 * 1024 * 1024));
        const QImage map = form->Map()->Picture();
        QCOMPARE(CellColour(map, 0), kOutside);
        for (int s : {1, 224, 256, 511}) QCOMPARE(CellColour(map, s), kDone);
        QCOMPARE(CellColour(map, 512), kOutside);
        QCOMPARE(form->Map()->grab().toImage().pixelColor(8 * 32 + 4, 8 * 3 + 4), kDone);  // sector 224

        // Nothing changed: one checksum query, nothing written.
        const size_t before = module_->Commands().size();
        Click(*form, "bsync");
        QCOMPARE(responder.Texts().last(), QString("上传完成!"));
        const auto commands = module_->Commands();
        QCOMPARE(commands.size(), before + 1);
        QCOMPARE(QString::fromStdString(commands.back()), QString(";RCPG(1,511);"));

        // A changed picture file: the refresh before the button rebuilds the image with it.
        WriteFile(host_->g.Workspace() / "pic.sbin", Pattern(3 * kSector + 2048, 9));
        Click(*form, "up5");
        QCOMPARE(responder.Texts().last(), QString("上传完成!"));
        QVERIFY(ModuleHolds(flash::kPicData, flash::kPicData + 4 * kSector));
        form->grab().save("/tmp/quelmo_sync.png");
    }

    void forceToSaveWritesEverySectorOfTheRange() {
        ui::Responder responder;
        auto form = Sync();
        QVERIFY(form);
        Click(*form, "up4");
        const size_t before = module_->Commands().size();
        Click(*form, "up4");
        QCOMPARE(module_->Commands().size(), before + 1);  // nothing differs any more

        QTest::mouseClick(Child<QCheckBox>(*form, "qzfg"), Qt::LeftButton);
        Click(*form, "up4");
        const auto commands = module_->Commands();
        const std::vector<std::string> after(commands.begin() + static_cast<long>(before) + 1, commands.end());
        // Sectors 224 to 256, every one holding data: four blocks each.
        QCOMPARE(CountStarting(after, ";BUP("), 33 * 4);
        QCOMPARE(QString::fromStdString(after.front()), QString(";RCPG(224,32);"));
        QCOMPARE(responder.Texts().last(), QString("上传完成!"));
    }

    void anImageThatDidNotBuildIsNotUploaded() {
        ui::Responder responder;
        auto form = Sync();
        QVERIFY(form);
        // Pictures up to the end of the 2 MB flash leave no room for the input method table.
        WriteFile(host_->g.Workspace() / "pic.sbin", Pattern(1024 * 1024, 3));
        WriteFile(host_->g.Workspace() / flash::kPymbFile, Pattern(8192, 4));
        const size_t before = module_->Commands().size();
        Click(*form, "bsync");
        QVERIFY(!host_->State().ImageBuilt());
        QCOMPARE(module_->Commands().size(), before);
        // The refresh's build says why, then the window says that nothing went.
        QCOMPARE(responder.Texts(), (QStringList{QString::fromUtf8(kNoRoomMessage),
                                                 "The flash image could not be built whole, so nothing was uploaded."}));
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
    }

    void stopDuringARun_data() {
        QTest::addColumn<bool>("frame");
        QTest::newRow("stop transmission") << false;
        QTest::newRow("main window closed") << true;
    }
    void stopDuringARun() {
        QFETCH(bool, frame);
        ui::Responder responder;
        auto form = Sync();
        QVERIFY(form);
        auto progress = form->Upload().OnProgress;
        bool stop_enabled = false;
        form->Upload().OnProgress = [&](int done, int total) {
            progress(done, total);
            if (done != 2) return;
            // The stop reaches the run from the event loop, as a click does.
            QTimer::singleShot(0, form.get(), [&] {
                QPushButton* stop = Child<QPushButton>(*form, "Button1");
                stop_enabled = stop->isEnabled();
                if (frame)
                    host_->State().RequestStop();
                else
                    QTest::mouseClick(stop, Qt::LeftButton);
            });
        };
        Click(*form, "bsync");
        QVERIFY(stop_enabled);
        QVERIFY(responder.boxes.empty());
        const auto commands = module_->Commands();
        QCOMPARE(CountStarting(commands, ";RCPG("), 1);
        QVERIFY(CountStarting(commands, ";BUP(") <= 8);
        QVERIFY(!ModuleHolds(flash::kPageTable, flash::kPageTable + kSector));
        const QImage map = form->Map()->Picture();
        QCOMPARE(CellColour(map, 1), kDone);
        QCOMPARE(CellColour(map, 224), kDiffers);
        QCOMPARE(CellColour(map, 300), kSame);
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
        QVERIFY(Child<QPushButton>(*form, "bsync")->isEnabled());
        QVERIFY(!Child<QPushButton>(*form, "Button1")->isEnabled());
    }

    void aSecondPressDuringARunIsIgnored() {
        ui::Responder responder;
        auto form = Sync();
        QVERIFY(form);
        auto progress = form->Upload().OnProgress;
        bool up5_enabled = true;
        form->Upload().OnProgress = [&](int done, int total) {
            progress(done, total);
            if (done != 2) return;
            QTimer::singleShot(0, form.get(), [&] {
                up5_enabled = Child<QPushButton>(*form, "up5")->isEnabled();
                QTest::mouseClick(Child<QPushButton>(*form, "up5"), Qt::LeftButton);
                form->UploadPages();  // a press that was already on its way
            });
        };
        Click(*form, "bsync");
        QVERIFY(!up5_enabled);
        // One run: its checksum query and its check after writing, one final message.
        QCOMPARE(CountStarting(module_->Commands(), ";RCPG("), 2);
        QCOMPARE(responder.boxes.size(), size_t{1});
        QVERIFY(ModuleHolds(kSector, 2 * 1024 * 1024));
        QVERIFY(!form->Running());
    }

    void aModuleThatFallsSilentMidUpload() {
        VirtualModuleOptions o;
        o.faults.silent_after = 6;  // INF, RCPG, then four BUP of the first sector
        ui::Responder responder;
        auto form = Sync(o);
        QVERIFY(form);
        QVERIFY(host_->menus.c3);
        Click(*form, "up4");
        QCOMPARE(responder.Texts(), QStringList{"您的串口无法收到回复数据,请检查连接或者在连接界面增大延时值，然后重新连接串口再次上传!"});
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(!host_->State().Port().IsOpen());
        QVERIFY(!host_->menus.c3);
        QCOMPARE(QString::fromStdString(host_->status.Label1), QString("串口屏未连接!"));
        QVERIFY(Child<QPushButton>(*form, "up4")->isEnabled());

        // Pressed again while disconnected: refused.
        Click(*form, "up4");
        QCOMPARE(responder.Texts().last(), QString("串口没有连接!"));
    }

    void sectorsThatStillDifferAfterWritingAreReported() {
        VirtualModuleOptions o;
        o.faults.lose_writes = true;
        ui::Responder responder;
        auto form = Sync(o);
        QVERIFY(form);
        Click(*form, "up5");
        QCOMPARE(responder.boxes.size(), size_t{1});
        const QString text = responder.boxes[0].text;
        QVERIFY(text.startsWith("verify failed: the module's sectors 4"));
        QVERIFY(Memo(*form, "rxmemo").endsWith(text));
    }

    void aHangupDuringAnUploadEndsIt() {
        ui::Responder responder;
        auto form = Sync();
        QVERIFY(form);
        // Nothing but the application state answers for the port's hang-ups.
        auto progress = form->Upload().OnProgress;
        form->Upload().OnProgress = [&](int done, int total) {
            progress(done, total);
            if (done == 2) module_->Hangup();
        };
        QElapsedTimer t;
        t.start();
        Click(*form, "bsync");
        QVERIFY(t.elapsed() < 2000);
        QVERIFY2(responder.boxes.size() == 1, qPrintable(responder.Texts().join("|")));
        QVERIFY(responder.boxes[0].text.contains("已断开"));
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(!form->Running());
    }
};

QTEST_MAIN(UploadWindowTest)
#include "test_upload_window.moc"

