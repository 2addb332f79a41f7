// The touch preview in the assist design editor at 854 x 480: a press and release on a touch
// button whose code jumps to another stored page, from the mouse events the screen receives to
// the screen painted again (the event loop run until the repaint is done). The two stored pages
// of about 1000 bytes each jump to one another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <cstdlib>
#include <string>

#include "core/hashtable.h"
#include "editors/ui/editcmd_form.h"
#include "editors/ui/screen_view.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "tests/ui/test_host.h"

namespace {

using namespace quelmo;

constexpr int kWidth = 854, kHeight = 480;

// A full page: boxes and lines all over the screen, and at the top left the button that jumps
// to page `to`.
std::string Page(int to, int colour) {
    std::string page = "CLS(" + std::to_string(colour) + ");BTN(1,0,0,100,40,1," + std::to_string(128 + to) + ");";
    for (int i = 0; page.size() < 980; ++i) {
        const int x = 110 + (i * 37) % 700, y = 50 + (i * 53) % 400;
        page += (i % 2 ? "BOXF(" : "BOX(") + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + 40) +
                "," + std::to_string(y + 24) + "," + std::to_string(1 + i % 14) + ");";
    }
    return page;
}

void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void BM_WindowTouchToRepaint(benchmark::State& state) {
    test::TestHost host;
    host.g.Rom().Device().ScreenWidth = kWidth;
    host.g.Rom().Device().ScreenHeight = kHeight;
    host.g.Settings().SetValue(flash::PageTextKey(0), Page(2, 4));
    host.g.Settings().SetValue(flash::PageTextKey(1), Page(1, 9));
    ui::Teditcmdform form(host);
    form.resize(1400, 800);
    form.show();
    QApplication::processEvents();
    form.LoadText(Page(2, 4));
    form.SetPreview(true);
    ui::ScreenView* lcd = form.Screen();
    const QPoint button(20 * lcd->Scale(), 20 * lcd->Scale());
    QApplication::processEvents();
    for (auto _ : state) {
        Mouse(lcd, QEvent::MouseButtonPress, button);
        Mouse(lcd, QEvent::MouseButtonRelease, button);
        QApplication::processEvents();  // the repaint of what the touch changed
    }
    // Every touch jumped: one line of the touch log each.
    auto* log = form.findChild<QListWidget*>("touchlog");
    if (!log || log->count() != state.iterations()) state.SkipWithError("a touch did not act");
    form.SetPreview(false);
}
BENCHMARK(BM_WindowTouchToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
