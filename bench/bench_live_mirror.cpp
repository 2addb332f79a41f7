// The live mirror, from the last edit to the module's screen holding the design: a virtual
// module that takes a real line's time for every byte at 115200 baud, a design of 200 bytes
// changed at each run. The time includes the mirror's wait for the design to rest
// (LiveMirror::kQuietMs) and the line's time for the bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/dispatcher.h"
#include "flash/trom.h"
#include "link/device_link.h"
#include "link/live_mirror.h"
#include "link/tcomm.h"
#include "link/virtual_module.h"

namespace {

using namespace quelmo;

// 200 bytes with "CLS(0);" and the CR: boxes and a line of text, moved by `step`.
std::string Design(int step) {
    std::string d;
    for (int i = 0; d.size() < 150; ++i)
        d += "BOXF(" + std::to_string(10 + i * 30 + step % 7) + ",20," + std::to_string(30 + i * 30) + ",60," +
             std::to_string(1 + i % 14) + ");";
    d += "DS16(10,100,'step " + std::to_string(step % 10) + "',15);";
    while (d.size() < 192) d += "PS(1,1,1);";
    d.resize(192, ';');
    return d;
}

void BM_LiveMirrorEditToScreen(benchmark::State& state) {
    VirtualModuleOptions options;
    options.throttle = true;
    auto created = VirtualModule::Create(options);
    if (!created.ok()) return state.SkipWithError("no virtual module");
    std::unique_ptr<VirtualModule> module = std::move(*created);
    module->Start();
    TComm comm;
    Trom rom;
    {
        DeviceLink link(comm, rom);
        comm.SetReadIntervalTimeout(3);
        auto connected = link.ManualConnect(module->DevicePath(), 115200, "3");
        if (!connected.ok() || !*connected) return state.SkipWithError("not connected");
        LiveMirror mirror(link);
        if (!mirror.Start().ok()) return state.SkipWithError("mirror refused");
        int step = 0;
        for (auto _ : state) {
            const uint64_t done = module->LinesDone();
            const auto t0 = std::chrono::steady_clock::now();
            mirror.Changed(Design(step++));
            if (LiveMirror::LineFor(Design(step - 1)).size() != 200) return state.SkipWithError("not 200 bytes");
            // The module posts nothing: look at it every millisecond while the mirror's work runs.
            while (module->LinesDone() <= done) {
                if (std::chrono::steady_clock::now() - t0 > std::chrono::seconds(3)) return state.SkipWithError("not received");
                PumpWait(1);
            }
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        comm.ClosePort();
    }
    module->Stop();
    MainDispatcher().RunPending();
}
BENCHMARK(BM_LiveMirrorEditToScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
