// Pictures brought in the desktop way: "add pictures…" and files dropped from a file manager
// copy them into the picture folder under the next numbers, asking before replacing any; "open
// folder" without a program to show folders says where the folder is.
#include <QtTest>

#include <fstream>

#include "drop_helpers.h"
#include "pictures_fixture.h"
#include "support/picture_files.h"
#include "ui/messages.h"

using namespace quelmo;
using namespace quelmo::test;

namespace {

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

class TestPictureFiles : public QObject {
    Q_OBJECT
private slots:
    void addPicturesCopiesTheChosenFilesUnderTheNextNumbers() {
        Workdir w;
        const fs::path from = w.Root() / "camera";
        fs::create_directories(from);
        test::WriteJpeg(w.Flash() / "1.jpg", test::Solid(8, 8, 255, 0, 0));
        test::WriteJpeg(from / "beach.JPEG", test::Solid(8, 8, 0, 255, 0));
        WriteAnimation(from / "spin.gif");
        test::WriteJpeg(from / "1.jpg", test::Solid(4, 4, 0, 0, 255));
        std::ofstream(from / "notes.txt") << "x";
        ListWindow window(PicLayout::kFlash, w.Root());
        ui::PicForm& form = window.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        ui::Responder r;
        r.files = {QStringList{Q(from / "beach.JPEG"), Q(from / "spin.gif"), Q(from / "notes.txt")}.join('\n')};
        QVERIFY(Trigger(form, "addpictures"));
        QCOMPARE(r.boxes.at(0).kind, ui::Box::OpenFile);
        QCOMPARE(Texts(form), (QStringList{"1(1.jpg)", "2(2.jpg)", "3(3.gif)"}));
        QCOMPARE(test::ReadFile(w.Flash() / "2.jpg"), test::ReadFile(from / "beach.JPEG"));
        // The file left out is named, and nothing was asked.
        QCOMPARE(r.boxes.size(), size_t(2));
        QVERIFY(r.boxes[1].text.contains("notes.txt"));

        // A numbered file keeps its number: replacing is asked, and No keeps the old picture.
        const std::string old = test::ReadFile(w.Flash() / "1.jpg");
        r.boxes.clear();
        r.files = {Q(from / "1.jpg")};
        r.answers = {false};
        QVERIFY(Trigger(form, "addpictures"));
        QCOMPARE(r.boxes.at(1).kind, ui::Box::Question);
        QVERIFY(r.boxes[1].text.contains("1.jpg"));
        QCOMPARE(test::ReadFile(w.Flash() / "1.jpg"), old);
        r.files = {Q(from / "1.jpg")};
        r.answers = {true};
        QVERIFY(Trigger(form, "addpictures"));
        QCOMPARE(test::ReadFile(w.Flash() / "1.jpg"), test::ReadFile(from / "1.jpg"));
        QCOMPARE(form.List().Builder().Slot(form.List().Items().at(0).slot).width, 4);
        QCOMPARE(Texts(form).size(), qsizetype(3));
    }

    void picturesDroppedOnTheWindowAreAdded() {
        Workdir w;
        const fs::path from = w.Root() / "camera";
        fs::create_directories(from);
        test::WriteJpeg(from / "a.jpg", test::Solid(8, 8, 0, 255, 0));
        test::WriteJpeg(from / "b.jpg", test::Solid(8, 8, 0, 0, 255));
        ListWindow window(PicLayout::kSd, w.Root());
        ui::PicForm& form = window.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ui::Responder r;
        // Dropped on the buttons: the list's own moves stay its own, files go to the window.
        QVERIFY(DropFiles(form.Buttons(), {from / "a.jpg", from / "b.jpg"}));
        QCOMPARE(Texts(form), (QStringList{"1024(1.jpg)", "1025(2.jpg)"}));
        QVERIFY(r.boxes.empty());
        QVERIFY(!DropFiles(form.Buttons(), {}));
    }

    void openFolderWithoutAProgramForFoldersSaysWhereItIs() {
        Workdir w;
        ListWindow window(PicLayout::kFlash, w.Root());
        ui::PicForm& form = window.form;
        form.SetFolderOpener([](const QUrl&) { return false; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ui::Responder r;
        QVERIFY(Trigger(form, "openfolder"));
        QCOMPARE(r.boxes.size(), size_t(1));
        QCOMPARE(r.boxes[0].icon, QMessageBox::Warning);
        QVERIFY(r.boxes[0].text.contains(Q(w.Flash())));
        QVERIFY(form.StatusText().contains(Q(w.Flash())));
    }
};

QTEST_MAIN(TestPictureFiles)
#include "test_picture_files.moc"
