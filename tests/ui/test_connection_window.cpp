// The connection window as a user meets it, against the virtual module on a real pseudo-terminal
// through the real serial port: typing the port, connecting, the refusals, the delay, searching,
// the error detection, disconnecting, the module going away, and a wait for the module cancelled.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "link_windows_fixture.h"
#include "shots.h"
#include "ui/messages.h"

using namespace quelmo;
using namespace quelmo::test;

// Qt Test runs the private slots as tests, while the fixture supplies the module, the host and the
// helpers; the class holds no state of its own beyond the fixture's members.
class ConnectionWindowTest : public QObject, public LinkWindowsFixture {
    Q_OBJECT

private slots:
    // Installed once for the whole run and removed in cleanupTestCase; every test below relies on
    // the Qt dispatch being in place.
    void initTestCase() { SetUpCase(); }
    void cleanupTestCase() { TearDownCase(); }
    // Runs before each test, so each one starts with a fresh temporary folder, an empty port
    // folder, a host with a project open and the short link timings, whatever the last test
    // changed.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void manualConnectOnATypedPortThenDisconnect() {
        // Default options, so the module reports the values the status labels are compared with
        // below.
        Begin();
        ui::Responder responder;
        auto form = Commcon();
        // Commcon points the port list at an empty folder, so before anything is typed the combo
        // holds only its placeholder entry.
        QCOMPARE(Child<QComboBox>(*form, "cbcomm")->currentText(), QString("无串口"));
        QCOMPARE(Child<QComboBox>(*form, "btl")->currentText(), QString("115200"));
        TypePort(*form, module_->DevicePath());

        // "Connecting, wait..." shows while the module is asked who it is.
        bool label_seen = false;
        // Polled every 20 ms during the click; it can only fire if the connect keeps the event
        // loop running. The OR keeps a single sighting of Label4 even though the label is hidden
        // again by the end.
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] { label_seen |= Child<QLabel>(*form, "Label4")->isVisible(); });
        probe.start(20);
        Click(*form, "Button2");
        probe.stop();

        // The responder records message boxes instead of showing them, so zero recorded means a
        // successful manual connect tells the user nothing.
        QCOMPARE(responder.boxes.size(), size_t{0});
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
        QVERIFY(host_->State().Port().IsOpen());
        QVERIFY(label_seen);
        QVERIFY(!Child<QLabel>(*form, "Label4")->isVisible());
        // A successful connect moves the frame to exactly one window, "pjm"; the host records each
        // navigation in order.
        QCOMPARE(host_->navigations, std::vector<std::string>{"pjm"});
        QCOMPARE(QString::fromStdString(host_->status.Label1), QString("连接: SN:QV000000000001"));
        QCOMPARE(QString::fromStdString(host_->status.Label2), QString("分辨率: 320X240   内存:16M"));
        QVERIFY(host_->menus.c3);
        QCOMPARE(Child<QPushButton>(*form, "Button2")->text(), QString("断开"));
        QVERIFY(!Child<QPushButton>(*form, "Button1")->isEnabled());
        const QString log = Memo(*form, "Memo1");
        QVERIFY(log.startsWith("连接日志:\n发送:;INF;\nSN"));
        // The typed path is in the port list from now on.
        form->RefreshPorts();
        QCOMPARE(Child<QComboBox>(*form, "cbcomm")->itemText(0), QString::fromStdString(module_->DevicePath()));

        // The same button now disconnects: its caption changed when the link came up.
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

    // A connect or a search still waiting for the module, cancelled by the button or by Escape:
    // it ends at once with nothing connected, taken or told, the window as before it, and the
    // next connect is not cancelled.
    void aWaitForTheModuleCanBeCancelled_data() {
        // Four rows: each of the two waiting buttons, cancelled once by the cancel button and once
        // by Escape sent to the form.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("by_key");
        QTest::newRow("connect, cancel button") << "Button2" << false;
        QTest::newRow("connect, Escape") << "Button2" << true;
        QTest::newRow("search, cancel button") << "Button1" << false;
        QTest::newRow("search, Escape") << "Button1" << true;
    }
    void aWaitForTheModuleCanBeCancelled() {
        QFETCH(QString, button);
        QFETCH(bool, by_key);
        Begin();
        ui::Responder responder;
        auto form = Commcon();
        TypePort(*form, module_->DevicePath());
        auto* cancel = Child<QPushButton>(*form, "cancelwait");
        QVERIFY(cancel && !cancel->isVisible());
        // Every reply is waited for far longer than the test runs.
        host_->State().Link().Timings = LinkTimings{20000, 20000, 50, 100};
        // Kept so the test can show that the cancelled wait wrote nothing into the ROM's device
        // record.
        const std::string serial = host_->g.Rom().Device().SerialNo;
        const QString log = Memo(*form, "Memo1");

        bool offered = false;
        // Fires 300 ms in, while the click below is still blocked in its wait; `offered` records
        // whether the cancel button was showing at that moment.
        QTimer::singleShot(300, form.get(), [&] {
            offered = cancel->isVisible();
            test::Shot(form.get(), "commcon_waiting");
            if (by_key) QTest::keyClick(form.get(), Qt::Key_Escape);
            else QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QElapsedTimer waited;
        waited.start();
        Click(*form, qPrintable(button));
        QVERIFY(offered);
        // The bound of 5000 ms is far below the 20000 ms reply timeouts, so a pass means the
        // cancel ended the wait, not a timeout.
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));

        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(!host_->State().Port().IsOpen());
        QCOMPARE(host_->g.Rom().Device().SerialNo, serial);
        QVERIFY(responder.boxes.empty());
        QVERIFY(host_->navigations.empty());
        QVERIFY(!cancel->isVisible());
        QVERIFY(!Child<QLabel>(*form, "Label4")->isVisible());
        QCOMPARE(Child<QPushButton>(*form, "Button2")->text(), QString("手动连接"));
        for (const char* b : {"Button1", "Button2", "Button4"}) QVERIFY2(Child<QPushButton>(*form, b)->isEnabled(), b);
        // The log may only have grown: whatever it held before the click is still its start.
        QVERIFY(Memo(*form, "Memo1").startsWith(log));
        test::Shot(form.get(), "commcon_cancelled");

        // Back to the short timings; this connect must succeed, which shows the earlier cancel
        // does not carry over to the next wait.
        host_->State().Link().Timings = LinkTimings{150, 300, 50, 100};
        Click(*form, "Button2");
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
    }

    void manualConnectRefusals_data() {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<int>("garbage");
        // An empty port makes the test type the module's own path.
        QTest::addColumn<QString>("port");  // empty: the module's
        QTest::addColumn<QStringList>("messages");
        const QString none = "未发现该串口连接有Veltra串口屏!";
        // Firmware 5.49 is below the supported 5.5, so two boxes come in order: the version
        // refusal, then the common "none found" message.
        QTest::newRow("firmware 5.49")
            << "5.49" << 0 << ""
            << QStringList{"当前版本的Quelmo只支持V5.5+的串口屏,您当前连接的设备是5.49;请按照说明书进行升级后再使用新版Quelmo);",
                           none};
        QTest::newRow("no valid reply") << "5.56" << 1 << "" << QStringList{none};
        // Opening a path that does not exist fails before any question is sent, with the port's
        // single error box.
        QTest::newRow("no such port") << "5.56" << 0 << "/dev/quelmo-no-such-port"
                                      << QStringList{"打开串口出错\n此串口不存在或被占用"};
    }
    void manualConnectRefusals() {
        QFETCH(QString, firmware);
        QFETCH(int, garbage);
        QFETCH(QString, port);
        QFETCH(QStringList, messages);
        // The options must be set before Begin, since the module is created from them.
        VirtualModuleOptions o;
        o.firmware = firmware.toStdString();
        o.faults.garbage_at = garbage;
        Begin(o);
        ui::Responder responder;
        auto form = Commcon();
        TypePort(*form, port.isEmpty() ? module_->DevicePath() : port.toStdString());
        Click(*form, "Button2");

        // Compared as a whole list, so both the number of boxes and their order count.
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
        // Each value is typed over a full selection. "3x" keeps 3 because the letter is refused;
        // "-1" keeps 1 because the minus sign is refused; "40" is taken whole.
        for (const auto& [typed, taken] : {std::pair{"3x", 3}, {"-1", 1}, {"40", 40}}) {
            ysz->selectAll();
            QTest::keyClicks(ysz, typed);
            QCOMPARE(ysz->value(), taken);
        }
        TypePort(*form, module_->DevicePath());
        Click(*form, "Button2");
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
        // The delay reaches the open port as its read interval timeout, 40 from the last value
        // typed.
        QCOMPARE(host_->State().Port().ReadIntervalTimeout(), 40u);
        QVERIFY(responder.boxes.empty());
    }

    void autoSearchFindsTheModule_data() {
        QTest::addColumn<bool>("keep");
        // Without the box ticked, a found module is switched, and the port with it, to 115200;
        // with it ticked, both stay at the rate the module was found at.
        QTest::newRow("switched to 115200") << false;
        QTest::newRow("qz115200 ticked") << true;
    }
    void autoSearchFindsTheModule() {
        QFETCH(bool, keep);
        VirtualModuleOptions o;
        // 2400 is the first rate the search tries, as the log line checked below shows.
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
        // The expected rate follows the tick box: 2400 when kept, otherwise 115200.
        const uint32_t rate = keep ? 2400 : 115200;
        QCOMPARE(host_->State().Port().BaudRate(), rate);
        // Polled, because the module takes up the new rate on its own side only after the command
        // reaches it.
        QTRY_COMPARE(module_->Baud(), rate);
        // The USET(6) exchange and the forcing line appear in the log only when the switch to
        // 115200 was made.
        QCOMPARE(log.contains("发现串口屏!\n发送:;USET(6);\n强制串口到115200传输!"), !keep);
        // The module answers at the speed the port now runs.
        QVERIFY(host_->State().Link().QueryDevice(false));

        // A second search while connected is refused (the button is disabled; the slot says so).
        form->AutoConnect();
        QCOMPARE(responder.Texts().last(), QString("请先关闭串口!"));
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
    }

    // No Begin here: no module runs and the port folder is empty, so the search can only try the
    // placeholder entry.
    void autoSearchWithoutAModule() {
        ui::Responder responder;
        auto form = Commcon();
        Click(*form, "Button1");
        QVERIFY(responder.boxes.empty());
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        // A search that finds nothing ends with these log lines and shows no box.
        QVERIFY(Memo(*form, "Memo1").endsWith("测试无串口 @ 2400\n无串口连接不上!\n没有发现串口屏!"));
        QVERIFY(host_->navigations.empty());
    }

    // Error detection shows one explanatory box and copies the module's reply into the log, then
    // leaves the port closed and nothing connected.
    void errorDetectionShowsWhatCameBack() {
        Begin();
        ui::Responder responder;
        auto form = Commcon();
        TypePort(*form, module_->DevicePath());
        host_->State().Link().Timings.detect_wait = 400;  // the module draws the test text before it answers
        Click(*form, "Button4");
        QCOMPARE(responder.boxes.size(), size_t{1});
        QVERIFY(responder.boxes[0].text.startsWith("错误检测是指无法正常连通的情况下"));
        QVERIFY2(Memo(*form, "Memo1").contains("如果您看到此信息表示TTL线的RX端与串口屏的TX端线路正常,串口屏连接正常!"),
                 qPrintable(Memo(*form, "Memo1")));
        QCOMPARE(host_->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(!host_->State().Port().IsOpen());
    }

    void aModuleThatGoesAwayWhileConnected() {
        Begin();
        ui::Responder responder;
        auto form = Commcon();
        TypePort(*form, module_->DevicePath());
        Click(*form, "Button2");
        QCOMPARE(host_->State().Connection(), ConnectionState::Connected);
        // Taken before the hangup, so the check below sees that losing the line refreshed the host
        // at least once more.
        const int refreshes = host_->refreshes;

        module_->Hangup();
        // The loss is noticed only when the link next reads, so the test waits up to 2000 ms for
        // the one box that reports it.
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

};

// QTEST_MAIN builds the QApplication and runs the slots in the order they are declared; the moc
// include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(ConnectionWindowTest)
#include "test_connection_window.moc"
