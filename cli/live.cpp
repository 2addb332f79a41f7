// quelmo live: the live mirror from the command line. The design is a text file (command text,
// one statement a line as "end design" writes it); the module follows every change of the file
// until the command is interrupted or the module goes away.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "cli/cli.h"
#include "core/dispatcher.h"
#include "core/gbk.h"
#include "flash/trom.h"
#include "link/device_link.h"
#include "link/live_mirror.h"
#include "link/tcomm.h"

namespace quelmo::cli {
namespace {

namespace fs = std::filesystem;

struct LiveOptions {
    std::string port;
    uint32_t baud = 115200;
    std::string delay = "3";
    std::string file;
    bool once = false;
};

// Set by SIGINT or SIGTERM and read once per loop pass; the handler does nothing else.
std::atomic<bool> g_interrupted{false};
void OnInterrupt(int) { g_interrupted.store(true); }

// Local wall-clock time as HH:MM:SS, eight characters, which fit the 16-byte buffer with its
// terminating zero.
std::string Clock(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

void Live(Cli& cli, const LiveOptions& o) {
    // The design is read before the port is opened, so an unreadable file fails first.
    auto design = ReadInput(o.file);
    if (!design) return cli.Fail(design.error());
    TComm comm;
    Trom rom;
    // The link gets a fresh Trom of its own here, not a workspace's image.
    DeviceLink link(comm, rom);
    comm.SetReadIntervalTimeout(3);
    const Subscription told = link.Messages.Subscribe([](const std::string& m) { std::cerr << "quelmo: " << m << "\n"; });
    auto connected = link.ManualConnect(o.port, o.baud, o.delay);
    if (!connected) return cli.Fail(connected.error());
    // A false result means no module answered on the port; that is reported with exit code 1.
    if (!*connected) return cli.Fail("no module answered on " + o.port, 1);

    LiveMirror mirror(link);
    bool settled = false;  // the last change has gone out, or will not
    // Only the four outcomes below print and set settled; any other outcome returns early, so
    // --once keeps waiting.
    mirror.OnStatus = [&] {
        switch (mirror.LastOutcome()) {
            case LiveMirror::Outcome::kSent:
                std::cout << "sent " << mirror.LastSize() << " bytes at " << Clock(*mirror.LastReceived()) << std::endl;
                break;
            case LiveMirror::Outcome::kUnchanged: std::cout << "unchanged" << std::endl; break;
            case LiveMirror::Outcome::kTooLong: std::cout << "not sent: " << mirror.Reason() << std::endl; break;
            case LiveMirror::Outcome::kStopped: std::cout << "stopped: " << mirror.Reason() << std::endl; break;
            default: return;
        }
        settled = true;
    };
    // Start must succeed before the first Changed, which sends the file's text as GBK.
    if (auto s = mirror.Start(); !s) return cli.Fail(s.error());
    mirror.Changed(Utf8ToGbk(*design));

    // The file's folder is watched: editors often write a new file and rename it over the old.
    const fs::path path = fs::absolute(o.file);
    // With --once no watch is made, and the loop only waits for the first settled outcome, an
    // interrupt or the mirror stopping.
    const int watch = o.once ? -1 : inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // IN_CLOSE_WRITE catches a save in place and IN_MOVED_TO catches a file renamed into the
    // folder.
    if (watch >= 0) inotify_add_watch(watch, path.parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    while (!g_interrupted.load() && mirror.Running() && !(o.once && settled)) {
        PumpWait(20);
        mirror.CheckLink();  // the module may have gone away while nothing changed
        if (watch < 0) continue;
        alignas(inotify_event) char events[4096];
        bool changed = false;
        // The descriptor is non-blocking, so this drains every queued event and stops when read
        // returns no more.
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                // Events name files within the watched folder; events for other files, or with no
                // name, are ignored.
                if (e->len > 0 && path.filename() == e->name) changed = true;
                // Each record is the fixed header followed by len name bytes, so the next record
                // starts that far on.
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        if (!changed) continue;
        // When the file cannot be read, this change is skipped and the loop waits for the next
        // one.
        if (auto text = ReadInput(o.file)) mirror.Changed(Utf8ToGbk(*text));
    }
    if (watch >= 0) ::close(watch);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    // Lost means the mirror stopped without an interrupt; both flags are taken before Stop is
    // called.
    const bool lost = !mirror.Running() && !g_interrupted.load();
    const bool refused = mirror.LastOutcome() == LiveMirror::Outcome::kTooLong;
    // The status callback captures locals of this function; it is cleared so the Stop below prints
    // nothing and leaves settled alone.
    mirror.OnStatus = nullptr;
    mirror.Stop();
    link.Disconnect();
    MainDispatcher().RunPending();
    // Exit code 1 when the module went away, or, with --once, when the design was refused as too
    // long.
    if (lost || (o.once && refused)) cli.exit_code = 1;
}

CommandRegistrar reg(75, [](CLI::App& app, Cli& cli) {
    auto o = std::make_shared<LiveOptions>();
    auto* sub = app.add_subcommand("live", "show a design file on the module and follow its changes");
    sub->add_option("--port", o->port, "serial device path (see `quelmo ports`)")->required();
    sub->add_option("--baud", o->baud, "rate the module listens at (default 115200)");
    sub->add_option("--delay", o->delay, "read interval time-out in ms (default 3)");
    sub->add_flag("--once", o->once, "send the design once and end");
    sub->add_option("file", o->file, "the design: command text, UTF-8")->required();
    sub->callback([&cli, o] { Live(cli, *o); });
});

}  // namespace
}  // namespace quelmo::cli
