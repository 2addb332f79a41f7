// The input method table window as a user meets it: the texts from the workspace (or the
// built-in ones), compiling with the error output, saving at exit, and the ready-made resources
// from a server or from the program itself.
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "core/gbk.h"
#include "ime/pymb.h"
#include "ime/resources.h"
#include "ime/ui/pymb_form.h"
#include "ui/messages.h"
#include "support/cli.h"
#include "test_host.h"

using namespace quelmo;
namespace fs = std::filesystem;

namespace {

// Looks a child control up by object name; a missing one ends the whole run through qFatal, so
// callers never get a null pointer.
template <class T>
T* Find(QWidget* w, const char* name) {
    T* child = w->findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

// Creates the parent folders first, and writes in binary mode so GBK bytes and \r\n line ends
// reach the file unchanged.
void WriteText(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

QStringList Items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// The table `quelmo pymb` builds from the two texts (GBK) in a folder of its own.
std::string CliTable(const std::string& ini, const std::string& mb) {
    // A temporary folder of its own, so the command-line run never touches the window's workspace.
    test::TempDir dir;
    WriteText(dir.path() / "in.ini", ini);
    WriteText(dir.path() / "in.mb", mb);
    // The command writes its table into temp under the working folder, so that folder has to exist
    // first.
    fs::create_directories(dir.path() / "temp");
    const auto run = test::RunQuelmo({"--workdir", dir.path().string(), "pymb", "--ini", (dir.path() / "in.ini").string(),
                                      "--mb", (dir.path() / "in.mb").string()});
    // A failing run stops the tests with the command's error output.
    if (run.exit_code != 0) qFatal("quelmo pymb: %s", run.err.c_str());
    return test::ReadFile(dir.path() / "temp" / ime::kFileName);
}

}  // namespace

// Each test makes its own temporary folder and TestHost, so workspace files written in one test
// are never seen by another.
class TestPymbWindow : public QObject {
    Q_OBJECT
private slots:
    void builtInTextsCompileToTheCommandLinesTable() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tpymbform w(host);
        w.resize(900, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* ini = Find<QPlainTextEdit>(&w, "srfini");
        // With no srf.ini or srf.mb in the fresh workspace, the window fills both editors with the
        // built-in texts.
        QVERIFY(ini->toPlainText().startsWith("#S00#abcdefghijklmnopqrstuvwxyz 00000"));
        QVERIFY(ini->toPlainText().contains(QStringLiteral("#S03#-!、:3;()8￥@")));
        QVERIFY(Find<QPlainTextEdit>(&w, "srfmb")->toPlainText().startsWith(QStringLiteral("=a=阿啊呵腌嗄锕吖")));

        // Button1 compiles the two texts into the table file in the workspace; an empty error list
        // means every line was accepted.
        QTest::mouseClick(Find<QPushButton>(&w, "Button1"), Qt::LeftButton);
        QCOMPARE(Find<QListWidget>(&w, "errlist")->count(), 0);
        const std::string table = test::ReadFile(host.Context().Workspace() / ime::kFileName);
        // The size the later tests count from is 1104; the built-in texts give more than that.
        QVERIFY(table.size() > 1104);
        // The window and the quelmo pymb command build byte-identical tables from the same texts.
        QVERIFY(table == CliTable(ime::DefaultKeyConfig(), ime::DefaultCodeTable()));
        w.grab().save("/tmp/s10res_pymb.png");
    }

    void faultyLinesAreListedAndTheRestIsBuilt() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tpymbform w(host);
        w.show();
        auto* ini = Find<QPlainTextEdit>(&w, "srfini");
        auto* mb = Find<QPlainTextEdit>(&w, "srfmb");
        // The faulty lines go after the built-in key configuration, each on a line of its own.
        ini->moveCursor(QTextCursor::End);
        QTest::keyClick(ini, Qt::Key_Return);
        QTest::keyClicks(ini, "#P03#1,2,3");
        QTest::keyClick(ini, Qt::Key_Return);
        QTest::keyClicks(ini, "#S01#abc");
        QTest::keyClick(ini, Qt::Key_Return);
        // 37 bytes, but only 16 keys: the 16 missing keys list the line 16 times.
        ini->insertPlainText(QStringLiteral("#S04#、、、、、、、、、、、、、、、、"));
        // Two code-table lines replace the built-in code table.
        mb->setPlainText(QStringLiteral("=ai=爱\n=zuo=作做"));

        // Faulty lines raise no box; they only fill the error list.
        ui::Responder r;
        QTest::mouseClick(Find<QPushButton>(&w, "Button1"), Qt::LeftButton);
        QVERIFY(r.boxes.empty());
        const QStringList errors = Items(Find<QListWidget>(&w, "errlist"));
        QCOMPARE(errors.count("#P03#1,2,3"), 1);
        QCOMPARE(errors.count("#S01#abc"), 1);
        QCOMPARE(errors.count(QStringLiteral("#S04#、、、、、、、、、、、、、、、、")), 16);
        // 1 + 1 + 16 = 18 rows, so no other line of the text was flagged.
        QCOMPARE(errors.size(), 18);

        // The editor text goes back to \r\n line ends and GBK, the form the command reads, so both
        // sides build from the same bytes.
        const std::string ini_gbk = Utf8ToGbk(ini->toPlainText().replace("\n", "\r\n").toStdString());
        const std::string mb_gbk = Utf8ToGbk("=ai=爱\r\n=zuo=作做");
        const std::string table = test::ReadFile(host.Context().Workspace() / ime::kFileName);
        // Faulty lines are skipped, not fatal: the table still matches the command's.
        QVERIFY(table == CliTable(ini_gbk, mb_gbk));
        // With these two code lines the size is 1104 + 26 + 24 = 1154 bytes.
        QCOMPARE(table.size(), size_t{1104 + 2 * 13 + 2 * 12});

        // Compiling again clears the list first; a shorter table replaces the longer file.
        ini->setPlainText(QString::fromStdString(GbkToUtf8(ime::DefaultKeyConfig())));
        mb->setPlainText(QStringLiteral("=a=阿"));
        QTest::mouseClick(Find<QPushButton>(&w, "Button1"), Qt::LeftButton);
        QCOMPARE(Find<QListWidget>(&w, "errlist")->count(), 0);
        // One code line gives 1104 + 13 + 12 = 1129 bytes; the file has exactly that size, so the
        // old 1154-byte file was replaced, not written over in part.
        QCOMPARE(test::ReadFile(host.Context().Workspace() / ime::kFileName).size(), size_t{1104 + 13 + 12});
    }

    void textsComeFromTheWorkspaceAndGoBackAtExit() {
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        const fs::path ws = host.Context().Workspace();
        // Workspace texts are GBK with \r\n line ends; the editors show them as UTF-8 with \n.
        WriteText(ws / "srf.ini", Utf8ToGbk("#T01\r\n#S00#abcdefghijklmnopqrstuvwxyz 00000\r\n"));
        WriteText(ws / "srf.mb", Utf8ToGbk("=ni=你\r\n"));
        {
            // The window lives only until the closing brace; destroying it saves the edited texts.
            ui::Tpymbform w(host);
            QCOMPARE(Find<QPlainTextEdit>(&w, "srfini")->toPlainText(),
                     QStringLiteral("#T01\n#S00#abcdefghijklmnopqrstuvwxyz 00000\n"));
            auto* mb = Find<QPlainTextEdit>(&w, "srfmb");
            QCOMPARE(mb->toPlainText(), QStringLiteral("=ni=你\n"));
            mb->moveCursor(QTextCursor::End);
            QTest::keyClicks(mb, "=a=");
            // The Chinese character arrives as an input method commit, as in real typing.
            QInputMethodEvent e;
            e.setCommitString(QStringLiteral("啊"));
            QApplication::sendEvent(mb, &e);
        }
        // Saved as GBK with \r\n restored and no line end added after the last typed text, while
        // the untouched ini keeps its bytes.
        QCOMPARE(test::ReadFile(ws / "srf.mb"), Utf8ToGbk("=ni=你\r\n=a=啊"));
        QCOMPARE(test::ReadFile(ws / "srf.ini"), Utf8ToGbk("#T01\r\n#S00#abcdefghijklmnopqrstuvwxyz 00000\r\n"));

        // Another project's files take the workspace's place while the window lives: shown again
        // it reads them, and texts nobody edited are not written back over them.
        {
            // Shown, then hidden with no edit, so hiding has nothing to save.
            ui::Tpymbform w(host);
            w.show();
            w.hide();
            // The file changes while the window is hidden; showing it again reads the new text.
            WriteText(ws / "srf.mb", Utf8ToGbk("=wo=我\r\n"));
            w.show();
            QCOMPARE(Find<QPlainTextEdit>(&w, "srfmb")->toPlainText(), QStringLiteral("=wo=我\n"));
            // Changed again while the window is shown; since nothing was edited, destroying the
            // window leaves this text in place.
            WriteText(ws / "srf.mb", Utf8ToGbk("=ta=他\r\n"));
        }
        QCOMPARE(test::ReadFile(ws / "srf.mb"), Utf8ToGbk("=ta=他\r\n"));
        // Edits are saved when the user leaves the window.
        {
            ui::Tpymbform w(host);
            w.show();
            auto* mb = Find<QPlainTextEdit>(&w, "srfmb");
            mb->moveCursor(QTextCursor::End);
            // One typed character counts as an edit.
            QTest::keyClicks(mb, "=");
            // Hiding writes the edit at once.
            w.hide();
            QCOMPARE(test::ReadFile(ws / "srf.mb"), Utf8ToGbk("=ta=他\r\n="));
            // Written over after that save; the window, having saved its edit, does not write
            // again when destroyed.
            WriteText(ws / "srf.mb", Utf8ToGbk("=ni=你\r\n=a=啊"));
        }
        QCOMPARE(test::ReadFile(ws / "srf.mb"), Utf8ToGbk("=ni=你\r\n=a=啊"));

        // A character GBK cannot store is refused, at compile and at exit, and the files stay.
        {
            ui::Tpymbform w(host);
            // A character GBK has no code for, set straight into the code table editor.
            Find<QPlainTextEdit>(&w, "srfmb")->setPlainText(QStringLiteral("=a=\U0001F600"));
            ui::Responder r;
            QTest::mouseClick(Find<QPushButton>(&w, "Button1"), Qt::LeftButton);
            // Compiling shows one box and writes no table file.
            QCOMPARE(r.boxes.size(), size_t{1});
            QVERIFY(!fs::exists(ws / ime::kFileName));
            // SaveTexts refuses as well and returns false.
            QVERIFY(!w.SaveTexts());
        }
        QCOMPARE(test::ReadFile(ws / "srf.mb"), Utf8ToGbk("=ni=你\r\n=a=啊"));
    }

    void downloadFetchesTheThreeFilesInTurn() {
        QTemporaryDir dir, server;
        test::TestHost host(dir.path().toStdString());
        const fs::path served = server.path().toStdString();
        // The server folder holds the key configuration and two keyboard pictures under the names
        // the window asks for.
        WriteText(served / "SRF320240.ini", Utf8ToGbk("#S00#zyxwvutsrqponmlkjihgfedcba 00000\r\n"));
        WriteText(served / "T26A320X240.jpg", "A-picture");
        WriteText(served / "T26B320X240.jpg", "B-picture");
        const fs::path pic = host.Context().Workspace() / "pic";
        // An older second picture is already in the workspace, to show that a failed download
        // leaves it alone.
        WriteText(pic / "T26B320X240.jpg", "earlier B");

        ui::Tpymbform w(host);
        w.show();
        QStringList urls;
        QString cut;  // the file whose download breaks off
        bool enabled_while_running = false;
        auto* button = Find<QPushButton>(&w, "Button2");
        // Each request is this base URL with wd/zy/ and the file name appended, as the URL list
        // below shows.
        w.SetServer("http://127.0.0.1:8080/");
        // The downloader replaces the network fetch: it copies the named file from the server
        // folder to the target, and returning false counts as a failed download; the cancel
        // callback is not used here.
        w.SetDownloader([&](const std::string& url, const fs::path& target, const std::function<bool()>&) {
            urls << QString::fromStdString(url);
            enabled_while_running |= button->isEnabled();
            // The file name is what follows the last slash: .../wd/zy/T26A320X240.jpg gives
            // T26A320X240.jpg.
            const std::string name = url.substr(url.rfind('/') + 1);
            if (QString::fromStdString(name) == cut) return false;
            fs::copy_file(served / name, target, fs::copy_options::overwrite_existing);
            return true;
        });

        cut = "T26B320X240.jpg";
        ui::Responder r;
        QTest::mouseClick(button, Qt::LeftButton);
        // The three files are fetched one after another in this order.
        QCOMPARE(urls, (QStringList{"http://127.0.0.1:8080/wd/zy/SRF320240.ini", "http://127.0.0.1:8080/wd/zy/T26A320X240.jpg",
                                    "http://127.0.0.1:8080/wd/zy/T26B320X240.jpg"}));
        // One message names the file that failed, and the button is usable again.
        QCOMPARE(r.Texts(), QStringList{QStringLiteral("T26B320X240.jpg 文件没有下载成功,请重新启动下载.")});
        QVERIFY(button->isEnabled());
        // What came before stays: the key configuration is loaded, the first picture is in place,
        // the earlier second picture is untouched.
        QCOMPARE(Find<QPlainTextEdit>(&w, "srfini")->toPlainText(), QStringLiteral("#S00#zyxwvutsrqponmlkjihgfedcba 00000\n"));
        // The key configuration goes to the working folder, the pictures to pic in the workspace.
        QCOMPARE(test::ReadFile(host.Context().Workdir() / "SRF320240.ini"), test::ReadFile(served / "SRF320240.ini"));
        QCOMPARE(test::ReadFile(pic / "T26A320X240.jpg"), std::string("A-picture"));
        QCOMPARE(test::ReadFile(pic / "T26B320X240.jpg"), std::string("earlier B"));
        // The host hears of a picture change once after this run, though only the first picture
        // arrived.
        QCOMPARE(host.picture_changes, 1);

        // The first download failing skips the other two.
        cut = "SRF320240.ini";
        urls.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        // With the first file failing, only its URL is requested.
        QCOMPARE(urls.size(), 1);
        QCOMPARE(r.Texts().last(), QStringLiteral("SRF320240.ini 文件没有下载成功,请重新启动下载."));

        cut.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        // All three succeed this time: a done message, and the second picture replaced.
        QCOMPARE(r.Texts().last(), QStringLiteral("下载完成"));
        QCOMPARE(test::ReadFile(pic / "T26B320X240.jpg"), std::string("B-picture"));
        // The count is cumulative over the three clicks.
        QCOMPARE(host.picture_changes, 3);
        // The button was disabled during every call to the downloader, in all three runs.
        QVERIFY(!enabled_while_running);
    }

    // A server that never finishes sending: "Cancel" or Escape ends the wait at once, with no
    // box, nothing taken and the window as it was before.
    void aDownloadCanBeCancelled() {
        // Runs once with the cancel button and once with Escape, each on a fresh folder, host and
        // window.
        for (const bool by_escape : {false, true}) {
            QTemporaryDir dir;
            test::TestHost host(dir.path().toStdString());
            ui::Tpymbform w(host);
            w.show();
            auto* download = Find<QPushButton>(&w, "Button2");
            auto* cancel = Find<QPushButton>(&w, "cancelwait");
            const QString before = Find<QPlainTextEdit>(&w, "srfini")->toPlainText();
            int fetched = 0;
            w.SetServer("http://127.0.0.1:8080/");
            // This downloader waits up to 20 seconds, asking keep_going all the while, and reports
            // failure as soon as it answers false.
            w.SetDownloader([&](const std::string&, const fs::path&, const std::function<bool()>& keep_going) {
                ++fetched;
                QElapsedTimer t;
                t.start();
                while (t.elapsed() < 20000)
                    if (!keep_going()) return false;
                return false;
            });
            // The click on the download button does not return until the download ends, so the
            // cancel is sent from a timer that fires 100 ms in, while the wait is running and the
            // cancel button is shown.
            QTimer::singleShot(100, &w, [&] {
                QVERIFY(cancel->isVisible());
                QVERIFY(!download->isEnabled());
                if (by_escape)
                    QTest::keyClick(&w, Qt::Key_Escape);
                else
                    QTest::mouseClick(cancel, Qt::LeftButton);
            });
            ui::Responder r;
            QElapsedTimer took;
            took.start();
            QTest::mouseClick(download, Qt::LeftButton);
            // Well under the downloader's 20-second wait, so the cancel ended it early.
            QVERIFY2(took.elapsed() < 5000, by_escape ? "escape" : "button");
            // Only the first file was tried; afterwards no box, the button back, the cancel button
            // hidden, and the editor text and working folder unchanged.
            QCOMPARE(fetched, 1);
            QVERIFY(r.boxes.empty());
            QVERIFY(download->isEnabled());
            QVERIFY(!cancel->isVisible());
            QCOMPARE(Find<QPlainTextEdit>(&w, "srfini")->toPlainText(), before);
            QVERIFY(!fs::exists(host.Context().Workdir() / "SRF320240.ini"));
        }
    }

    void withoutAServerTheProgramsOwnResourcesAreOffered() {
        QTemporaryDir dir, made;
        test::TestHost host(dir.path().toStdString());
        ui::Tpymbform w(host);
        // An empty server address makes the download button offer the program's own resources
        // through a question.
        w.SetServer("");
        auto* button = Find<QPushButton>(&w, "Button2");
        ui::Responder r;
        // No leaves the working folder without the key configuration.
        r.answers = {false};
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(r.boxes.size(), size_t{1});
        QCOMPARE(r.boxes[0].kind, ui::Box::Question);
        QVERIFY(!fs::exists(host.Context().Workdir() / "SRF320240.ini"));

        // Yes copies the built-in key configuration and pictures.
        r.answers = {true};
        QTest::mouseClick(button, Qt::LeftButton);
        // The copies the program carries are what the generator writes today.
        QVERIFY(ime::WriteReadyResources(made.path().toStdString()));
        const fs::path gen = made.path().toStdString(), pic = host.Context().Workspace() / "pic";
        QVERIFY(test::ReadFile(host.Context().Workdir() / "SRF320240.ini") == test::ReadFile(gen / "SRF320240.ini"));
        // Each keyboard picture matches the generated one and opens as a 320 x 240 image.
        for (const char* name : ime::kKeyboardPictures) {
            QVERIFY2(test::ReadFile(pic / name) == test::ReadFile(gen / name), name);
            const QImage image(QString::fromStdString((pic / name).string()));
            QCOMPARE(image.size(), QSize(320, 240));
            image.save(QStringLiteral("/tmp/s10res_%1.png").arg(name));
        }
        // One picture change is reported for the whole set.
        QCOMPARE(host.picture_changes, 1);
        // The editor now shows the ready-made key configuration.
        QVERIFY(Find<QPlainTextEdit>(&w, "srfini")->toPlainText().startsWith("// On-screen keyboard for a 320 x 240 screen"));
        // The ready-made configuration compiles without an error line.
        QTest::mouseClick(Find<QPushButton>(&w, "Button1"), Qt::LeftButton);
        QCOMPARE(Find<QListWidget>(&w, "errlist")->count(), 0);
    }
};

// QTEST_MAIN supplies main() and runs the private slots; the moc include is needed for the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestPymbWindow)
#include "test_pymb_window.moc"
