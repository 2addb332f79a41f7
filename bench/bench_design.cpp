// Assist design editor figures at 854 x 480, through the design document as the editor runs it:
//   BM_DragMove: one mouse movement during a drag: the box follows the pointer (DragBox), the
//     document shows it (ShowBoxes), and the screen puts back the picture kept when the drag
//     started where the frame was and draws that one frame; the statement is not run.
//   BM_RunCommand200Lines: "run command" of a 200-line page with frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/tcmd.h"
#include "editors/design_document.h"
#include "editors/design_mouse.h"
#include "editors/drag_preview.h"
#include "editors/statement_help.h"
#include "flash/trom.h"

namespace {

using namespace quelmo;

constexpr int kW = 854, kH = 480;

// A page of boxes, texts, paragraphs and pictures spread over the screen.
std::string Page(int count) {
    std::string page;
    for (int i = 0; i < count; ++i) {
        const int x = (i * 37) % 780, y = (i * 23) % 420;
        const std::string at = std::to_string(x) + "," + std::to_string(y) + ",";
        switch (i % 4) {
        case 0: page += "BOX(" + at + std::to_string(x + 60) + "," + std::to_string(y + 40) + ",1);"; break;
        case 1: page += "BOXF(" + at + std::to_string(x + 30) + "," + std::to_string(y + 20) + ",3);"; break;
        case 2: page += "DS16(" + at + "'text " + std::to_string(i) + "',15);"; break;
        default: page += "BS12(" + at + std::to_string(x + 70) + ",2,'a paragraph of text',2);"; break;
        }
    }
    return page;
}

// The editor's screen: the interpreter and the document's frames draw on one picture.
struct Screen {
    Screen() : cmd(rom), lcd(kW, kH), doc(cmd, editor) {
        cmd.Screen().SetSurface(lcd.View());
        doc.SetCanvas(lcd.View());
    }
    void RunCommand() {
        cmd.RunStatement("CLS(0)");
        doc.Run(TAXclass::kRunAndFrame);
    }
    Trom rom;
    Tcmd cmd;
    PixelBuffer lcd;
    EditorState editor;
    DesignDocument doc;
};

void BM_DragMove(benchmark::State& state) {
    Screen s;
    s.doc.Load("BOX(100,100,300,200,1);");
    s.doc.Select(0);
    s.RunCommand();
    DragPreview preview;
    preview.Keep(s.lcd.View());
    const Framebuffer fb = s.lcd.View();
    s.doc.Subscribe([&](const DesignChange& change) { preview.Show(s.doc.Frame(change.line)); });
    TAXclass frame = s.doc.Frame(0);
    DesignDrag drag = StartDrag(frame, TAXclass::kMoveZone, 150, 150);
    int step = 0;
    for (auto _ : state) {
        DragBox(frame, drag, 150 + step % 200, 150 + step % 100, kW, kH);
        s.doc.ShowBoxes({{0, BoxOf(frame)}});
        ++step;
        benchmark::DoNotOptimize(fb.pixels[0]);
    }
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

void BM_RunCommand200Lines(benchmark::State& state) {
    Screen s;
    s.doc.Load(Page(200));
    s.doc.Select(7);
    for (auto _ : state) {
        s.RunCommand();
        benchmark::DoNotOptimize(s.lcd.View().pixels[0]);
    }
    state.counters["lines"] = s.doc.Count();
}
BENCHMARK(BM_RunCommand200Lines)->Unit(benchmark::kMillisecond);

}  // namespace
