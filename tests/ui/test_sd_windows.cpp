// The SD card windows as a user meets them: the tool page's labels and upgrade copy, and the
// writer's four steps on card image files, with cards arriving and going through the same
// notification path the udev monitor feeds, and the wait for a card cancelled.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <fstream>

#include "core/dispatcher.h"
#include "flash/trom.h"
#include "sdcard/card.h"
#include "sdcard/drive_monitor.h"
#include "sdcard/ui/sdio_form.h"
#include "sdcard/ui/sdstart_form.h"
#include "ui/messages.h"
#include "support/cli.h"
#include "shots.h"
#include "test_host.h"

using namespace quelmo;
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Looks up a child control by object name and stops the whole test run with qFatal when it is
// missing, so a renamed control fails loudly instead of dereferencing null.
template <class T>
T* Find(QWidget* w, const char* name) {
    T* child = w->findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

QString Label(QWidget* w, const char* name) { return Find<QLabel>(w, name)->text(); }

// Clicks at x = min(8, width/2), vertically centred, so the press stays inside even a narrow
// button: a 100-pixel button is hit at x 8, a 10-pixel one at x 5.
void Click(QWidget* w, const char* name) {
    auto* b = Find<QAbstractButton>(w, name);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}

// Opening for both reading and writing keeps a file's existing bytes around the patched range, but
// it fails when the file does not exist yet. In that case the out-only open creates it. Seeking
// past the end grows the file.
void WriteBytes(const fs::path& file, uint64_t offset, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!f) f.open(file, std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Truncates the result to what was actually read, so a read past the end gives fewer bytes and a
// comparison against a full-length expectation fails visibly.
Bytes ReadBytes(const fs::path& file, uint64_t offset, size_t n) {
    std::ifstream f(file, std::ios::binary);
    f.seekg(static_cast<std::streamoff>(offset));
    Bytes out(n);
    f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
    out.resize(static_cast<size_t>(f.gcount()));
    return out;
}

// Counts up from start and wraps at 256: Pattern(4096, 7) gives 7, 8, …, 255, 0, 1, … so a
// misplaced block shows up as a mismatch.
Bytes Pattern(size_t n, uint8_t start) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(start + i);
    return b;
}

// Removable drives the test plugs and unplugs, each a card image.
class ImageAccess : public sd::CardAccess {
public:
    explicit ImageAccess(fs::path folder) : folder_(std::move(folder)) {}
    // Hands back the public drives list as it stands, so the tests plug, clear or reassign it
    // directly to set what the next scan sees.
    std::vector<sd::Drive> RemovableDrives() override { return drives; }
    Result<std::unique_ptr<sd::SectorDevice>> Open(const sd::Drive& drive, sd::Access access) override {
        // Opens the image file through the same card opener the program uses, with the drive's
        // path and kind, so format and write go through real sector access.
        return sd::OpenCard(drive.device, drive.kind, access);
    }
    // Creates a size-byte image filled with fill under the folder, named after the drive, and
    // appends it to the list; the returned drive lets the test read the image back.
    sd::Drive Plug(const std::string& name, uint64_t size, uint8_t fill) {
        sd::Drive d;
        d.name = name;
        d.device = folder_ / (name + ".img");
        d.kind = sd::CardKind::kImage;
        d.size = size;
        WriteBytes(d.device, 0, Bytes(size, fill));
        drives.push_back(d);
        return d;
    }
    std::vector<sd::Drive> drives;

private:
    fs::path folder_;
};

// The first fixed block device of this machine, if one is visible.
std::string FixedDisk() {
    std::error_code ec;
    // Passing an error_code keeps the loop from throwing when /sys/block cannot be read; the loop
    // then runs zero times and an empty string comes back.
    for (const auto& e : fs::directory_iterator("/sys/block", ec)) {
        std::ifstream removable(e.path() / "removable");
        std::string flag;
        removable >> flag;
        const fs::path node = fs::path("/dev") / e.path().filename();
        struct stat st {};
        // Only an entry whose removable flag reads "0" and whose /dev node is a real block device
        // counts; the first such node is returned.
        if (flag == "0" && stat(node.c_str(), &st) == 0 && S_ISBLK(st.st_mode)) return node.string();
    }
    return {};
}

}  // namespace

class TestSdWindows : public QObject {
    Q_OBJECT
private slots:
    void toolPageShowsTheCardDataAndMakesTheUpgradeCopy() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        const fs::path sd = host.Context().Workdir() / "sd";
        ui::Tsdstartform w(host);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Label3 reports pic.sbin and Label4 reports rom.sbin; neither file exists yet in the
        // fresh work directory.
        QCOMPARE(Label(&w, "Label3"), QStringLiteral("未生成"));
        QCOMPARE(Label(&w, "Label4"), QStringLiteral("未生成"));
        WriteBytes(sd / "pic.sbin", 0, Bytes(1000, 1));
        w.hide();
        w.show();  // shown again: the labels are read afresh
        QCOMPARE(Label(&w, "Label3"), QStringLiteral("已生成,长度:1000字节"));

        // Button1 and Button2 only navigate, recorded by the host in click order.
        Click(&w, "Button1");
        Click(&w, "Button2");
        QCOMPARE(host.navigations, (std::vector<std::string>{"sdpic", "sdio"}));

        // No module and no size chosen: refused, nothing written.
        ui::Responder r;
        Click(&w, "Button3");
        QCOMPARE(r.Texts(), QStringList{QStringLiteral("需要先连接串口屏,才能生成!")});
        QVERIFY(!fs::exists(sd / "rom.sbin"));
        QCOMPARE(host.refreshes, 0);

        // A size chosen offline: the copy is that many megabytes of the rebuilt image.
        Rom(host)[0x1FFFFF] = 0x5A;
        // Index 1 of memsize is the choice that yields 2 * 1024 * 1024 = 2097152 bytes, as the
        // size and label checks below show.
        Find<QComboBox>(&w, "memsize")->setCurrentIndex(1);
        Click(&w, "Button3");
        QCOMPARE(r.Texts().last(), QStringLiteral("生成完成!"));
        QCOMPARE(host.refreshes, 1);
        QCOMPARE(fs::file_size(sd / "rom.sbin"), uintmax_t{2 * 1024 * 1024});
        QCOMPARE(ReadBytes(sd / "rom.sbin", 0x1FFFFF, 1), Bytes{0x5A});
        QCOMPARE(Label(&w, "Label4"), QStringLiteral("已生成,长度:2097152字节"));

        // A connected module's own size wins over the offline choice.
        host.State().Link().SetConnection(ConnectionState::Connected);
        host.Context().Rom().SetMemorySize(4);
        // With a connected module reporting 4, the copy grows to 4 MB although memsize still says
        // 2.
        Click(&w, "Button3");
        QCOMPARE(fs::file_size(sd / "rom.sbin"), uintmax_t{4 * 1024 * 1024});
        w.grab().save("/tmp/s10res_sdstart.png");
    }

    void writerWalksACardFromStartToWritten() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        const fs::path sd = host.Context().Workdir() / "sd";
        WriteBytes(sd / "pic.idx", 0, Pattern(4096, 7));
        WriteBytes(sd / "pic.sbin", 0, Pattern(1000, 3));
        WriteBytes(sd / "rom.sbin", 0, Pattern(2048, 9));
        ImageAccess access(dir.path().toStdString());
        // Plugged before Button1, so the writer counts it among the drives already present and
        // must never take it.
        const sd::Drive stick = access.Plug("sdb", 1 << 20, 0x00);  // present before 'start'

        ui::Tsdioform w(host);
        // Makes the form scan and open the image drives instead of the system's.
        w.UseCardAccess(access);
        // Notifications reach the window as in the program: through the application state.
        sd::DriveMonitor monitor(MainDispatcher(), [&host](sd::DriveEvent e) { host.State().DriveEvents.Notify(e); });
        w.resize(640, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(Label(&w, "t1"), QStringLiteral("please remove all removable device, include Tarvo card, and start"));
        QVERIFY(!Find<QPushButton>(&w, "Button3")->isVisible());
        QVERIFY(!Find<QPushButton>(&w, "Button4")->isVisible());

        Click(&w, "Button1");
        QCOMPARE(Label(&w, "ok1"), QStringLiteral("OK"));
        QCOMPARE(Label(&w, "t2"), QStringLiteral("插入Veltra的TF卡,等待系统识别..."));
        QVERIFY(!Find<QPushButton>(&w, "Button1")->isEnabled());
        // Pressing start lists the drives then present in Memo1, here the stick's image path.
        QVERIFY(Find<QPlainTextEdit>(&w, "Memo1")->toPlainText().contains(QString::fromStdString(stick.device.string())));

        // An arrival with only the drive that was there at 'start': nothing is taken.
        monitor.Deliver(sd::DriveEvent::kArrival);
        // Exactly one queued handler runs, the arrival notification; with no new drive since
        // start, the window stays waiting.
        QCOMPARE(MainDispatcher().RunPending(), 1);
        QCOMPARE(Label(&w, "t2"), QStringLiteral("插入Veltra的TF卡,等待系统识别..."));
        QVERIFY(!Find<QPushButton>(&w, "Button3")->isVisible());

        // A raw card arrives: it needs formatting.
        const sd::Drive card = access.Plug("sdc", 1 << 20, 0x00);
        monitor.Deliver(sd::DriveEvent::kArrival);
        MainDispatcher().RunPending();
        QCOMPARE(Label(&w, "t2"), QStringLiteral("发现TF卡....."));
        QCOMPARE(Label(&w, "t3"), QStringLiteral("需要格式化,请点击按钮格式化!"));
        QVERIFY(Find<QPushButton>(&w, "Button3")->isVisible());
        QVERIFY(!Find<QPushButton>(&w, "Button4")->isVisible());
        QVERIFY(Find<QPlainTextEdit>(&w, "Memo1")->toPlainText().contains(QStringLiteral("发现TF卡:")));
        w.grab().save("/tmp/s10res_sdio.png");

        ui::Responder r;
        Click(&w, "Button3");
        QCOMPARE(r.Texts(), QStringList{QStringLiteral("格式化完成!")});
        QCOMPARE(Label(&w, "t3"), QStringLiteral("格式化GPU盘:0字节"));
        QVERIFY(Find<QPushButton>(&w, "Button4")->isVisible());
        // Formatting writes these four header bytes followed by zeros at offset 0.
        QCOMPARE(ReadBytes(card.device, 0, 8), (Bytes{0x89, 0xA9, 0x8A, 0xD9, 0, 0, 0, 0}));

        // cb1 switches on writing the upgrade copy, which WriteRom confirms.
        Click(&w, "cb1");
        QVERIFY(w.Writer().WriteRom());
        Click(&w, "Button4");
        QCOMPARE(r.Texts().last(), QStringLiteral("写入完成,请拔下tf卡!"));
        // pic.sbin of 1000 bytes puts the upgrade copy at 8192 + 1024.
        QCOMPARE(ReadBytes(card.device, 16, 5), (Bytes{0x00, 0x24, 0x00, 0x00, 5}));
        QCOMPARE(ReadBytes(card.device, 8, 5), (Bytes{0x00, 0x10, 0x00, 0x00, 2}));
        QCOMPARE(ReadBytes(card.device, 4096, 4096), Pattern(4096, 7));
        QCOMPARE(ReadBytes(card.device, 8192, 1000), Pattern(1000, 3));
        QCOMPARE(ReadBytes(card.device, 9216, 2048), Pattern(2048, 9));
        QCOMPARE(ReadBytes(card.device, 2048, 4), (Bytes{0x89, 0xA9, 0x8A, 0xD9}));
        // The card's image now holds pic.idx at 4096, pic.sbin at 8192 and rom.sbin at 9216, while
        // the stick's bytes stay zero.
        QCOMPARE(ReadBytes(stick.device, 0, 16), Bytes(16, 0x00));  // the other drive is untouched
        // The write ends with the reset.
        QVERIFY(Find<QPushButton>(&w, "Button1")->isEnabled());
        QCOMPARE(Label(&w, "ok1"), QString());
        QVERIFY(!Find<QPushButton>(&w, "Button4")->isVisible());

        // Prepared now: after 'start' and a fresh arrival it needs no format.
        access.drives = {stick};
        Click(&w, "Button1");
        access.drives.push_back(card);
        monitor.Deliver(sd::DriveEvent::kArrival);
        MainDispatcher().RunPending();
        QCOMPARE(Label(&w, "t3"), QStringLiteral("不需要格式化"));
        QVERIFY(!Find<QPushButton>(&w, "Button3")->isVisible());
        QVERIFY(Find<QPushButton>(&w, "Button4")->isVisible());

        // Any removal resets the writer.
        access.drives = {stick};
        monitor.Deliver(sd::DriveEvent::kRemoval);
        MainDispatcher().RunPending();
        QVERIFY(Find<QPushButton>(&w, "Button1")->isEnabled());
        QCOMPARE(Label(&w, "t2"), QString());
        QVERIFY(!Find<QPushButton>(&w, "Button4")->isVisible());
        QVERIFY(!w.Writer().Waiting());
    }

    // The wait for a card, cancelled by its button or by Escape: the window is as before
    // 'start', a card that arrives afterwards is not taken, and 'start' waits again.
    void theWaitForACardCanBeCancelled_data() {
        QTest::addColumn<bool>("by_key");
        QTest::newRow("cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    void theWaitForACardCanBeCancelled() {
        QFETCH(bool, by_key);
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ImageAccess access(dir.path().toStdString());
        ui::Tsdioform w(host);
        w.UseCardAccess(access);
        sd::DriveMonitor monitor(MainDispatcher(), [&host](sd::DriveEvent e) { host.State().DriveEvents.Notify(e); });
        w.resize(640, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Snapshots every step label and the visibility and enabled state of each step button, so
        // "as before start" is checked as one list comparison.
        auto shown = [&w] {
            QStringList s;
            for (const char* name : {"t1", "t2", "t3", "t4", "ok1", "ok2", "ok3", "ok4"}) s << Label(&w, name);
            for (const char* name : {"Button1", "Button3", "Button4", "cancelwait"}) {
                auto* b = Find<QPushButton>(&w, name);
                s << QStringLiteral("%1 %2 %3").arg(name).arg(b->isVisible()).arg(b->isEnabled());
            }
            return s;
        };
        const QStringList before = shown();
        QVERIFY(!Find<QPushButton>(&w, "cancelwait")->isVisible());

        Click(&w, "Button1");
        QVERIFY(w.Writer().Waiting());
        QVERIFY(Find<QPushButton>(&w, "cancelwait")->isVisible());
        test::Shot(&w, "sdio_waiting");
        // Runs once per data row: Escape on the window, or a click on the cancel button.
        if (by_key) QTest::keyClick(&w, Qt::Key_Escape);
        else Click(&w, "cancelwait");
        QCOMPARE(shown(), before);
        QVERIFY(!w.Writer().Waiting());
        test::Shot(&w, "sdio_cancelled");

        // The card plugged after cancelling must be ignored: the window snapshot is unchanged and
        // no card is held.
        access.Plug("sdc", 1 << 20, 0x00);
        monitor.Deliver(sd::DriveEvent::kArrival);
        MainDispatcher().RunPending();
        QCOMPARE(shown(), before);
        QVERIFY(!w.Writer().Card());

        // Clearing the list makes start record no drives, so the next plugged image, sdd, counts
        // as an arrival.
        access.drives.clear();
        Click(&w, "Button1");
        QCOMPARE(Label(&w, "t2"), QStringLiteral("插入Veltra的TF卡,等待系统识别..."));
        access.Plug("sdd", 1 << 20, 0x00);
        monitor.Deliver(sd::DriveEvent::kArrival);
        MainDispatcher().RunPending();
        QCOMPARE(Label(&w, "t2"), QStringLiteral("发现TF卡....."));
        QVERIFY(!Find<QPushButton>(&w, "cancelwait")->isVisible());
    }

    void everyRefusalReachesTheUser() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        const fs::path sd = host.Context().Workdir() / "sd";
        // 64 KB of picture data cannot fit a 32 KB card, which produces the size refusal.
        WriteBytes(sd / "pic.sbin", 0, Pattern(64 * 1024, 1));
        ImageAccess access(dir.path().toStdString());
        ui::Tsdioform w(host);
        w.UseCardAccess(access);
        w.show();
        ui::Responder r;

        // A card too small for the data: refused before anything is written, and the user may
        // try again.
        Click(&w, "Button1");
        const sd::Drive small = access.Plug("sdc", 32 * 1024, 0xFF);
        // The header at offset 0 starts with the same four bytes a format writes.
        WriteBytes(small.device, 0, {0x89, 0xA9, 0x8A, 0xD9, 0x00, 0x80, 0x00, 0x00});
        // Called directly, without monitor or dispatcher, since this test checks refusals, not
        // notification delivery.
        w.CardArrived();
        Click(&w, "Button4");
        // Exactly one warning box, and byte 8192 still reading 0xFF, show the write was refused
        // before any data reached the card.
        QCOMPARE(r.boxes.size(), size_t{1});
        QVERIFY(r.boxes[0].text.contains("the data needs"));
        QCOMPARE(r.boxes[0].icon, QMessageBox::Warning);
        QVERIFY(Find<QPushButton>(&w, "Button4")->isEnabled());
        QCOMPARE(ReadBytes(small.device, 8192, 4), Bytes(4, 0xFF));

        // The upgrade switch on without an upgrade copy: refused.
        Click(&w, "cb1");
        Click(&w, "Button4");
        QVERIFY(r.Texts().last().contains("rom.sbin"));

        // A fixed disk that would slip into the drive list is refused when it is opened.
        const std::string fixed = FixedDisk();
        if (fixed.empty()) QSKIP("no fixed block device visible");
        // Resets the form so start can be pressed again with an empty drive list.
        w.CardRemoved();
        access.drives.clear();
        Click(&w, "Button1");
        sd::Drive disk;
        disk.name = fs::path(fixed).filename().string();
        disk.device = fixed;
        // A real block device with the device kind, put into the list as if the scan had offered
        // it; opening it yields the refusal.
        disk.kind = sd::CardKind::kDevice;
        access.drives.push_back(disk);
        w.CardArrived();
        QVERIFY(r.Texts().last().contains("is not a removable drive"));
        QVERIFY(!Find<QPushButton>(&w, "Button3")->isVisible());
        QVERIFY(!Find<QPushButton>(&w, "Button4")->isVisible());

        // The system's own drive list never offers it.
        ui::Tsdioform system(host);
        Click(&system, "Button1");
        QVERIFY(!Find<QPlainTextEdit>(&system, "Memo1")->toPlainText().contains(QString::fromStdString(fixed)));
    }

private:
    // Gives direct access to the context's ROM image bytes, so a test can plant a marker byte
    // before generating the copy.
    static uint8_t* Rom(test::TestHost& host) { return host.Context().Rom().Image(); }
};

QTEST_MAIN(TestSdWindows)
#include "test_sd_windows.moc"
