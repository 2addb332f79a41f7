// The assist design editor's drag through the window's own path at 854 x 480, on the offscreen
// platform: each pointer movement goes to the screen view, the drag tool snaps the frame against
// 200 others (the engine's DragSet), pushes the step that merges into the drag's first, the
// document shows the box, the canvas draws the frame over the kept picture and the view takes the
// guides and marks what to repaint; the rulers and the status line follow the pointer.
//   BM_DragStepSnapping200: that path, the repaint left to the event loop.
//   BM_DragStepSnapping200Painted: the same with the repaint done (the screen at 1x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/gbk.h"
#include "editors/ui/editcmd_form.h"
#include "editors/ui/screen_view.h"
#include "flash/trom.h"
#include "shell/context.h"
#include "tests/ui/test_host.h"

namespace {

using namespace quelmo;

// The dragged box first, then 200 boxes, texts and labels spread over the screen.
std::string Page() {
    std::string page = "BOX(400,200,440,230,1);";
    for (int i = 0; i < 200; ++i) {
        const int x = (i * 37) % 800, y = (i * 53) % 440;
        const std::string xs = std::to_string(x), ys = std::to_string(y);
        switch (i % 3) {
        case 0: page += "BOX(" + xs + "," + ys + "," + std::to_string(x + 30 + i % 7) + "," + std::to_string(y + 20) + ",1);"; break;
        case 1: page += "DS16(" + xs + "," + ys + ",'frame " + std::to_string(i) + "',2);"; break;
        default: page += "LABL(16," + xs + "," + ys + "," + std::to_string(x + 50) + ",'ab',3,1);"; break;
        }
    }
    return page;
}

void Send(ui::ScreenView* lcd, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, p, lcd->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(lcd, &e);
}

void DragSteps(benchmark::State& state, bool painted) {
    QTemporaryDir dir;
    test::TestHost host(dir.path().toStdString());
    host.Context().Rom().Device().ScreenWidth = 854;
    host.Context().Rom().Device().ScreenHeight = 480;
    ui::Teditcmdform form(host);
    form.resize(1400, 900);
    form.show();
    form.SetZoom(1);
    form.LoadText(Page());
    QApplication::processEvents();
    ui::ScreenView* lcd = form.Screen();
    Send(lcd, QEvent::MouseMove, {410, 210}, Qt::NoButton, Qt::NoButton);
    Send(lcd, QEvent::MouseButtonPress, {410, 210}, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    size_t guides = 0;
    for (auto _ : state) {
        // The pointer wanders over the screen, one pixel diagonally a step.
        step = (step + 1) % 400;
        Send(lcd, QEvent::MouseMove, {10 + step, 10 + step / 2}, Qt::NoButton, Qt::LeftButton);
        if (painted) QApplication::processEvents();
        guides += lcd->Guides().size();
    }
    Send(lcd, QEvent::MouseButtonRelease, {10 + step, 10 + step / 2}, Qt::LeftButton, Qt::NoButton);
    state.counters["frames"] = static_cast<double>(form.Lines().size());
    state.counters["guides/step"] = static_cast<double>(guides) / static_cast<double>(state.iterations());
}

void BM_DragStepSnapping200(benchmark::State& state) { DragSteps(state, false); }
BENCHMARK(BM_DragStepSnapping200)->Unit(benchmark::kMicrosecond);

void BM_DragStepSnapping200Painted(benchmark::State& state) { DragSteps(state, true); }
BENCHMARK(BM_DragStepSnapping200Painted)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
