// "dither to RGB565" in the picture windows: the project's setting, shown and set by both
// windows and read by the command line's Make; on, the thumbnails and the data are dithered; off,
// Make writes the same bytes as a project that never had the setting.
#include <QCheckBox>
#include <QtTest>

#include "frame_fixture.h"
#include "support/cli.h"
#include "support/picture_files.h"
#include "pictures/ui/picture_list_model.h"
#include "pictures_fixture.h"
#include "ui/messages.h"

using namespace quelmo;
using namespace quelmo::test;

namespace {

// A smooth left-to-right ramp: plain truncation cuts it into wide bands.
Picture Ramp(int width, int height) {
    Picture p;
    p.Resize(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = p.At(x, y);
            px[0] = static_cast<uint8_t>(60 + x / 8);
            px[1] = static_cast<uint8_t>(100 + x / 16);
            px[2] = static_cast<uint8_t>(30 + x / 8);
        }
    return p;
}

QImage Thumb(const ui::PicForm& form) { return form.Buttons()->model()->index(0, 0).data(Qt::DecorationRole).value<QImage>(); }

}  // namespace

class TestPictureDither : public QObject {
    Q_OBJECT
private slots:
    void theSettingIsTheProjectsAndChangesOnlyWhatItShould() {
        Workdir w;
        Frame f(w.Root());
        f.OpenOffline();
        WriteJpeg(w.Flash() / "1.jpg", Ramp(160, 40), 100);
        f.main->Navigate("pic");
        auto* pic = qobject_cast<ui::PicForm*>(f.main->Window("pic"));
        QVERIFY(pic);
        pic->Reflash();
        auto* box = pic->findChild<QCheckBox*>("picdither");
        QVERIFY(box && box->isVisible());
        QVERIFY(!box->isChecked());  // a project without the key reads as off
        ui::Responder r;
        const fs::path sbin = w.Root() / "temp" / "pic.sbin";
        QVERIFY(Trigger(*pic, "make"));
        const std::string plain = ReadFile(sbin);
        QVERIFY(!plain.empty());
        const QImage plain_thumb = Thumb(*pic);

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        // Kept with the project at once, where the command line reads it.
        QCOMPARE(RunQuelmo({"--workdir", w.Root().string(), "get", "PicDither"}).out, std::string("1\n"));
        QVERIFY(Thumb(*pic) != plain_thumb);
        QVERIFY(Trigger(*pic, "make"));
        const std::string dithered = ReadFile(sbin);
        QCOMPARE(dithered.size(), plain.size());
        QVERIFY(dithered != plain);
        const auto cli = RunQuelmo({"--workdir", w.Root().string(), "pictures", "make"});
        QVERIFY2(cli.exit_code == 0, cli.err.c_str());
        QVERIFY(ReadFile(sbin) == dithered);

        // The SD card's window shows the same setting.
        f.main->Navigate("sdpic");
        auto* sd_box = f.main->Window("sdpic")->findChild<QCheckBox*>("picdither");
        QVERIFY(sd_box && sd_box->isChecked());
        QTest::mouseClick(sd_box, Qt::LeftButton);
        f.main->Navigate("pic");
        QVERIFY(!box->isChecked());
        QCOMPARE(Thumb(*pic), plain_thumb);
        QVERIFY(Trigger(*pic, "make"));
        QVERIFY(ReadFile(sbin) == plain);
        QCOMPARE(RunQuelmo({"--workdir", w.Root().string(), "get", "PicDither"}).out, std::string("0\n"));
    }
};

QTEST_MAIN(TestPictureDither)
#include "test_picture_dither.moc"
