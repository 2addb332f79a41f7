// Make over 100 JPEGs of 800 x 480 (five lists of 20, as many as the flash's picture data holds),
// plainly cut to RGB565 and dithered, the two taking turns so that a busy machine weighs on both
// alike. Counters: plain_ms and dither_ms (wall clock, Make decodes on every core) and their
// ratio; plain_cpu_ms, dither_cpu_ms and cpu_ratio in CPU time of the whole process.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <vector>

#include "bench/photo_jpeg.h"
#include "pictures/picture_list.h"

namespace {

using namespace quelmo;
using bench::PhotoJpeg;
namespace fs = std::filesystem;

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Make100JpegsDithered(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("quelmo-bench-dither-" + std::to_string(getpid()));
    std::vector<std::string> photos;
    for (unsigned i = 0; i < 4; ++i) photos.push_back(PhotoJpeg(i));
    std::vector<PictureList> lists;
    for (int batch = 0; batch < 5; ++batch) {
        const fs::path work = root / std::to_string(batch), folder = work / "temp" / "pic";
        fs::create_directories(folder);
        for (int i = 0; i < 20; ++i)
            std::ofstream(folder / (std::to_string(i + 1) + ".jpg"), std::ios::binary) << photos[static_cast<size_t>(i) % 4];
        lists.push_back(PictureList::ForFlash(work));
        if (!lists.back().Reflash().ok()) return state.SkipWithError("reflash failed");
    }
    double wall[2] = {0, 0}, cpu[2] = {0, 0};
    for (auto _ : state) {
        for (int dither = 0; dither < 2; ++dither) {
            const double w = Seconds(CLOCK_MONOTONIC), c = Seconds(CLOCK_PROCESS_CPUTIME_ID);
            for (PictureList& list : lists) {
                list.SetDither(dither == 1);
                auto made = list.Make(nullptr);
                if (!made.ok() || !made->empty()) return state.SkipWithError("make failed or left pictures out");
            }
            wall[dither] += Seconds(CLOCK_MONOTONIC) - w;
            cpu[dither] += Seconds(CLOCK_PROCESS_CPUTIME_ID) - c;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = wall[0] / runs * 1000;
    state.counters["dither_ms"] = wall[1] / runs * 1000;
    state.counters["ratio"] = wall[1] / wall[0];
    state.counters["plain_cpu_ms"] = cpu[0] / runs * 1000;
    state.counters["dither_cpu_ms"] = cpu[1] / runs * 1000;
    state.counters["cpu_ratio"] = cpu[1] / cpu[0];
    fs::remove_all(root);
}
BENCHMARK(BM_Make100JpegsDithered)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
