// The font windows as a user meets them: the setup window's lines, the two dialogs with their
// previews and refusals, and a font build from the make window.
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/gbk.h"
#include "fonts/settings.h"
#include "fonts/ui/ascedit_form.h"
#include "fonts/ui/face_preview.h"
#include "fonts/ui/fontedit_form.h"
#include "fonts/ui/hzedit_form.h"
#include "fonts/ui/runfont_form.h"
#include "core/hashtable.h"
#include "project/project.h"
#include "ui/messages.h"
#include "support/cli.h"
#include "test_host.h"

using namespace quelmo;
namespace fs = std::filesystem;

namespace {

// Each size's line label shows this exact text while nothing is stored for that size, and the test
// compares it character for character with the window.
constexpr const char* kNotSet = "未设置(需要设置才能生成点阵)";

template <class T>
T* Find(QWidget* w, const QString& name) {
    T* child = w->findChild<T*>(name);
    if (!child) qFatal("no control %s", qPrintable(name));
    return child;
}

QString LineText(QWidget* w, const QString& name) { return Find<QLabel>(w, name)->text(); }

// Clicks near the left edge: check boxes and radio buttons take clicks on their box and caption
// only, and a layout may stretch them wider.
void Click(QWidget* w, const QString& name) {
    auto* b = Find<QAbstractButton>(w, name);
    // The click lands at x = min(8, width/2), vertically centred. A 200 px wide check box is
    // clicked at x 8, on its box; a 10 px wide one is clicked at x 5.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}

// Chinese text arrives as an input method's commit.
void TypeChinese(QWidget* w, const QString& text) {
    QInputMethodEvent e;
    // The text goes in as a committed input method string rather than as key presses, the way an
    // input method delivers Chinese characters.
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

// A small library at every size: ASC from a short list, Chinese from a few characters.
void SetUpSmall(THashTable& store, const char* face) {
    // For every size in kSizes, this stores a part ASC set "AB1" and a two-character part Chinese
    // set, both with the face converted to GBK. The flag passed to ApplyAsc is true only at 32.
    // Only a refused Chinese setting stops the run.
    for (int n : fontset::kSizes) {
        fontset::ApplyAsc(store, n, {Utf8ToGbk(face), n == 32, fontset::kAscPart, "AB1"});
        if (!fontset::ApplyChinese(store, n, {Utf8ToGbk(face), fontset::kHzPart, Utf8ToGbk("汉字")})) qFatal("refused");
    }
}

}  // namespace

// Each slot builds its own TestHost over a fresh temporary directory, so no settings or built
// files carry over from one slot to the next.
class TestFontWindows : public QObject {
    Q_OBJECT
private slots:
    void newProjectShowsEveryLineNotSetAndMakeOff() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tfonteditform w(host);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The label names are built from the size, for example zt24hz and zt24asc.
        for (int n : fontset::kSizes) {
            QCOMPARE(LineText(&w, QStringLiteral("zt%1hz").arg(n)), QString(kNotSet));
            QCOMPARE(LineText(&w, QStringLiteral("zt%1asc").arg(n)), QString(kNotSet));
        }
        QVERIFY(!Find<QPushButton>(&w, "Button1")->isEnabled());
        QVERIFY(!Find<QCheckBox>(&w, "gbk16")->isChecked());
        // The screenshot is saved only so a person can look at it; nothing compares it.
        w.grab().save("/tmp/s10res_fontedit.png");

        // The GBK16 switch is stored on every click, on and off.
        Click(&w, "gbk16");
        // An on click stores 4. The off check reads the raw stored string, which shows that an
        // explicit "0" is written rather than the key being left alone.
        QCOMPARE(host.Context().Settings().GetInt("hz16bf"), 4);
        Click(&w, "gbk16");
        QCOMPARE(host.Context().Settings().GetValue("hz16bf"), std::string("0"));
    }

    void chineseDialogStoresTheChoiceOrRefusesIt() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tfonteditform w(host);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window owns this dialog and reuses it for every size, so its controls are filled in
        // again on each open.
        ui::ThzeditForm* hz = w.ChineseDialog();

        // 24 px: the preset face, GBK chosen, OK stores it and the line says so.
        Click(&w, "edit24hz");
        QVERIFY(hz->isVisible());
        QCOMPARE(Find<QComboBox>(hz, "zt")->currentText(), QStringLiteral("宋体"));
        QCOMPARE(Find<QLabel>(hz, "Label1")->text(), QStringLiteral("当前设置24点阵汉字"));
        QVERIFY(Find<QRadioButton>(hz, "rb1")->isChecked());
        QVERIFY(Find<QPlainTextEdit>(hz, "memohz")->isEnabled());
        // 宋体 is not installed: the preview shows the Chinese face the build will use.
        QVERIFY(!hz->Preview()->ResolvedFace().isEmpty());
        // The label is expected to hold the fixed prefix followed by the resolved face name.
        QCOMPARE(Find<QLabel>(hz, "usedface")->text(), QStringLiteral("实际字体: ") + hz->Preview()->ResolvedFace());
        QVERIFY(hz->Preview()->Image().width() > 100);
        hz->grab().save("/tmp/s10res_hzedit.png");
        // Choosing rb3 disables the character memo. After OK the stored bf value is 2 and the line
        // reads as the GBK set.
        Click(hz, "rb3");
        QVERIFY(!Find<QPlainTextEdit>(hz, "memohz")->isEnabled());
        Click(hz, "Button1");
        QVERIFY(!hz->isVisible());
        QCOMPARE(host.Context().Settings().GetInt("hz24bf"), 2);
        QCOMPARE(host.Context().Settings().GetValue("hz24zt"), Utf8ToGbk("宋体"));
        QCOMPARE(LineText(&w, "zt24hz"), QStringLiteral("字体:宋体  GBK汉字(简繁体全字库)"));

        // Full sets at 64 px and GBK at 48 px are refused; the dialog stays open and the earlier
        // setting stays.
        struct Case {
            int size;
            const char* radio;
            const char* message;
        } cases[] = {{64, "rb2", fontset::kNoFullFont64}, {64, "rb3", fontset::kNoFullFont64}, {48, "rb3", fontset::kNoGbk48}};
        for (const auto& c : cases) {
            // Key builds names of the form hz<size>bf, the same names as the literals used above,
            // for example hz24bf.
            const std::string bf = fontset::Key("hz", c.size, "bf"), memo = fontset::Key("hz", c.size, "memo");
            host.Context().Settings().SetValue(memo, Utf8ToGbk("早"));
            Click(&w, QStringLiteral("edit%1hz").arg(c.size));
            QVERIFY(hz->isVisible());
            Click(hz, c.radio);
            // A fresh Responder is made for each case, so Texts holds only that case's message.
            ui::Responder r;
            Click(hz, "Button1");
            QCOMPARE(r.Texts(), QStringList{QString::fromUtf8(c.message)});
            QVERIFY(hz->isVisible());
            // An empty bf and zt show that nothing from the refused choice reached the settings.
            QCOMPARE(host.Context().Settings().GetValue(bf), std::string());
            QCOMPARE(host.Context().Settings().GetValue(fontset::Key("hz", c.size, "zt")), std::string());
            // Rejecting closes the dialog, so the next case opens it again through its line
            // button.
            hz->reject();
        }

        // A part set keeps the typed characters, lines and all.
        Click(&w, "edit48hz");
        Click(hz, "rb1");
        auto* memo = Find<QPlainTextEdit>(hz, "memohz");
        memo->clear();
        TypeChinese(memo, QStringLiteral("汉字"));
        QTest::keyClick(memo, Qt::Key_Return);
        TypeChinese(memo, QStringLiteral("点阵"));
        Click(hz, "Button1");
        // The Return between the two commits is stored as CR LF, and the characters are stored
        // converted to GBK.
        QCOMPARE(host.Context().Settings().GetValue("hz48memo"), Utf8ToGbk("汉字\r\n点阵"));
        QCOMPARE(LineText(&w, "zt48hz"), QStringLiteral("字体:宋体  部分汉字(小字库)"));
    }

    void ascDialogStoresFaceWidthAndSet() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tfonteditform w(host);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ui::Tasceditform* asc = w.AscDialog();
        Click(&w, "edit32asc");
        QVERIFY(asc->isVisible());
        QCOMPARE(Find<QLabel>(asc, "Label1")->text(), QStringLiteral("当前设置32点阵英文字符"));
        QVERIFY(Find<QRadioButton>(asc, "rb1")->isChecked());
        QVERIFY(!Find<QPlainTextEdit>(asc, "memoasc")->isEnabled());

        // The preview follows the chosen face.
        auto* zt = Find<QComboBox>(asc, "zt");
        zt->setCurrentText("DejaVu Sans Mono");
        const QImage mono = asc->Preview()->Image();
        QCOMPARE(asc->Preview()->ResolvedFace(), QStringLiteral("DejaVu Sans Mono"));
        zt->setCurrentText("DejaVu Serif");
        QCOMPARE(asc->Preview()->ResolvedFace(), QStringLiteral("DejaVu Serif"));
        // The preview image is expected to differ between the two faces, so it is redrawn when the
        // face changes.
        QVERIFY(asc->Preview()->Image() != mono);
        asc->grab().save("/tmp/s10res_ascedit.png");

        Click(asc, "cb1");
        Click(asc, "rb2");
        QTest::keyClicks(Find<QPlainTextEdit>(asc, "memoasc"), "0123");
        Click(asc, "Button1");
        QVERIFY(!asc->isVisible());
        const THashTable& s = host.Context().Settings();
        QCOMPARE(s.GetValue("asc32zt"), std::string("DejaVu Serif"));
        // cb1 turns into dk 1 and rb2 into bf 1, and the typed digits are stored unchanged as the
        // memo.
        QCOMPARE(s.GetInt("asc32dk"), 1);
        QCOMPARE(s.GetInt("asc32bf"), 1);
        QCOMPARE(s.GetValue("asc32memo"), std::string("0123"));
        QCOMPARE(LineText(&w, "zt32asc"), QStringLiteral("字体:DejaVu Serif  部分ASC字符 强制等宽"));

        // Reopened, the dialog shows what was stored; unchecking stores 0 again.
        Click(&w, "edit32asc");
        // Reopening loads the controls from the stored settings, not from the dialog's last state.
        QVERIFY(Find<QCheckBox>(asc, "cb1")->isChecked());
        QVERIFY(Find<QRadioButton>(asc, "rb2")->isChecked());
        Click(asc, "cb1");
        Click(asc, "Button1");
        QCOMPARE(host.Context().Settings().GetInt("asc32dk"), 0);
        QCOMPARE(LineText(&w, "zt32asc"), QStringLiteral("字体:DejaVu Serif  部分ASC字符"));
    }

    void buildFromTheWindowWritesTheFilesTheCommandLineWrites() {
        // One directory serves the window's host and the other serves as the command line's work
        // directory, so the two builds cannot see each other's files.
        QTemporaryDir dir, cli_dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tfonteditform w(host);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        SetUpSmall(host.Context().Settings(), "WenQuanYi Zen Hei");
        // One size set up through its dialog, by clicking, with a full GB2312 set at 24 px.
        host.Context().Settings().SetValue("hz24zt", "");
        w.Refresh();
        QVERIFY(!Find<QPushButton>(&w, "Button1")->isEnabled());
        Click(&w, "edit24hz");
        Find<QComboBox>(w.ChineseDialog(), "zt")->setCurrentText("WenQuanYi Zen Hei");
        Click(w.ChineseDialog(), "rb2");
        Click(w.ChineseDialog(), "Button1");
        QVERIFY(Find<QPushButton>(&w, "Button1")->isEnabled());

        ui::Trunfontform* run = w.MakeWindow();
        Click(&w, "Button1");
        QVERIFY(run->isVisible());
        auto* memo = Find<QPlainTextEdit>(run, "Memo1");
        auto* make = Find<QPushButton>(run, "Button1");
        // Memo1 starts with this placeholder, and the build replaces it (see the check on the
        // finished log).
        QCOMPARE(memo->toPlainText(), QStringLiteral("create logs"));
        QVERIFY(!Find<QPushButton>(run, "Button2")->isVisible());

        // While the build runs the window takes events: the log grows, Make is off, a second
        // click starts nothing, and the window cannot be closed.
        int lines_seen = -1;
        bool make_enabled = true, still_open = false;
        QTimer probe;
        probe.setInterval(0);
        // The zero-interval timer fires from the event loop that runs inside the Make click. The
        // lines_seen guard and the Running check make it act once, while the build is under way.
        // It then clicks Make a second time and tries to close the window.
        connect(&probe, &QTimer::timeout, [&] {
            if (lines_seen >= 0 || !run->Running()) return;
            lines_seen = memo->blockCount();
            make_enabled = make->isEnabled();
            QTest::mouseClick(make, Qt::LeftButton);
            run->reject();
            still_open = run->isVisible();
        });
        probe.start();
        ui::Responder r;
        // This click returns only after the build has finished, so the probe's checks happen
        // inside it.
        QTest::mouseClick(make, Qt::LeftButton);
        probe.stop();
        QVERIFY(lines_seen > 0);
        QVERIFY(!make_enabled);
        QVERIFY(still_open);

        QCOMPARE(r.Texts(), QStringList{QStringLiteral("汉字点阵生成完成！")});
        QVERIFY(!run->isVisible());
        // A finished build closes the window, reports success once and sends the host to "start".
        QCOMPARE(host.navigations, std::vector<std::string>{"start"});
        QCOMPARE(Find<QProgressBar>(run, "pb1")->value(), 100);
        run->grab().save("/tmp/s10res_runfont.png");
        const QString log = memo->toPlainText();
        QCOMPARE(log.count(QStringLiteral("开始生成")), 8);  // four ASC lists, three small libraries, the 24 px set
        QVERIFY(log.contains(QStringLiteral("开始生成24点阵的asc字符")));
        QVERIFY(!log.contains(QStringLiteral("create logs")));

        // The same settings built by the command line give the same files, byte for byte.
        const fs::path ws = host.Context().Workspace(), cli_ws = fs::path(cli_dir.path().toStdString()) / "temp";
        fs::create_directories(cli_ws);
        QVERIFY(host.Context().Settings().Save(cli_ws, project::kSettingsName));
        const auto cli = test::RunQuelmo({"--workdir", cli_dir.path().toStdString(), "fonts", "build"});
        QVERIFY2(cli.exit_code == 0, cli.err.c_str());
        // Each file must be non-empty, so two missing files cannot count as equal.
        for (const char* name : {"mini.sbin", "mini.idx", "hz24.sbin"}) {
            const std::string ours = test::ReadFile(ws / name);
            QVERIFY2(!ours.empty(), name);
            QVERIFY2(ours == test::ReadFile(cli_ws / name), name);
        }
        QCOMPARE(test::ReadFile(ws / "hz24.sbin").size(), size_t{588816});
        // No hz32.sbin is written here, since only the 24 px size was changed by hand.
        QVERIFY(!fs::exists(ws / "hz32.sbin"));
    }

    void theGbk16FontIsBuiltAfterTheMiniFontAndByTheHiddenStep() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tfonteditform w(host);
        w.show();
        SetUpSmall(host.Context().Settings(), "WenQuanYi Zen Hei");
        // With hz32bf set to 1, the build also writes hz32.sbin, as checked below.
        host.Context().Settings().SetInt("hz32bf", 1);
        w.Refresh();
        Click(&w, "gbk16");
        Click(&w, "Button1");
        ui::Responder r;
        Click(w.MakeWindow(), "Button1");
        QCOMPARE(r.Texts(), QStringList{QStringLiteral("汉字点阵生成完成！")});
        const QString log = Find<QPlainTextEdit>(w.MakeWindow(), "Memo1")->toPlainText();
        const int gbk16 = log.indexOf(QStringLiteral("开始生成16点阵的汉字"));
        const int last_small = log.lastIndexOf(QStringLiteral("开始生成64点阵的汉字"));
        // The last index is used because the small libraries also log a 32 px Chinese start. The
        // last such line is the later build, after the GBK16 one.
        const int full32 = log.lastIndexOf(QStringLiteral("开始生成32点阵的汉字"));
        QVERIFY(last_small >= 0 && gbk16 > last_small && full32 > gbk16);
        const fs::path ws = host.Context().Workspace();
        QCOMPARE(fs::file_size(ws / "hz16.sbin"), uintmax_t{770112});
        QVERIFY(fs::exists(ws / "hz32.sbin"));

        // The hidden step builds the 16-pixel font alone and stays open.
        fs::remove(ws / "hz16.sbin");
        // Deleting mini.sbin shows that the hidden step does not rebuild the small library.
        fs::remove(ws / "mini.sbin");
        w.MakeWindow()->open();
        Find<QPushButton>(w.MakeWindow(), "Button2")->click();
        QCOMPARE(fs::file_size(ws / "hz16.sbin"), uintmax_t{770112});
        QVERIFY(!fs::exists(ws / "mini.sbin"));
        // Exactly one start line means the log is emptied before this step runs.
        QCOMPARE(Find<QPlainTextEdit>(w.MakeWindow(), "Memo1")->toPlainText().count(QStringLiteral("开始生成")), 1);
        QVERIFY(w.MakeWindow()->isVisible());
    }

    void aRefusedBuildSaysWhyAndStaysOpen() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tfonteditform w(host);
        w.show();
        SetUpSmall(host.Context().Settings(), "WenQuanYi Zen Hei");
        // Stored by hand, past the dialog: the build refuses it before writing anything.
        host.Context().Settings().SetInt("hz48bf", 2);
        w.Refresh();
        Click(&w, "Button1");
        ui::Responder r;
        Click(w.MakeWindow(), "Button1");
        QCOMPARE(r.Texts(), QStringList{QString::fromUtf8(fontset::kNoGbk48)});
        QVERIFY(w.MakeWindow()->isVisible());
        // After the refusal Make is enabled again, no navigation happens and the small library is
        // not written.
        QVERIFY(Find<QPushButton>(w.MakeWindow(), "Button1")->isEnabled());
        QVERIFY(host.navigations.empty());
        QVERIFY(!fs::exists(host.Context().Workspace() / "mini.sbin"));
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFontWindows)
#include "test_font_windows.moc"
