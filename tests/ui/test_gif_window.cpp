// The gif2jpg window as a user meets it: choosing a GIF through the file dialog, converting it,
// saving the strip and asking before replacing one, the preview, and "Check image" in the frame.
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "frame_fixture.h"
#include "pictures/ui/gif_form.h"
#include "pictures_fixture.h"
#include "support/picture_files.h"
#include "ui/messages.h"

using namespace quelmo;
using namespace quelmo::test;
namespace fs = std::filesystem;

// Each test builds its own working folder (Workdir or QTemporaryDir) and its own GifForm, so no
// state carries from one test to the next.
class TestGifWindow : public QObject {
    Q_OBJECT
private slots:
    // The whole path through the buttons: the first choose click finds r.files empty and counts as
    // a cancelled dialog, the second returns anim.gif. Convert enables save. The first save writes
    // the strip with no question, and each later save asks first, taking r.answers in order.
    void gifStripIsSavedAndReplacedOnlyOnYes() {
        Workdir w;
        WriteAnimation(w.Root() / "anim.gif");
        ui::GifForm form(w.Root());
        // r records every box the form raises in r.boxes, and r.files and r.answers supply what
        // the file dialog and the questions return.
        ui::Responder r;
        // The questions asked, as title|question.
        auto asked = [&r] {
            QStringList out;
            for (const ui::Box& b : r.boxes)
                if (b.kind == ui::Box::Question) out << b.title + "|" + b.text;
            return out;
        };
        form.show();
        // The clicks below go to a window that is actually shown.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* choose = form.findChild<QPushButton*>("Button1");
        auto* convert = form.findChild<QPushButton*>("Button2");
        auto* save = form.findChild<QPushButton*>("Button3");
        QVERIFY(choose && convert && save);
        // Before a GIF is chosen, neither convert nor save can be used.
        QVERIFY(!convert->isEnabled());
        QVERIFY(!save->isEnabled());

        // The file dialog: cancelled, nothing is chosen; then the GIF.
        QTest::mouseClick(choose, Qt::LeftButton);
        // With r.files still empty, the click raises exactly one box: the open-file dialog, with
        // its title and the GIF-only filter.
        QCOMPARE(r.boxes.size(), size_t{1});
        QCOMPARE(r.boxes[0].kind, ui::Box::OpenFile);
        QCOMPARE(r.boxes[0].text, QString("choose an image file"));
        QCOMPARE(r.boxes[0].filter, QString::fromUtf8("GIF图形文件 (*.gif)"));
        QVERIFY(!convert->isEnabled());
        // The next dialog returns this path, as if the user had picked the file.
        r.files = {QString::fromStdString((w.Root() / "anim.gif").string())};
        QTest::mouseClick(choose, Qt::LeftButton);
        QVERIFY(form.Movie());
        QVERIFY(convert->isEnabled());
        QVERIFY(!save->isEnabled());
        QTest::mouseClick(convert, Qt::LeftButton);
        QVERIFY(save->isEnabled());
        // The converted strip in Image2 has the same 96 x 32 size that the saved JPEG must have
        // below.
        QCOMPARE(form.findChild<QLabel*>("Image2")->pixmap().size(), QSize(96, 32));

        // The strip goes to the flash folder under the GIF's base name with a .jpg extension.
        const fs::path target = w.Flash() / "anim.jpg";
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(JpegSize(target), QSize(96, 32));
        // The target does not exist yet, so saving asks nothing.
        QVERIFY(asked().isEmpty());

        // Saving again asks first; No leaves the file as it is, Yes replaces it.
        std::ofstream(target, std::ios::trunc) << "older strip";
        // Consumed in order: the first save below gets No, the second gets Yes.
        r.answers = {false, true};
        QTest::mouseClick(save, Qt::LeftButton);
        // Exactly one question so far, and it names the file by its name alone, not its path.
        QCOMPARE(asked(), QStringList{"系统提示|已经发现:anim.jpg 文件存在，是否覆盖？"});
        QCOMPARE(test::ReadFile(target), std::string("older strip"));
        QTest::mouseClick(save, Qt::LeftButton);
        // The second save asks again and is answered Yes, so the text is replaced by a 96 x 32
        // JPEG.
        QCOMPARE(asked().size(), 2);
        QCOMPARE(JpegSize(target), QSize(96, 32));
    }

    // The rows place the preview's side at 360. A GIF wider or taller than 360 is shown at 360 x
    // 360 without keeping its proportions, so 400 x 200 and 100 x 361 both become 360 x 360. One
    // that fits keeps its own size, and exactly 360 still counts as fitting.
    void previewStretchesOnlyGifsLargerThanIt_data() {
        QTest::addColumn<QSize>("gif");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("wide") << QSize(400, 200) << QSize(360, 360);
        QTest::newRow("tall") << QSize(100, 361) << QSize(360, 360);
        QTest::newRow("fits") << QSize(200, 200) << QSize(200, 200);
        QTest::newRow("as wide as the preview") << QSize(360, 200) << QSize(360, 200);
    }

    // Each row writes a single solid frame of the row's size and passes it to ChooseFile directly,
    // which skips the file dialog.
    void previewStretchesOnlyGifsLargerThanIt() {
        QFETCH(QSize, gif);
        QFETCH(QSize, shown);
        QTemporaryDir dir;
        const fs::path file = fs::path(dir.path().toStdString()) / "p.gif";
        test::WriteGif(file, gif.width(), gif.height(), kPalette, {test::SolidFrame(0, 0, gif.width(), gif.height(), 2)});
        ui::GifForm form(dir.path().toStdString());
        form.ChooseFile(QString::fromStdString(file.string()));
        QVERIFY(form.Movie());
        QCOMPARE(form.Movie()->currentPixmap().size(), shown);
        // QMovie speed is a percentage, so 500 plays the GIF at five times its own rate, whatever
        // its size.
        QCOMPARE(form.Movie()->speed(), 500);
    }

    // A converted strip survives a file that fails to load, but choosing a good file drops it.
    void anotherChoiceForgetsTheStripAndABadFileChangesNothing() {
        Workdir w;
        WriteAnimation(w.Root() / "a.gif");
        test::WriteGif(w.Root() / "b.gif", 10, 10, kPalette, {test::SolidFrame(0, 0, 10, 10, 1)});
        // The file starts with a GIF header and holds nothing after it, so it cannot be loaded as
        // an image.
        std::ofstream(w.Root() / "bad.gif") << "GIF89a and nothing more";
        ui::GifForm form(w.Root());
        auto* convert = form.findChild<QPushButton*>("Button2");
        auto* save = form.findChild<QPushButton*>("Button3");
        // The form is never shown here. ChooseFile is called directly, so no dialog and no
        // Responder are involved.
        auto choose = [&](const char* name) { form.ChooseFile(QString::fromStdString((w.Root() / name).string())); };

        choose("a.gif");
        QTest::mouseClick(convert, Qt::LeftButton);
        QVERIFY(save->isEnabled());

        choose("bad.gif");
        QVERIFY2(form.StatusText().contains("bad.gif"), qPrintable(form.StatusText()));
        // The failed choice leaves the earlier conversion in place: save stays enabled and the
        // strip is still a's.
        QVERIFY(save->isEnabled());
        QVERIFY(form.Strip());
        QCOMPARE(form.Strip()->base_name, std::string("a"));

        choose("b.gif");
        // A successful choice discards the old strip and the save button with it, and leaves
        // convert ready for the new file.
        QVERIFY(!form.Strip());
        QVERIFY(!save->isEnabled());
        QVERIFY(convert->isEnabled());
        QVERIFY(form.findChild<QLabel*>("Image2")->pixmap().isNull());
        QTest::mouseClick(convert, Qt::LeftButton);
        QCOMPARE(form.Strip()->base_name, std::string("b"));
        // The single 10 x 10 frame of b.gif gives a strip 10 pixels wide.
        QCOMPARE(form.Strip()->strip.width, 10);
    }

    // Inside the whole frame, Button4 after a save moves the main window to "pic", where the list,
    // empty at the start, shows the saved file as "1(anim.jpg)".
    void checkImageShowsTheSavedStripInThePictureList() {
        Workdir w;
        WriteAnimation(w.Root() / "anim.gif");
        test::Frame f(w.Root());
        f.OpenOffline();
        auto* pic = f.main->findChild<ui::PicForm*>("Tpicform");
        QVERIFY(Texts(*pic).isEmpty());

        // Choosing the GIFJPG1 entry must bring the Tgifform up inside the main window.
        QVERIFY(f.Choose("GIFJPG1"));
        auto* gif = f.main->findChild<ui::GifForm*>("Tgifform");
        QVERIFY(gif->isVisibleTo(f.main.get()));
        gif->ChooseFile(QString::fromStdString((w.Root() / "anim.gif").string()));
        QTest::mouseClick(gif->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QTest::mouseClick(gif->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QTest::mouseClick(gif->findChild<QPushButton*>("Button4"), Qt::LeftButton);
        QCOMPARE(f.main->CurrentWindow(), std::string("pic"));
        QVERIFY(pic->isVisibleTo(f.main.get()));
        QCOMPARE(Texts(*pic), QStringList{"1(anim.jpg)"});
    }
};

// The class is declared in this .cpp file with Q_OBJECT, which is why the moc output is included
// at the end.
QTEST_MAIN(TestGifWindow)
#include "test_gif_window.moc"

