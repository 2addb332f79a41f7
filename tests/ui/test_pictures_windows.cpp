// The picture list windows as a user meets them: the pictures in order, dragging, sort file
// name, Make and its failures, opening the folder, alone and in the frame, following the project.
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "display/tgd.h"
#include "editors/ui/editcmd_form.h"
#include "editors/ui/screen_view.h"
#include "frame_fixture.h"
#include "pictures_fixture.h"
#include "support/picture_files.h"
#include "ui/messages.h"

using namespace quelmo;
using namespace quelmo::test;
namespace fs = std::filesystem;

// Each private slot runs as one Qt Test case; a slot ending in _data fills the rows that the slot
// of the same name without the suffix reads back with QFETCH, and that slot then runs once per
// row.
class TestPicturesWindows : public QObject {
    Q_OBJECT
private slots:
    // One row per layout: the flash list and the card list get the same four files, and each row
    // gives the window's object name, the button captions in order, and the colour expected at the
    // first button's centre.
    void listsShowTheirPicturesInOrder_data() {
        QTest::addColumn<bool>("sd");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QColor>("first");
        // Numbered files first, then the other GIF files, then the other JPEG files; no GIF on the card.
        QTest::newRow("flash") << false << "Tpicform" << QStringList{"1(1.gif)", "2(2.jpg)", "3(b.gif)", "4(a.jpg)"}
                               << QColor(0, 255, 0);
        // The card list leaves out both GIF files and numbers its buttons from 1024, while the
        // flash list numbers from 1.
        QTest::newRow("sd") << true << "Tsdpicform" << QStringList{"1024(2.jpg)", "1025(a.jpg)"} << QColor(255, 0, 0);
    }

    void listsShowTheirPicturesInOrder() {
        QFETCH(bool, sd);
        QFETCH(QString, name);
        QFETCH(QStringList, texts);
        QFETCH(QColor, first);
        Workdir w;
        // Both folders get the same files, so the rows differ only in the layout the window is
        // built with.
        for (const fs::path& folder : {w.Flash(), w.Sd()}) {
            test::WriteJpeg(folder / "2.jpg", test::Solid(8, 4, 255, 0, 0));
            test::WriteJpeg(folder / "a.jpg", test::Solid(320, 100, 0, 0, 255));
            test::WriteGif(folder / "1.gif", 6, 6, kPalette, {test::SolidFrame(0, 0, 6, 6, 1)});
            test::WriteGif(folder / "b.gif", 5, 5, kPalette, {test::SolidFrame(0, 0, 5, 5, 2)});
        }
        ListWindow window(sd ? PicLayout::kSd : PicLayout::kFlash, w.Root());
        ui::PicForm& form = window.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.objectName(), name);
        // Captions read "number(file name)"; in the flash row the numbered 1.gif and 2.jpg keep
        // places 1 and 2, ahead of b.gif and a.jpg.
        QCOMPARE(Texts(form), texts);

        // Small pictures are their own thumbnails; larger ones are scaled into the button.
        QCOMPARE(ItemNamed(form, "2.jpg").data(Qt::DecorationRole).value<QImage>().size(), QSize(8, 4));
        // The 320 x 100 picture comes back as a 160 x 160 image, the size of the button cell
        // checked below, while the 8 x 4 picture above keeps its own size.
        QCOMPARE(ItemNamed(form, "a.jpg").data(Qt::DecorationRole).value<QImage>().size(), QSize(160, 160));

        // The first button: its picture in the middle, its text in the top-left corner.
        QListView* bgp = form.Buttons();
        // The first cell is taken from the view itself, so the pixel checks follow wherever the
        // layout puts it.
        const QRect cell = bgp->visualRect(bgp->model()->index(0, 0));
        QCOMPARE(cell.size(), QSize(160, 160));
        const QImage shown = bgp->viewport()->grab().toImage();
        // Near allows for small colour differences in the grab; the centre of the first button
        // shows the first listed picture, 1.gif on flash and the red 2.jpg on the card.
        QVERIFY(Near(shown.pixelColor(cell.center()), first));
        // The caption's glyphs, drawn alone in the list's font where the button draws them: the
        // shown pixels are dark where the glyphs cover them and light where they do not.
        const QFontMetrics metrics(bgp->font());
        // The glyph mask is drawn into a transparent image of the cell's size, so its alpha
        // channel alone tells which pixels the caption's ink covers.
        QImage glyphs(cell.size(), QImage::Format_ARGB32_Premultiplied);
        glyphs.fill(Qt::transparent);
        {
            QPainter p(&glyphs);
            p.setFont(bgp->font());
            p.setPen(Qt::black);
            // The rectangle starts 2 pixels in and 1 down and is one pixel taller than a line, to
            // match where the button draws its caption; a change to that offset in the button must
            // be made here too.
            p.drawText(QRect(2, 1, cell.width() - 2, metrics.height() + 1), Qt::AlignLeft | Qt::AlignTop, texts[0]);
        }
        int covered = 0;
        for (int y = 0; y < metrics.height(); ++y)
            for (int x = 0; x < metrics.horizontalAdvance(texts[0]) + 2; ++x) {
                const int coverage = qAlpha(glyphs.pixel(x, y));
                const int value = shown.pixelColor(cell.left() + x, cell.top() + y).value();
                // Pixels with mask alpha of 230 or more must be dark (value under 80) and pixels
                // with alpha 0 must be light (over 150); the antialiased edge pixels in between
                // are not judged, since their shade depends on how the font is rendered.
                if (coverage >= 230) {
                    ++covered;
                    QVERIFY2(value < 80, qPrintable(QString("(%1,%2) should be ink").arg(x).arg(y)));
                } else if (coverage == 0) {
                    QVERIFY2(value > 150, qPrintable(QString("(%1,%2) should be paper").arg(x).arg(y)));
                }
            }
        // Requiring more than five fully covered pixels stops the loop from passing when no glyph
        // lands in the scanned area.
        QVERIFY(covered > 5);
    }

    void draggedOrderIsWhatMakeAndSortTake() {
        Workdir w;
        // Widths 1, 2, 3 tell the pictures apart in the records.
        for (int n = 1; n <= 3; ++n)
            test::WriteJpeg(w.Flash() / (std::to_string(n) + ".jpg"), test::Solid(n, 2, 0, 0, 0));
        ListWindow window(PicLayout::kFlash, w.Root());
        ui::PicForm& form = window.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // A drop between two buttons moves the row in the list's model, as here.
        QAbstractItemModel* model = form.Buttons()->model();
        // moveRow takes the destination as a row index from before the move: moving row 0 before
        // row 3 puts 1.jpg last, giving 2, 3, 1; moving row 2 (1.jpg) before row 1 (3.jpg) then
        // gives 2, 1, 3. The leading numbers stay 1, 2, 3 because they are places, not files.
        QVERIFY(model->moveRow(QModelIndex(), 0, QModelIndex(), 3));
        QCOMPARE(Texts(form), (QStringList{"1(2.jpg)", "2(3.jpg)", "3(1.jpg)"}));
        QVERIFY(model->moveRow(QModelIndex(), 2, QModelIndex(), 1));
        QCOMPARE(Texts(form), (QStringList{"1(2.jpg)", "2(1.jpg)", "3(3.jpg)"}));

        QVERIFY(Trigger(form, "make"));
        const fs::path idx = w.Root() / "temp" / "pic.idx";
        // Records follow the list order, not the file names: record 1 starts 0002 0002 for the 2 x
        // 2 picture from 2.jpg, record 2 starts 0001 for 1.jpg and record 3 starts 0003 for 3.jpg,
        // all two pixels high.
        QCOMPARE(Record(idx, 1), QByteArray::fromHex("0002000200100000"));
        QCOMPARE(Record(idx, 2), QByteArray::fromHex("0001000200100008"));
        QCOMPARE(Record(idx, 3), QByteArray::fromHex("000300020010000c"));

        // Sort file name renames the files to match their places, so the file now called 1.jpg
        // holds the former 2.jpg (2 x 2), and so on; the captions come out in name order while the
        // list order stays the same.
        QVERIFY(Trigger(form, "sortfilename"));
        QCOMPARE(Texts(form), (QStringList{"1(1.jpg)", "2(2.jpg)", "3(3.jpg)"}));
        QCOMPARE(JpegSize(w.Flash() / "1.jpg"), QSize(2, 2));
        QCOMPARE(JpegSize(w.Flash() / "2.jpg"), QSize(1, 2));
        QCOMPARE(JpegSize(w.Flash() / "3.jpg"), QSize(3, 2));
    }

    // Flash output goes to temp and card output to sd; the first picture is record 1 in the flash
    // index but record 0 in the card index, and each layout has its own completion message.
    void makeWritesTheDataFilesAndSaysSo_data() {
        QTest::addColumn<bool>("sd");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("record");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("done");
        QTest::newRow("flash") << false << "temp" << 1 << QByteArray::fromHex("0008000400100000") << "生成完成!";
        QTest::newRow("sd") << true << "sd" << 0 << QByteArray::fromHex("0008000400200000") << "图片生成完成!";
    }

    void makeWritesTheDataFilesAndSaysSo() {
        QFETCH(bool, sd);
        QFETCH(QString, output);
        QFETCH(int, record);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, done);
        Workdir w;
        test::WriteJpeg((sd ? w.Sd() : w.Flash()) / "1.jpg", test::Solid(8, 4, 0, 0, 0));
        ListWindow window(sd ? PicLayout::kSd : PicLayout::kFlash, w.Root());
        ui::PicForm& form = window.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QList<int> progress;
        // Every progress value is recorded so the test can check that the bar only moves forward
        // during one make.
        connect(form.Progress(), &QProgressBar::valueChanged, this, [&](int v) { progress << v; });
        // Made is expected exactly once for one successful make.
        QSignalSpy made(&form, &ui::PicForm::Made);

        ui::Responder r;
        QVERIFY(Trigger(form, "make"));
        const fs::path out = w.Root() / output.toStdString();
        QCOMPARE(Record(out / "pic.idx", record), bytes);
        // The index file is always 4096 bytes, even for one picture, while the picture data holds
        // two bytes per pixel: 8 x 4 x 2 = 64 bytes.
        QCOMPARE(test::ReadFile(out / "pic.idx").size(), size_t{4096});
        QCOMPARE(test::ReadFile(out / "pic.sbin").size(), size_t{8 * 4 * 2});
        QCOMPARE(form.Progress()->value(), 100);
        QVERIFY(!progress.isEmpty());
        // is_sorted accepts repeated values, so the bar may report the same value twice but never
        // go back.
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(made.count(), 1);
        QCOMPARE(form.StatusText(), done);
        // Exactly one message box appears, with the same text as the status line, an information
        // icon and the window's title.
        QCOMPARE(r.Texts(), QStringList{done});
        QCOMPARE(r.boxes.back().icon, QMessageBox::Information);
        QCOMPARE(r.boxes.back().title, form.windowTitle());
    }

    // A picture the module cannot show is left out, and the box and the status line name it
    // and say why; the pictures after it keep their numbers.
    void makeNamesThePicturesItLeftOut() {
        Workdir w;
        test::WriteJpeg(w.Flash() / "1.jpg", test::Solid(8, 4, 0, 0, 0));
        // A 5000 x 1 picture is one the module cannot show, placed between two that it can.
        test::WriteJpeg(w.Flash() / "2.jpg", test::Solid(5000, 1, 0, 0, 0));
        test::WriteJpeg(w.Flash() / "3.jpg", test::Solid(2, 2, 0, 0, 0));
        ListWindow window(PicLayout::kFlash, w.Root());
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        ui::Responder r;
        QVERIFY(Trigger(window.form, "make"));
        QCOMPARE(r.boxes.size(), size_t{1});
        const QStringList lines = r.boxes[0].text.split('\n');
        // The box has two lines: the usual completion text, then the line about the picture left
        // out.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QString("生成完成!"));
        QVERIFY2(lines[1].startsWith("picture 2(2.jpg) left out: 5000 x 1 pixels"), qPrintable(lines[1]));
        QCOMPARE(window.form.StatusText(), r.boxes[0].text);
        const fs::path idx = w.Root() / "temp" / "pic.idx";
        // The third picture still has record 3, starting 0002 0002 for its 2 x 2 size, so leaving
        // out picture 2 did not shift it down.
        QCOMPARE(Record(idx, 3).left(4), QByteArray::fromHex("00020002"));
    }

    void failuresAreShownAndChangeNothingElse() {
        Workdir w;
        test::WriteJpeg(w.Flash() / "1.jpg", test::Solid(4, 4, 0, 0, 0));
        // A file with a picture's name but no picture data makes the reflash stop at that file.
        std::ofstream(w.Flash() / "2.jpg") << "not a picture";
        ListWindow window(PicLayout::kFlash, w.Root());
        ui::PicForm& form = window.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The reflash stops at the broken file; the pictures before it stay listed.
        QVERIFY2(form.StatusText().contains("2.jpg"), qPrintable(form.StatusText()));
        QCOMPARE(Texts(form), QStringList{"1(1.jpg)"});

        // Sort file name refuses while a file outside the list is in its way, renaming nothing.
        fs::remove(w.Flash() / "2.jpg");
        std::ofstream(w.Flash() / "_@1.jpg") << "left over";
        ui::Responder r;
        // Trigger still succeeds here; the refusal shows only in the status line and in a warning
        // box with the same text.
        QVERIFY(Trigger(form, "sortfilename"));
        QVERIFY2(form.StatusText().contains("_@1.jpg"), qPrintable(form.StatusText()));
        QCOMPARE(r.Texts(), QStringList{form.StatusText()});
        QCOMPARE(r.boxes.back().icon, QMessageBox::Warning);
        QCOMPARE(test::ReadFile(w.Flash() / "_@1.jpg"), std::string("left over"));
        QCOMPARE(JpegSize(w.Flash() / "1.jpg"), QSize(4, 4));
        QCOMPARE(Texts(form), QStringList{"1(1.jpg)"});

        // Make names the picture that went missing since the reflash and writes nothing.
        fs::remove(w.Flash() / "_@1.jpg");
        // 1.jpg is removed after the list was built, so the list still names a file that make can
        // no longer read.
        fs::remove(w.Flash() / "1.jpg");
        QSignalSpy made(&form, &ui::PicForm::Made);
        QVERIFY(Trigger(form, "make"));
        QVERIFY2(form.StatusText().contains("1.jpg"), qPrintable(form.StatusText()));
        QCOMPARE(made.count(), 0);
        // Nothing was made earlier in this work folder, so finding neither data file shows that
        // the failed make wrote nothing, not even the index.
        QVERIFY(!fs::exists(w.Root() / "temp" / "pic.sbin"));
        QVERIFY(!fs::exists(w.Root() / "temp" / "pic.idx"));

        // A folder that cannot be read (a file took its name) is shown with its reason, lists
        // nothing, and Make keeps the data files made before.
        test::WriteJpeg(w.Flash() / "1.jpg", test::Solid(4, 4, 0, 0, 0));
        // With 1.jpg restored and the list reflashed, make succeeds, and its picture data is kept
        // to compare later.
        QVERIFY(Trigger(form, "reflash"));
        QVERIFY(Trigger(form, "make"));
        QCOMPARE(made.count(), 1);
        const std::string sbin = test::ReadFile(w.Root() / "temp" / "pic.sbin");
        fs::remove_all(w.Flash());
        // The picture folder is replaced by a plain file of the same name, so reading it as a
        // folder fails.
        std::ofstream(w.Flash()) << "not a folder";
        QVERIFY(Trigger(form, "reflash"));
        QVERIFY2(form.StatusText().contains("cannot read the picture folder"), qPrintable(form.StatusText()));
        QCOMPARE(Texts(form), QStringList{});
        // Make with the unreadable folder repeats the folder error, does not emit Made, and leaves
        // the earlier picture data unchanged byte for byte.
        QVERIFY(Trigger(form, "make"));
        QVERIFY2(form.StatusText().contains("cannot read the picture folder"), qPrintable(form.StatusText()));
        QCOMPARE(made.count(), 1);
        QCOMPARE(test::ReadFile(w.Root() / "temp" / "pic.sbin"), sbin);
    }

    void openFolderMakesTheFolderFirst_data() {
        QTest::addColumn<bool>("sd");
        QTest::addColumn<QString>("folder");
        QTest::newRow("flash") << false << "temp/pic";
        QTest::newRow("sd") << true << "sd/pic";
    }

    void openFolderMakesTheFolderFirst() {
        QFETCH(bool, sd);
        QFETCH(QString, folder);
        // A fresh temporary root makes sure the picture folder does not exist before openfolder
        // runs.
        QTemporaryDir dir;
        const fs::path root = dir.path().toStdString();
        const fs::path path = root / folder.toStdString();
        ListWindow window(sd ? PicLayout::kSd : PicLayout::kFlash, root);
        ui::PicForm& form = window.form;
        QList<QUrl> opened;
        // The opener is replaced so no real file manager starts; returning true reports success,
        // and the recorded URLs show it was called once, with the folder's local URL.
        form.SetFolderOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!fs::exists(path));
        QVERIFY(Trigger(form, "openfolder"));
        // The folder exists by the time the opener has run, and the URL passed is built from its
        // full path.
        QVERIFY(fs::is_directory(path));
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(path.string()))});
    }

    void menuShowsEachPictureWindowInTheFrame_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        QTest::newRow("picture list") << "p3" << "pic" << "Tpicform";
        QTest::newRow("gif2jpg") << "GIFJPG1" << "gif" << "Tgifform";
    }

    void menuShowsEachPictureWindowInTheFrame() {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QString, window);
        test::Frame f;
        f.OpenOffline();
        // Choosing the same menu action twice must still leave a single window, so the second
        // choice reuses the first window instead of making another.
        QVERIFY(f.Choose(action.toLatin1().constData()));
        QVERIFY(f.Choose(action.toLatin1().constData()));
        const auto windows = f.main->findChildren<QWidget*>(window);
        QCOMPARE(windows.size(), 1);
        // The window sits inside the frame rather than being a top-level window of its own.
        QVERIFY(!windows.first()->isWindow());
        QVERIFY(windows.first()->isVisibleTo(f.main.get()));
        QCOMPARE(QString::fromStdString(f.main->CurrentWindow()), name);
    }

    void sdPictureListIsAWorkingWindowOfItsOwn() {
        Workdir w;
        test::Frame f(w.Root());
        // Navigating to sdpic shows the card list and hides the flash list; they are two separate
        // PicForm objects in the frame.
        f.main->Navigate("sdpic");
        auto* sd = f.main->findChild<ui::PicForm*>("Tsdpicform");
        auto* flash = f.main->findChild<ui::PicForm*>("Tpicform");
        QVERIFY(sd && flash);
        QVERIFY(sd->isVisibleTo(f.main.get()));
        QVERIFY(!flash->isVisibleTo(f.main.get()));
    }

    void makeShowsTheNewPictureOnTheDesignScreen() {
        Workdir w;
        test::WriteJpeg(w.Flash() / "1.jpg", test::Solid(40, 40, 255, 0, 0));
        test::Frame f(w.Root());
        f.OpenOffline();
        auto* design = f.main->findChild<ui::Teditcmdform*>("Teditcmdform");
        QVERIFY(design);
        ui::ScreenView* lcd = design->Screen();
        // PIC(20,20,1) places picture 1 with its corner at (20, 20); before any make, the point
        // (40, 40) is not red.
        design->LoadText("PIC(20,20,1);");
        // 0xF800 is pure red in RGB565, converted to the value the desktop view stores.
        const uint32_t red = Tgd::ModuleToDesktop(0xF800);
        QVERIFY(lcd->View().At(40, 40) != red);

        QVERIFY(f.Choose("p3"));
        auto* pic = f.main->findChild<ui::PicForm*>("Tpicform");
        // Running make on the picture window is all it takes for the design screen to redraw with
        // the new picture.
        QVERIFY(Trigger(*pic, "make"));
        // Inside the line's frame (its label sits in the top-left corner).
        QCOMPARE(lcd->View().At(40, 40), red);
        // The 40 x 40 picture at (20, 20) covers x and y from 20 to 59, so (59, 59) is its last
        // pixel and (61, 40) lies outside it.
        QCOMPARE(lcd->View().At(59, 59), red);
        QVERIFY(lcd->View().At(61, 40) != red);
    }

    // The picture window follows the workspace: a closed project leaves no pictures listed, an
    // opened one lists its own.
    void thePictureListFollowsTheProject() {
        Workdir w;
        test::Frame f(w.Root());
        f.OpenOffline();
        test::WriteJpeg(w.Flash() / "1.jpg", test::Solid(8, 8, 255, 0, 0));
        auto* pic = qobject_cast<ui::PicForm*>(f.main->Window("pic"));
        QVERIFY(pic);
        pic->Reflash();
        QCOMPARE(pic->List().Items().size(), size_t(1));
        ui::Responder r;
        // The project is saved first so that closing does not lose it; any question that closing
        // asks is answered No.
        QVERIFY(f.main->State().SaveProject());
        r.answers = {false};
        QVERIFY(f.Choose("closeprj"));
        // Closing the project empties the picture list.
        QCOMPARE(pic->List().Items().size(), size_t(0));
        // The load dialog is answered with demo.gpu in the work folder, and after loading the
        // picture is listed again.
        r.files = {QString::fromStdString((w.Root() / "demo.gpu").string())};
        QVERIFY(f.Choose("loadprj"));
        QVERIFY(f.main->State().Project().State().IsOpen());
        QCOMPARE(pic->List().Items().size(), size_t(1));
    }

};

// QTEST_MAIN builds the application and runs every slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPicturesWindows)
#include "test_pictures_windows.moc"
