// Design tool figures at 854 x 480: one drag step of a frame snapping against 200 others,
// aligning 100 selected frames (their lines rewritten, then the page run again as the editor
// shows it), and finding a text across 128 full pages.
#include <benchmark/benchmark.h>

#include "display/framebuffer.h"
#include "display/tcmd.h"
#include "editors/arrange.h"
#include "editors/page_search.h"
#include "editors/rebuild_boxes.h"
#include "editors/set_drag.h"
#include "editors/snap.h"
#include "editors/statement_help.h"
#include "flash/trom.h"

namespace {

using namespace quelmo;

constexpr int kWidth = 854, kHeight = 480;

// Code lines spread over the screen: boxes, texts and labels, `count` of them.
std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        // The multipliers spread the items over the screen: i = 25 gives x = 925 % 800 = 125 and y
        // = 1325 % 440 = 5. With x below 800 and y below 440, the widest item (x + 50 for a label)
        // still ends inside the 854 x 480 screen.
        const int x = (i * 37) % 800, y = (i * 53) % 440;
        const std::string xs = std::to_string(x), ys = std::to_string(y);
        switch (i % 3) {
        case 0: lines.push_back("BOX(" + xs + "," + ys + "," + std::to_string(x + 30 + i % 7) + "," + std::to_string(y + 20) + ",1)"); break;
        case 1: lines.push_back("DS16(" + xs + "," + ys + ",'frame " + std::to_string(i) + "',2)"); break;
        default: lines.push_back("LABL(16," + xs + "," + ys + "," + std::to_string(x + 50) + ",'ab',3,1)"); break;
        }
    }
    return lines;
}

struct Design {
    // cmd is built on rom, which is declared earlier and so is constructed before it.
    explicit Design(int count) : pixels(kWidth, kHeight), cmd(rom), lines(Lines(count)) {
        cmd.Screen().SetSurface(pixels.View());
        for (const auto& line : lines) {
            frames.emplace_back(cmd, editor, pixels.View());
            // The offset is read before this line's statement runs, so each entry holds the
            // interpreter's offset at the start of its line. ApplyBoxes later gets these offsets
            // alongside the lines and frames.
            offsets.push_back({cmd.OffsetX(), cmd.OffsetY()});
            frames.back().SetStatement(line);
            frames.back().Render(TAXclass::kRunAndFrame);
        }
    }
    Trom rom;
    PixelBuffer pixels;
    Tcmd cmd;
    EditorState editor;
    std::vector<std::string> lines;
    std::vector<TAXclass> frames;
    std::vector<LineOffset> offsets;
};

void BM_DragStepSnappingAgainst200Frames(benchmark::State& state) {
    // The selection {0} makes frame 0 the dragged one, and the other 200 frames are what it snaps
    // against.
    Design d(201);
    const SetDrag drag = BeginSetDrag(d.frames, d.lines.size(), {0});
    const SnapOptions options{kWidth, kHeight, 2, 0};
    int step = 0;
    for (auto _ : state) {
        // The pointer wanders over the screen, one pixel diagonally a step.
        step = (step + 1) % 400;
        // step runs from 1 to 399 and then 0, so every 400 iterations the pointer jumps back to
        // (0, 0). y moves at half speed: step 300 puts the pointer at (300, 150).
        const SetStep s = DragSet(drag, step, step / 2, options);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_DragStepSnappingAgainst200Frames)->Unit(benchmark::kMicrosecond);

void Align100(benchmark::State& state, bool redraw) {
    // d stays as built and is the layout restored before each run. work is the copy that gets
    // aligned.
    const Design d(100);
    std::vector<int> all(100);
    // All 100 frames are selected.
    for (int i = 0; i < 100; ++i) all[static_cast<size_t>(i)] = i;
    Design work(100);
    for (auto _ : state) {
        // Untimed: work's lines and boxes are reset from d, so each timed align starts from the
        // same layout, not from the previous iteration's result.
        state.PauseTiming();
        work.lines = d.lines;
        for (size_t i = 0; i < d.frames.size(); ++i) SetBox(work.frames[i], BoxOf(d.frames[i]));
        state.ResumeTiming();
        const auto moved = ArrangeFrames(work.frames, work.lines.size(), all, 0, Arrange::kAlignLeft);
        ApplyBoxes(work.cmd, work.lines, work.frames, work.offsets, moved);
        if (redraw) {
            // As the editor shows it: the screen is cleared, then every frame is run and framed
            // again.
            work.cmd.RunStatement("CLS(0)");
            for (auto& f : work.frames) f.Render(TAXclass::kRunAndFrame);
        }
        benchmark::DoNotOptimize(work.lines);
    }
}

void BM_Align100Frames(benchmark::State& state) { Align100(state, false); }
BENCHMARK(BM_Align100Frames)->Unit(benchmark::kMillisecond);

void BM_Align100FramesAndRunThePage(benchmark::State& state) { Align100(state, true); }
BENCHMARK(BM_Align100FramesAndRunThePage)->Unit(benchmark::kMillisecond);

// 128 pages of 1023 bytes each, of ordinary statements.
std::vector<std::string> FullPages() {
    std::vector<std::string> pages(128);
    const std::vector<std::string> lines = Lines(64);
    for (size_t n = 0; n < pages.size(); ++n) {
        std::string& page = pages[n];
        // Page n starts at line n % 64, so pages differ. A line is added only while it and its
        // ";\r\n" fit below 1023 bytes, and the rest is padded with spaces to exactly 1023.
        for (size_t i = n; page.size() + lines[i % lines.size()].size() + 3 < 1023; ++i)
            page += lines[i % lines.size()] + ";\r\n";
        page.resize(1023, ' ');
    }
    return pages;
}

void BM_FindAcross128FullPages(benchmark::State& state) {
    const std::vector<std::string> pages = FullPages();
    size_t found = 0;
    for (auto _ : state) {
        // Among the DS16 texts of Lines(64), this matches 'frame 1', 'frame 10', 'frame 13',
        // 'frame 16' and 'frame 19' wherever they fall.
        const auto matches = FindInPages(pages, "'frame 1");
        found = matches.size();
        benchmark::DoNotOptimize(matches);
    }
    // The count comes from the last iteration. Every iteration searches the same pages, so every
    // iteration finds the same count.
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK(BM_FindAcross128FullPages)->Unit(benchmark::kMillisecond);

}  // namespace
