// Seeing the pages as the module shows them, on an 854 x 480 screen over an image with the base
// image's fonts and a picture, with 128 stored pages of 1023 bytes each (text at 16, 24 and 32
// pixels, boxes, touch buttons and the picture):
//   BM_ThumbnailsCold: all 128 thumbnails from nothing (a new PageThumbnails: the image's
//     fingerprint, every page drawn and scaled, on as many threads as there are cores).
//   BM_ThumbnailAfterEdit/1: one page's text changed and the image built again (its fingerprint
//     taken anew), then the refresh that draws that page alone; /0 the same without a build.
//   BM_ImageFingerprint/N: the image's fingerprint on N threads, after the build (only what it
//     wrote is read); BM_ImageFingerprintWhole/N: the same bytes with nothing known of them.
//   BM_TouchJump: a press and release on a touch button whose code jumps to another page, up to
//     the screen holding that page (the window then repaints it).
//   BM_TouchPressedLook: a press and release on a key that edits the input buffer: the pressed
//     and up looks drawn over a full page.
#include <benchmark/benchmark.h>

#include <time.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/gbk.h"
#include "core/hashtable.h"
#include "display/framebuffer.h"
#include "display/tcmd.h"
#include "display/touch_preview.h"
#include "editors/page_thumbnails.h"
#include "flash/base_image.h"
#include "flash/layout.h"
#include "flash/trom.h"

namespace {

using namespace quelmo;

constexpr int kWidth = 854, kHeight = 480;

// A page of exactly 1023 bytes (GBK); `variant` moves things about a little.
std::string Page(int variant) {
    const std::string texts[] = {"温度 Temperature 25.6", "湿度 Humidity 61%", "设置 Settings", "返回 Back",
                                 "数据曲线 Data", "报警 Alarm 0"};
    std::string page = "CLS(0);BOXF(0,0,854,56,3);SBC(3);DS32(12,12,'控制面板 Panel " + std::to_string(variant) + "',15);SBC(0);";
    page += "PIC(560,80,1);";
    for (int i = 0; page.size() < 900; ++i) {
        const int y = 70 + (i % 12) * 32, x = 20 + (i / 12) * 270;
        const std::string& t = texts[static_cast<size_t>(i + variant) % 6];
        switch (i % 4) {
            case 0: page += "DS16(" + std::to_string(x) + "," + std::to_string(y) + ",'" + t + "'," + std::to_string(1 + i % 14) + ");"; break;
            case 1: page += "DS24(" + std::to_string(x) + "," + std::to_string(y) + ",'" + t + "',15);"; break;
            case 2: page += "BTN(" + std::to_string(1 + i % 32) + "," + std::to_string(x % 500) + "," + std::to_string(y % 500) + "," +
                            std::to_string(x % 500 + 120) + "," + std::to_string(y % 500 + 28) + ",4," + std::to_string(129 + variant % 128) + ");"; break;
            default: page += "BOXF(" + std::to_string(x) + "," + std::to_string(y + 28) + "," + std::to_string(x + 240) + "," + std::to_string(y + 30) + ",7);"; break;
        }
    }
    std::string gbk = Utf8ToGbk(page);
    while (gbk.size() + 10 <= 1023) gbk += "PS(1,1,2);";
    gbk.resize(1023, ' ');  // spaces between statements are dropped
    return gbk;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The image is built as the program builds it: the base image's fonts drawn, and picture 1,
// 240 x 160, at the start of the picture data.
struct Project {
    Project() {
        const auto workspace = std::filesystem::temp_directory_path() / ("quelmo-bench-preview-" + std::to_string(getpid()));
        std::filesystem::create_directories(workspace);
        std::vector<uint8_t> index(8, 0xFF);
        for (uint8_t b : {0, 240, 0, 160, 0, 0x10, 0, 0}) index.push_back(b);
        WriteBytes(workspace / flash::kPicIndexFile, index);
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 240 * 160; ++i) {
            pixels.push_back(static_cast<uint8_t>(i >> 5));
            pixels.push_back(static_cast<uint8_t>(i));
        }
        WriteBytes(workspace / flash::kPicDataFile, pixels);
        BuildSources src;
        src.workspace = workspace;
        src.base_image = workspace / "default.bin";
        src.write_drawn_base = false;
        src.now = 1700000000;
        const bool built = rom.Build(src).ok();
        std::filesystem::remove_all(workspace);
        if (!built) std::abort();
        for (int n = 0; n < flash::kPageCount; ++n) store.SetValue(flash::PageTextKey(n), Page(n));
    }
    Trom rom;
    THashTable store;
};

// CPU seconds of the whole process: the worker threads' work counts too.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Project& Shared() {
    static Project project;
    return project;
}

void BM_ThumbnailsCold(benchmark::State& state) {
    Project& p = Shared();
    size_t drawn = 0;
    const double cpu = CpuSeconds();
    for (auto _ : state) {
        PageThumbnails thumbs(p.rom);
        thumbs.SetSize({kWidth, kHeight, 160, 120});
        drawn = thumbs.Refresh(p.store).size();
    }
    if (drawn != 128) state.SkipWithError("not every page was drawn");
    state.counters["pages"] = static_cast<double>(drawn);
    state.counters["process_cpu_ms"] = (CpuSeconds() - cpu) / static_cast<double>(state.iterations()) * 1000;
}
BENCHMARK(BM_ThumbnailsCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_ThumbnailAfterEdit(benchmark::State& state) {
    Project& p = Shared();
    PageThumbnails thumbs(p.rom);
    thumbs.SetSize({kWidth, kHeight, 160, 120});
    thumbs.Refresh(p.store);
    std::vector<std::string> edits;
    for (int v = 0; v < 50; ++v) edits.push_back(Page(1000 + v));
    size_t edit = 0;
    const double cpu = CpuSeconds();
    for (auto _ : state) {
        p.store.SetValue(flash::PageTextKey(5), edits[edit++ % edits.size()]);
        if (state.range(0) == 1) thumbs.ImageRebuilt();
        if (thumbs.Refresh(p.store).size() != 1) return state.SkipWithError("not one page drawn");
    }
    state.counters["process_cpu_ms"] = (CpuSeconds() - cpu) / static_cast<double>(state.iterations()) * 1000;
    p.store.SetValue(flash::PageTextKey(5), Page(5));
}
BENCHMARK(BM_ThumbnailAfterEdit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageFingerprint(benchmark::State& state) {
    Project& p = Shared();
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(PageThumbnails::ImageFingerprint(p.rom, threads));
}
BENCHMARK(BM_ImageFingerprint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageFingerprintWhole(benchmark::State& state) {
    static Trom copy;
    const Trom& built = Shared().rom;  // read only: what the build wrote stays known
    std::copy(built.Image(), built.Image() + flash::kImageSize, copy.Image());
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(PageThumbnails::ImageFingerprint(copy, threads));
}
BENCHMARK(BM_ImageFingerprintWhole)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Preview {
    Preview() : screen(kWidth, kHeight), cmd(Shared().rom), preview(cmd) {
        cmd.Screen().SetSurface(screen.View());
        cmd.SetPages(&Shared().store);
    }
    PixelBuffer screen;
    Tcmd cmd;
    TouchPreview preview;
};

void BM_TouchJump(benchmark::State& state) {
    Preview p;
    // A button jumping to page 3 on a page of its own.
    p.preview.Start(Utf8ToGbk("CLS(0);DS24(10,10,'按下跳转',15);BTN(1,100,100,300,160,4,131);"));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        p.preview.Press(150, 120);
        const auto touch = p.preview.Release(150, 120);
        const auto t1 = std::chrono::steady_clock::now();
        if (!touch || touch->page != 3) return state.SkipWithError("no jump");
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        p.preview.Back();
    }
}
BENCHMARK(BM_TouchJump)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_TouchPressedLook(benchmark::State& state) {
    Preview p;
    p.preview.Start(Page(7) + "BTN(32,300,300,500,360,4,1);");
    for (auto _ : state) {
        p.preview.Press(400, 330);
        if (!p.preview.Release(400, 330)) return state.SkipWithError("no touch");
    }
}
BENCHMARK(BM_TouchPressedLook)->Unit(benchmark::kMicrosecond);

}  // namespace
