// Opening a font dialog: the face list of every installed face and the preview drawn in the
// preset face, from nothing to shown on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

#include "shell/context.h"
#include "fonts/canvas.h"
#include "fonts/ui/ascedit_form.h"
#include "fonts/ui/hzedit_form.h"
#include "tests/ui/test_host.h"

namespace {

using namespace quelmo;

template <class Dialog>
void BM_OpenDialog(benchmark::State& state) {
    QTemporaryDir dir;
    test::TestHost host(dir.path().toStdString());
    for (auto _ : state) {
        Dialog d(host);
        d.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(d.isVisible());
    }
    state.counters["faces"] = static_cast<double>(MonoCanvas::Faces().size());
}
BENCHMARK(BM_OpenDialog<ui::ThzeditForm>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDialog<ui::Tasceditform>)->Unit(benchmark::kMillisecond);

}  // namespace

// The application lives in main, so it lets go of the fonts before the rasteriser hands
// fontconfig back at exit.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
