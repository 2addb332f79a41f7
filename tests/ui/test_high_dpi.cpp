// The windows at twice the size (QT_SCALE_FACTOR=2, as on a high-resolution screen): the frame
// lays every working window out whole, the simulated screen and the sector map stay sharp (each
// pixel a whole 2 x 2 block), and the small drawn icons are drawn for the screen, not enlarged.
// With QUELMO_SHOTS naming a folder, the pictures are kept there to be looked at.
#include <QApplication>
#include <QListWidget>
#include <QtTest>

#include <fstream>
#include <set>

#include "editors/ui/design_canvas.h"
#include "editors/ui/screen_view.h"
#include "frame_fixture.h"
#include "frame_helpers.h"
#include "link/ui/sync_form.h"

using namespace quelmo;
using namespace quelmo::test;
namespace fs = std::filesystem;

namespace {

void Keep(const QImage& shot, const QString& name) {
    if (const QString shots = qEnvironmentVariable("QUELMO_SHOTS"); !shots.isEmpty())
        shot.save(QStringLiteral("%1/x2_%2.png").arg(shots, name));
}

// True when every 2 x 2 block starting at even coordinates is of one colour.
bool WholeBlocks(const QImage& image) {
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c) return false;
        }
    return true;
}

}  // namespace

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void everyWorkingWindowIsLaidOutWhole() {
        test::Frame f;
        f.main->resize(1280, 800);
        // The start page without a project: the create, open and recent projects panel.
        f.main->Navigate("start");
        QApplication::processEvents();
        Keep(f.main->grab().toImage(), "start_without_project");
        f.OpenOffline("demo");
        for (const ui::WindowEntry& e : ui::ProgramWindows()) {
            if (e.modal) continue;
            f.main->Navigate(e.name);
            QApplication::processEvents();
            const QImage shot = f.main->grab().toImage();
            QCOMPARE(shot.size(), QSize(2560, 1600));
            Keep(shot, QString::fromStdString(e.name));
            // The window in front fills the space between the bars, which stay whole and apart.
            auto rectOf = [&f](QWidget* w) { return QRect(w->mapTo(f.main.get(), QPoint(0, 0)), w->size()); };
            const QRect top = rectOf(&Bar(*f.main, "topbar")), bottom = rectOf(&Bar(*f.main, "StatusPanel"));
            QVERIFY2(top.bottom() < bottom.top(), e.name.c_str());
            QVERIFY2(f.main->rect().contains(bottom), e.name.c_str());
            QWidget* window = f.main->Window(e.name);
            QVERIFY2(window->isVisible() && window->width() >= 600 && window->height() >= 300, e.name.c_str());
        }
    }

    void theSimulatedScreenIsSharp() {
        test::Frame f;
        f.OpenOffline("demo");
        f.main->Navigate("editcmd");
        auto* lcd = f.main->Window("editcmd")->findChild<ui::ScreenView*>("LCD");
        QVERIFY(lcd);
        // A checkerboard of one-pixel squares: any smoothing mixes neighbours.
        const Framebuffer fb = lcd->View();
        for (int y = 0; y < fb.height; ++y)
            for (int x = 0; x < fb.width; ++x) fb.pixels[y * fb.stride + x] = (x + y) % 2 ? 0xFFFFFF : 0x0000FF;
        const QImage shot = lcd->grab().toImage();
        Keep(shot, "lcd");
        QCOMPARE(shot.size(), QSize(fb.width * 2, fb.height * 2));
        QVERIFY(WholeBlocks(shot));
        QCOMPARE(shot.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
        QCOMPARE(shot.pixel(2, 0) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(shot.pixel(2, 2) & 0xFFFFFF, 0x0000FFu);
    }

    void theSectorMapIsSharp() {
        test::Frame f;
        f.OpenOffline("demo");
        f.main->Navigate("sync");
        auto* map = f.main->Window("sync")->findChild<ui::SectorMapView*>("Image1");
        QVERIFY(map);
        std::array<SyncUpload::Cell, kMaxSectors> cells{};
        for (int s = 0; s < kMaxSectors; ++s) cells[s] = static_cast<SyncUpload::Cell>(s % 4);
        map->Draw(cells, true);
        const QImage shot = map->grab().toImage();
        Keep(shot, "sectormap");
        QCOMPARE(shot.size(), map->Picture().size() * 2);
        QVERIFY(WholeBlocks(shot));
        // No colour but the picture's own: nothing blended at the cells' edges.
        std::set<QRgb> own, shown;
        for (int y = 0; y < map->Picture().height(); ++y)
            for (int x = 0; x < map->Picture().width(); ++x) own.insert(map->Picture().pixel(x, y));
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) shown.insert(shot.pixel(x, y));
        QCOMPARE(shown, own);
    }

    void theLineMarkerIsDrawnForTheScreen() {
        test::Frame f;
        const fs::path page = f.root / "page.txt";
        { std::ofstream(page) << "CLS(1);\r\nCLS(2);\r\n"; }
        QVERIFY(f.main->OpenFile(QString::fromStdString(page.string())));
        auto* lines = f.main->Window("editcmd")->findChild<QListWidget*>("cmdlist");
        QVERIFY(lines && lines->count() == 2);
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(1)).center());
        // The marked line's icon, at twice the density: drawn at 24 x 24, not 12 x 12 enlarged.
        auto red = [](const QImage& image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) == 255 && qRed(image.pixel(x, y)) > 200) return true;
            return false;
        };
        int marked = 0;
        for (int i = 0; i < lines->count(); ++i) {
            const QPixmap pm = lines->item(i)->icon().pixmap(QSize(12, 12), 2.0);
            QCOMPARE(pm.size(), QSize(24, 24));
            if (red(pm.toImage())) {
                ++marked;
                Keep(pm.toImage(), "marker");
            }
        }
        QCOMPARE(marked, 1);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_high_dpi.moc"
