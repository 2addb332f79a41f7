// The connection and upload windows as a user meets them, against the virtual module on a real
// pseudo-terminal through the real serial port: typing the port, connecting, searching,
// disconnecting, the module going away; uploading with the sector map filling in, stopping,
// a second press during a run, a module that falls silent, and the check after writing.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <fstream>
#include <memory>

#include <QSpinBox>

#include "flash/layout.h"
#include "flash/trom.h"
#include "link/device_link.h"
#include "link/ui/commcon_form.h"
#include "link/ui/sync_form.h"
#include "link/upload.h"
#include "link/virtual_module.h"
#include "shell/ui/qt_dispatch.h"
#include "test_host.h"
#include "ui/messages.h"

using namespace quelmo;
namespace fs = std::filesystem;

namespace {

// Sector offsets and lengths below are written as multiples of this.
constexpr size_t kSector = flash::kSectorSize;

// Returns null rather than failing, so each caller checks the result with QVERIFY or an early
// return. A module that is created is started before it is returned.
std::unique_ptr<VirtualModule> StartModule(VirtualModuleOptions o = {}) {
    auto created = VirtualModule::Create(o);
    if (!created.ok()) return nullptr;
    auto module = std::move(*created);
    module->Start();
    return module;
}

// Looks up a descendant of w by object name. The result is null when no widget of type T has that
// name.
template <class T>
T* Child(QWidget& w, const char* name) {
    return w.findChild<T*>(name);
}

QString Memo(QWidget& w, const char* name) { return Child<QPlainTextEdit>(w, name)->toPlainText(); }

// Types the path the way a user would. Ctrl+A first selects whatever the combo's line edit already
// holds, such as "无串口", so the path replaces that text rather than being appended to it.
void TypePort(ui::Tcommconform& form, const std::string& path) {
    QLineEdit* edit = Child<QComboBox>(form, "cbcomm")->lineEdit();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QString::fromStdString(path));
}

void Click(QWidget& form, const char* button) { QTest::mouseClick(Child<QPushButton>(form, button), Qt::LeftButton); }

// rfind(prefix, 0) can only match at position 0, so this counts the lines that start with the
// prefix. For example, ";BUP(3,0)" counts for ";BUP(" and ";RCPG(1,511);" does not.
int CountStarting(const std::vector<std::string>& lines, std::string_view prefix) {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
}

// The map is a grid 64 cells wide with an 8-pixel pitch, and each cell's inside starts one pixel
// past its grid line. The extra 3 samples the middle of the cell: sector 256 is at column 0, row
// 4, so it is read at (4, 36).
QColor CellColour(const QImage& map, int sector) {
    return map.pixelColor(8 * (sector % 64) + 1 + 3, 8 * (sector / 64) + 1 + 3);
}

// The cell colours the tests compare against, named by the state each one stands for in the map.
const QColor kOutside(192, 192, 192), kSame(0, 128, 128), kDiffers(255, 255, 0), kDone(128, 255, 0);

// Truncates first, so a shorter file fully replaces a longer one.
void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A 32-bit xorshift sequence: the same seed always gives the same bytes, and the seeds used here
// (1 and 9 for pic.sbin) give different contents. The changed-picture test relies on this to make
// the module's copy differ.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    uint32_t x = 2463534242u + seed;
    for (auto& b : v) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return v;
}

}  // namespace

// init and cleanup give each test a fresh folder, host and module, so no port or module outlives
// the test that opened it.
class LinkWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<test::TestHost> host_;
    std::unique_ptr<VirtualModule> module_;
    // An empty directory used as the port root, so the port list finds no serial ports and the
    // combo shows "无串口" until a path is typed.
    fs::path empty_tty_;

    // A module at 115200 unless told otherwise, and the frame's side of the link.
    void Begin(VirtualModuleOptions o = {}) {
        // Leaves module_ null on failure, and the QVERIFY then ends the test.
        module_ = StartModule(o);
        QVERIFY(module_);
    }

    std::unique_ptr<ui::Tcommconform> Commcon() {
        // The root is set before the form is built and its ports are refreshed, so the first list
        // already comes from the empty folder.
        host_->State().Ports().SetRoot(empty_tty_);
        auto form = std::make_unique<ui::Tcommconform>(*host_);
        form->RefreshPorts();
        form->resize(1000, 520);
        form->show();
        return form;
    }

    // The upload window's fixture: a 2 MB module holding nothing, connected; the workspace holds
    // a picture data file of three and a half sectors and its index.
    std::unique_ptr<ui::Tsyncform> Sync(VirtualModuleOptions o = {}) {
        // Set to 2 whatever the caller passes, which is the 2 MB module the fixture describes. The
        // other options, such as faults, are kept.
        o.memory = 2;
        module_ = StartModule(o);
        if (!module_) return nullptr;
        WriteFile(host_->g.Workspace() / "pic.sbin", Pattern(3 * kSector + 2048, 1));
        WriteFile(host_->g.Workspace() / "pic.idx", Pattern(64, 2));
        // Connects through the link at 115200 with the delay "3" before the form exists. Any
        // failure returns null, so each test checks the form with QVERIFY.
        auto r = host_->State().Link().ManualConnect(module_->DevicePath(), 115200, "3");
        if (!r.ok() || !*r) return nullptr;
        auto form = std::make_unique<ui::Tsyncform>(*host_);
        form->Upload().Timings = UploadTimings{1000, 300, 300, 300, 50, 1000};
        form->resize(1300, 560);
        // ShowWindow also reports "sync" as shown to the state, which is what moves the link's
        // receive view to Upload (checked in uploadPicturesOnlyFillsTheirCells).
        host_->ShowWindow(*form, "sync");
        return form;
    }

    // The module's flash against the image over [from, to) bytes.
    bool ModuleHolds(size_t from, size_t to) {
        // The module is stopped while its flash is read and started again afterwards. It compares
        // [from, to) of the module's flash with the same range of the host's built ROM image.
        module_->Stop();
        const bool same = std::memcmp(module_->Flash().Image() + from, host_->g.Rom().Image() + from, to - from) == 0;
        module_->Start();
        return same;
    }
    bool ModuleBlank(size_t from, size_t to) {
        module_->Stop();
        bool blank = true;
        // Blank means every byte is 0xFF. The loop stops at the first byte that is not.
        for (size_t a = from; a < to && blank; ++a) blank = module_->Flash().Image()[a] == 0xFF;
        module_->Start();
        return blank;
    }

private slots:
    void initTestCase() {
        // Installed once for the whole run and removed in cleanupTestCase.
        ui::InstallQtDispatch();
        QApplication::setApplicationDisplayName("Quelmo");
    }
    void cleanupTestCase() { ui::RemoveQtDispatch(); }

    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        empty_tty_ = fs::path(dir_->path().toStdString()) / "tty";
        fs::create_directories(empty_tty_);
        host_ = std::make_unique<test::TestHost>(fs::path(dir_->path().toStdString()));
        // The link's timings are shortened for every test before any connect.
        host_->State().Link().Timings = LinkTimings{150, 300, 50, 100};
        // A project is open, as it is whenever the program may connect: without one, the menu
        // rules leave nothing connected.
        QVERIFY(host_->OpenProject());
    }
    void cleanup() {
        // The port is closed and pending events are run while the host still exists. The host goes
        // before the module, and the folder that both of them use goes last.
        host_->State().Port().ClosePort();
        QCoreApplication::processEvents();
        host_.reset();
        module_.reset();
        dir_.reset();
    }

    void manualConnectOnATypedPortThenDisconnect() {
        Begin();
        ui::Responder responder;
        auto form = Commcon();
        // With the empty port root, the combo starts at "无串口" and the rate at 115200.
        QCOMPARE(Child<QComboBox>(*form, "cbcomm")->currentText(), QString("无串口"));
        QCOMPARE(Child<QComboBox>(*form, "btl")->currentText(), QString("115200"));
        TypePort(*form, module_->DevicePath());

        // "Connecting, wait..." shows while the module is asked who it is.
        bool label_seen = false;
        // The timer can only fire while the connect lets events run, so label_seen shows that
        // Label4 was visible during the wait itself, not only before or after it.
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] { label_seen |= Child<QLabel>(*form, "Label4")->isVisible(); });
        probe.start(20);
        Click(*form, "Button2");
        probe.stop();

        // A successful manual connect raises no box, navigates to "pjm" once, and fills the status
        // labels from the module's reply.
        QCOMPARE(responder.boxes.size(), size_t{0});
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
        QVERIFY(host_->State().Port().IsOpen());
        QVERIFY(label_seen);
        QVERIFY(!Child<QLabel>(*form, "Label4")->isVisible());
        QCOMPARE(host_->navigations, std::vector<std::string>{"pjm"});
        QCOMPARE(QString::fromStdString(host_->status.Label1), QString("连接: SN:QV000000000001"));
        QCOMPARE(QString::fromStdString(host_->status.Label2), QString("分辨率: 320X240   内存:16M"));
        QVERIFY(host_->menus.c3);
        QCOMPARE(Child<QPushButton>(*form, "Button2")->text(), QString("断开"));
        QVERIFY(!Child<QPushButton>(*form, "Button1")->isEnabled());
        const QString log = Memo(*form, "Memo1");
        // The log opens with its heading, the ";INF;" query that was sent, and the module's SN
        // reply.
        QVERIFY(log.startsWith("连接日志:\n发送:;INF;\nSN"));
        // The typed path is in the port list from now on.
        form->RefreshPorts();
        // After a connect, a refresh lists the typed path first, even though the port root is
        // empty.
        QCOMPARE(Child<QComboBox>(*form, "cbcomm")->itemText(0), QString::fromStdString(module_->DevicePath()));

        // The same button now disconnects, and everything returns to its state before the connect.
        Click(*form, "Button2");
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(!host_->State().Port().IsOpen());
        QVERIFY(!host_->menus.c3);
        QCOMPARE(QString::fromStdString(host_->status.Label1), QString("串口屏未连接!"));
        QCOMPARE(Child<QPushButton>(*form, "Button2")->text(), QString("手动连接"));
        QVERIFY(Child<QPushButton>(*form, "Button1")->isEnabled());

        // The window as the user sees it, for looking at.
        form->grab().save("/tmp/quelmo_commcon.png");
    }

    // In the first row, firmware 5.49 is refused with two messages, the version notice and then
    // "not found". In the second, a garbled reply to the first answer gives only the "not found"
    // message. In the third, a path that does not exist gives the port's open error.
    void manualConnectRefusals_data() {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<int>("garbage");
        QTest::addColumn<QString>("port");  // empty: the module's
        QTest::addColumn<QStringList>("messages");
        const QString none = "未发现该串口连接有Veltra串口屏!";
        QTest::newRow("firmware 5.49")
            << "5.49" << 0 << ""
            << QStringList{"当前版本的Quelmo只支持V5.5+的串口屏,您当前连接的设备是5.49;请按照说明书进行升级后再使用新版Quelmo);",
                           none};
        QTest::newRow("no valid reply") << "5.56" << 1 << "" << QStringList{none};
        QTest::newRow("no such port") << "5.56" << 0 << "/dev/quelmo-no-such-port"
                                      << QStringList{"打开串口出错\n此串口不存在或被占用"};
    }
    void manualConnectRefusals() {
        QFETCH(QString, firmware);
        QFETCH(int, garbage);
        QFETCH(QString, port);
        QFETCH(QStringList, messages);
        VirtualModuleOptions o;
        o.firmware = firmware.toStdString();
        o.faults.garbage_at = garbage;
        Begin(o);
        ui::Responder responder;
        auto form = Commcon();
        TypePort(*form, port.isEmpty() ? module_->DevicePath() : port.toStdString());
        Click(*form, "Button2");

        // Exactly these messages in this order, and the refused connect leaves no port open and no
        // navigation.
        QCOMPARE(responder.Texts(), messages);
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(!host_->State().Port().IsOpen());
        QVERIFY(host_->navigations.empty());
        QVERIFY(!Child<QLabel>(*form, "Label4")->isVisible());
        QCOMPARE(Child<QPushButton>(*form, "Button2")->text(), QString("手动连接"));
    }

    // The delay box takes whole numbers only, any of them: the range in its note is advice. So a
    // delay that is not a number can no longer be typed, and every connect reads one.
    void theDelayIsAnyWholeNumber() {
        Begin();
        ui::Responder responder;
        auto form = Commcon();
        auto* ysz = Child<QSpinBox>(*form, "ysz");
        QCOMPARE(ysz->value(), 3);
        ysz->setFocus();
        // Each text is typed over a full selection. In "3x" the x is rejected, leaving 3. In "-1"
        // the minus is rejected, leaving 1. "40" is taken as typed.
        for (const auto& [typed, taken] : {std::pair{"3x", 3}, {"-1", 1}, {"40", 40}}) {
            ysz->selectAll();
            QTest::keyClicks(ysz, typed);
            QCOMPARE(ysz->value(), taken);
        }
        TypePort(*form, module_->DevicePath());
        Click(*form, "Button2");
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
        // The value in the box at connect time becomes the port's read-interval timeout.
        QCOMPARE(host_->State().Port().ReadIntervalTimeout(), 40u);
        QVERIFY(responder.boxes.empty());
    }

    // The rows differ only in whether qz115200 is ticked before the search.
    void autoSearchFindsTheModule_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("switched to 115200") << false;
        QTest::newRow("qz115200 ticked") << true;
    }
    void autoSearchFindsTheModule() {
        QFETCH(bool, keep);
        VirtualModuleOptions o;
        // The search tries 2400 first, so the module is found on the first rate it tries.
        o.baud = 2400;  // found at the first rate
        Begin(o);
        ui::Responder responder;
        auto form = Commcon();
        TypePort(*form, module_->DevicePath());
        if (keep) QTest::mouseClick(Child<QCheckBox>(*form, "qz115200"), Qt::LeftButton);
        Click(*form, "Button1");

        QCOMPARE(responder.Texts(), QStringList{"发现串口屏!"});
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
        QCOMPARE(host_->navigations, std::vector<std::string>{"pjm"});
        QCOMPARE(Child<QComboBox>(*form, "cbcomm")->currentText(), QString::fromStdString(module_->DevicePath()));
        QCOMPARE(Child<QComboBox>(*form, "btl")->currentText(), QString("2400"));
        const QString log = Memo(*form, "Memo1");
        QVERIFY(log.contains(QString("测试%1 @ 2400\n发送:;INF;").arg(QString::fromStdString(module_->DevicePath()))));
        // Unticked, the program sends ";USET(6);" and moves both ends to 115200. Ticked, both stay
        // at 2400. QTRY waits because the module changes its rate on its own thread.
        const uint32_t rate = keep ? 2400 : 115200;
        QCOMPARE(host_->State().Port().BaudRate(), rate);
        QTRY_COMPARE(module_->Baud(), rate);
        QCOMPARE(log.contains("发现串口屏!\n发送:;USET(6);\n强制串口到115200传输!"), !keep);
        // The module answers at the speed the port now runs.
        QVERIFY(host_->State().Link().QueryDevice(false));

        // A second search while connected is refused (the button is disabled; the slot says so).
        form->AutoConnect();
        QCOMPARE(responder.Texts().last(), QString("请先关闭串口!"));
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
    }

    // No module and no typed port: the search tries "无串口" at 2400, logs that it failed, and raises
    // no box.
    void autoSearchWithoutAModule() {
        ui::Responder responder;
        auto form = Commcon();
        Click(*form, "Button1");
        QVERIFY(responder.boxes.empty());
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(Memo(*form, "Memo1").endsWith("测试无串口 @ 2400\n无串口连接不上!\n没有发现串口屏!"));
        QVERIFY(host_->navigations.empty());
    }

    void errorDetectionShowsWhatCameBack() {
        Begin();
        ui::Responder responder;
        auto form = Commcon();
        TypePort(*form, module_->DevicePath());
        // Raised from the value set in init so that the reply arrives within the wait.
        host_->State().Link().Timings.detect_wait = 400;  // the module draws the test text before it answers
        Click(*form, "Button4");
        QCOMPARE(responder.boxes.size(), size_t{1});
        QVERIFY(responder.boxes[0].text.startsWith("错误检测是指无法正常连通的情况下"));
        QVERIFY2(Memo(*form, "Memo1").contains("如果您看到此信息表示TTL线的RX端与串口屏的TX端线路正常,串口屏连接正常!"),
                 qPrintable(Memo(*form, "Memo1")));
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        // Error detection leaves the link disconnected and the port closed, even though the module
        // answered.
        QVERIFY(!host_->State().Port().IsOpen());
    }

    void aModuleThatGoesAwayWhileConnected() {
        Begin();
        ui::Responder responder;
        auto form = Commcon();
        TypePort(*form, module_->DevicePath());
        Click(*form, "Button2");
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
        // Taken before the hang-up, to show that the dropped link causes at least one refresh.
        const int refreshes = host_->refreshes;

        module_->Hangup();
        // The hang-up is noticed asynchronously, so the test waits up to 2 s for the single
        // notice.
        QTRY_VERIFY_WITH_TIMEOUT(!responder.boxes.empty(), 2000);
        QCOMPARE(responder.boxes.size(), size_t{1});
        QVERIFY(responder.boxes[0].text.contains(QString::fromStdString(module_->DevicePath())));
        QVERIFY(responder.boxes[0].text.contains("已断开"));
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(!host_->State().Port().IsOpen());
        QVERIFY(host_->refreshes > refreshes);
        QVERIFY(!host_->menus.c3);
        QCOMPARE(QString::fromStdString(host_->status.Label1), QString("串口屏未连接!"));
        QCOMPARE(Child<QPushButton>(*form, "Button2")->text(), QString("手动连接"));
        QVERIFY(Memo(*form, "Memo1").contains("已断开"));
        // Connecting again to the vanished line fails with the port's own error, nothing hangs.
        Click(*form, "Button2");
        QCOMPARE(responder.Texts().last(), QString("打开串口出错\n此串口不存在或被占用"));
    }

    void uploadPicturesOnlyFillsTheirCells() {
        ui::Responder responder;
        auto form = Sync();
        QVERIFY(form);
        QCOMPARE(host_->State().Link().Receiving(), ReceiveView::Upload);
        const int refreshes = host_->refreshes;
        // up5 uploads only the picture index and data.
        Click(*form, "up5");

        QVERIFY(host_->State().ImageBuilt());
        // The click refreshes exactly once, and that refresh rebuilds the image.
        QCOMPARE(host_->refreshes, refreshes + 1);
        QCOMPARE(responder.Texts(), (QStringList{"上传完成!", "上传完成!"}));
        // The picture index and data sectors are the module's now; config and pages are not.
        QVERIFY(ModuleHolds(4 * kSector, 5 * kSector));
        QVERIFY(ModuleHolds(flash::kPicData, flash::kPicData + 4 * kSector));
        QVERIFY(ModuleBlank(kSector, 2 * kSector));
        QVERIFY(ModuleBlank(flash::kPageTable, flash::kPageTable + kSector));

        const QImage map = form->Map()->Picture();
        // 514 = 64 cells x 8 pixels + 2, in both directions, which makes room for all 4096 sectors
        // (sector 4095 is checked below).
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
        // After the run the stop button is disabled again, and the status label is empty.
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
        // Wraps the window's own handler, which still runs first so the map keeps updating, then
        // samples the map and the status label at done == 300.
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
        // A full sync writes the partition config, so its one message adds the note about
        // restarting.
        QCOMPARE(responder.Texts(),
                 QStringList{"上传完成! 您修改了串口屏的内存分区配置，需要重启(断电)配置才能生效！"});
        // Everything from sector 1 to the end of the 2 MB is now equal to the image. Sector 0 and
        // cell 512 stay outside the range.
        QVERIFY(ModuleHolds(kSector, 2 * 1024 * 1024));
        const QImage map = form->Map()->Picture();
        QCOMPARE(CellColour(map, 0), kOutside);
        for (int s : {1, 224, 256, 511}) QCOMPARE(CellColour(map, s), kDone);
        QCOMPARE(CellColour(map, 512), kOutside);
        // Read from the widget's grab rather than the image, so the colour is checked on screen:
        // column 32, row 3 is sector 3 x 64 + 32 = 224.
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
        // The first up4 made the module equal, so the second sends only its one query.
        QCOMPARE(module_->Commands().size(), before + 1);  // nothing differs any more

        QTest::mouseClick(Child<QCheckBox>(*form, "qzfg"), Qt::LeftButton);
        Click(*form, "up4");
        const auto commands = module_->Commands();
        // Skips the commands up to and including the second run's single query, leaving only the
        // forced run.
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
        // Not even a query is sent, and the link stays connected.
        QCOMPARE(module_->Commands().size(), before);
        // The refresh's build says why, then the window says that nothing went.
        QCOMPARE(responder.Texts(), (QStringList{QString::fromUtf8(kNoRoomMessage),
                                                 "The flash image could not be built whole, so nothing was uploaded."}));
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
    }

    void stopDuringARun_data() {
        QTest::addColumn<bool>("frame");
        // The two rows stop the run either through the stop button or through the application
        // state's RequestStop.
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
        // One query and no check after writing. At most 8 BUP, which at four per sector means at
        // most two sectors. The page table was never reached, so cell 224 is left showing as
        // differing and cell 300 as the same.
        QCOMPARE(CountStarting(commands, ";RCPG("), 1);
        QVERIFY(CountStarting(commands, ";BUP(") <= 8);
        QVERIFY(!ModuleHolds(flash::kPageTable, flash::kPageTable + kSector));
        const QImage map = form->Map()->Picture();
        QCOMPARE(CellColour(map, 1), kDone);
        QCOMPARE(CellColour(map, 224), kDiffers);
        QCOMPARE(CellColour(map, 300), kSame);
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
        // After the stop, the link is kept, sync can be pressed again, and stop is disabled.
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
                // Calling UploadPages directly stands for a press that was already queued before
                // the button was disabled. It must not start a second run.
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
        // The module answers six commands, then says nothing more.
        o.faults.silent_after = 6;  // INF, RCPG, then four BUP of the first sector
        ui::Responder responder;
        auto form = Sync(o);
        QVERIFY(form);
        QVERIFY(host_->menus.c3);
        Click(*form, "up4");
        // A silent module gives one message, and the upload disconnects the link, closes the port
        // and clears the menu state.
        QCOMPARE(responder.Texts(), QStringList{"您的串口无法收到回复数据,请检查连接或者在连接界面增大延时值，然后重新连接串口再次上传!"});
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(!host_->State().Port().IsOpen());
        QVERIFY(!host_->menus.c3);
        QCOMPARE(QString::fromStdString(host_->status.Label1), QString("串口屏未连接!"));
        // up4 stays enabled, so the next press reaches the window and is refused with the
        // not-connected message.
        QVERIFY(Child<QPushButton>(*form, "up4")->isEnabled());

        // Pressed again while disconnected: refused.
        Click(*form, "up4");
        QCOMPARE(responder.Texts().last(), QString("串口没有连接!"));
    }

    void sectorsThatStillDifferAfterWritingAreReported() {
        VirtualModuleOptions o;
        // The module acknowledges writes but keeps its old flash, so the check after writing finds
        // differences.
        o.faults.lose_writes = true;
        ui::Responder responder;
        auto form = Sync(o);
        QVERIFY(form);
        Click(*form, "up5");
        QCOMPARE(responder.boxes.size(), size_t{1});
        const QString text = responder.boxes[0].text;
        QVERIFY(text.startsWith("verify failed: the module's sectors 4"));
        // The same report ends the rxmemo log.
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
        // Under 2 s: the run ends on the hang-up rather than waiting through its timeouts, with
        // one message and no run left going.
        QVERIFY(t.elapsed() < 2000);
        QVERIFY2(responder.boxes.size() == 1, qPrintable(responder.Texts().join("|")));
        QVERIFY(responder.boxes[0].text.contains("已断开"));
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(!form->Running());
    }
};

// Generates main, which runs every private slot of LinkWindowsTest, with init and cleanup around
// each one.
QTEST_MAIN(LinkWindowsTest)
#include "test_link_windows.moc"
