// quelmo ports | info | search | send | upload: the device link from the command line.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iostream>

#include "cli/cli.h"
#include "cli/project_build.h"
#include "core/gbk.h"
#include "shell/context.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "link/device_link.h"
#include "link/ports.h"
#include "link/tcomm.h"
#include "link/upload.h"

namespace quelmo::cli {
namespace {

// A log line as the terminal shows it: line ends of the logged command become nothing.
std::string Printable(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    // After the trailing line ends are dropped, any CR still inside becomes a space: "OK\r\n"
    // prints as "OK", and "a\rb\r\n" prints as "a b".
    for (char& c : text)
        if (c == '\r') c = ' ';
    return text;
}

// True only when baud equals an entry of kBaudRates; Connect and Send reject any other rate with
// exit code 2 before a port is opened.
bool ValidRate(uint32_t baud) {
    for (uint32_t r : kBaudRates)
        if (r == baud) return true;
    return false;
}

// The link over the program's one port, printing its log lines and messages on stdout.
struct Session {
    // Members are built in declaration order, so global and comm exist before link is handed comm
    // and global.Rom(); reordering the fields would give link objects not yet built.
    explicit Session(const std::filesystem::path& workdir) : global(workdir), link(comm, global.Rom()) {
        comm.SetBaudRate(115200);
        comm.SetReadIntervalTimeout(3);
        logged = link.Logged.Subscribe([](const std::string& line) { std::cout << Printable(line) << std::endl; });
        // The last message is kept so that Connect can give it as the reason when no module
        // answers.
        told = link.Messages.Subscribe([this](const std::string& text) {
            last_message = text;
            std::cout << Printable(text) << std::endl;
        });
    }
    void PrintDevice() {
        const DeviceInfo& d = link.Device();
        // The module's text fields are GBK and are converted for the terminal; the numbers print
        // as they are.
        std::cout << "SerialNo " << GbkToUtf8(d.SerialNo) << "\nScreenWidth " << d.ScreenWidth << "\nScreenHeight "
                  << d.ScreenHeight << "\nFirmwareText " << GbkToUtf8(d.FirmwareText) << "\nFirmwareNo "
                  << d.FirmwareNo << "\nMemorySize " << d.MemorySize << "\n";
        // A fresh status panel is asked of the link, and its two labels follow the device fields.
        const StatusPanel p = link.RefreshStatus();
        std::cout << p.Label1 << "\n" << p.Label2 << std::endl;
    }

    Tglobal global;
    TComm comm;
    DeviceLink link;
    std::string last_message;
    // Declared after link, so both subscriptions are destroyed before the link they were taken
    // from.
    Subscription logged, told;
};

struct PortOptions {
    std::string port;
    uint32_t baud = 115200;
    std::string delay = "3";
    bool keep_baud = false;
};

void AddPortOptions(CLI::App* sub, PortOptions& o) {
    sub->add_option("--port", o.port, "serial device path (see `quelmo ports`)")->required();
    sub->add_option("--baud", o.baud, "rate: 2400 4800 9600 19200 38400 57600 115200 256000 (default 115200)");
    sub->add_option("--delay", o.delay, "read interval time-out in ms (default 3)");
    sub->add_flag("--keep-baud", o.keep_baud, "do not switch the module to 115200 after connecting");
}

// Manual connect; true when connected.
bool Connect(Cli& cli, Session& s, const PortOptions& o) {
    if (!ValidRate(o.baud)) {
        cli.Fail("--baud must be one of 2400 4800 9600 19200 38400 57600 115200 256000", 2);
        return false;
    }
    // KeepBaud is set before ManualConnect so that the connect sees the --keep-baud choice.
    s.link.KeepBaud = o.keep_baud;
    auto r = s.link.ManualConnect(o.port, o.baud, o.delay);
    // An error result fails with the error's own message and code; a false value means no module
    // answered, and the exit code is 1.
    if (!r) {
        cli.Fail(r.error());
        return false;
    }
    if (!*r) {
        cli.Fail(s.last_message.empty() ? link_text::kNotFoundOnPort : s.last_message, 1);
        return false;
    }
    return true;
}

void Ports() {
    const auto ports = ListPorts();
    if (ports.empty()) std::cout << link_text::kNoPort << "\n";
    for (const auto& p : ports) std::cout << p << "\n";
}

void Info(Cli& cli, const PortOptions& o) {
    Session s(cli.Workdir());
    if (!Connect(cli, s, o)) return;
    s.PrintDevice();
    s.link.Disconnect();
}

void Search(Cli& cli, const std::string& delay, const std::vector<std::string>& typed) {
    Session s(cli.Workdir());
    // The listed ports plus every path given with --port are tried; on success comm holds the port
    // that answered, which is printed first.
    if (!s.link.AutoSearch(ListPorts(typed), delay)) return cli.Fail(link_text::kNoneFound, 1);
    std::cout << "port " << s.comm.CommName() << "\n";
    s.PrintDevice();
    s.link.Disconnect();
}

struct SendOptions {
    PortOptions port;
    std::string text;
    std::string file;
    int quiet = 300;
};

void Send(Cli& cli, const SendOptions& o) {
    // Exactly one source of text is allowed: both empty or both given fails with exit code 2.
    if (o.text.empty() == o.file.empty()) return cli.Fail("give either TEXT or --file FILE", 2);
    if (!ValidRate(o.port.baud)) return cli.Fail("--baud must be one of 2400 4800 9600 19200 38400 57600 115200 256000", 2);
    std::string text = o.text;
    if (!o.file.empty()) {
        auto read = ReadInput(o.file);
        if (!read) return cli.Fail(read.error());
        text = *read;
    }
    Session s(cli.Workdir());
    // Here module messages go to stderr with the program prefix, keeping stdout for the reply
    // alone.
    s.told = s.link.Messages.Subscribe([](const std::string& m) { std::cerr << "quelmo: " << m << "\n"; });
    // Unlike Connect, no search or handshake runs: the port is opened straight at --baud, and
    // --delay and --keep-baud are not used.
    s.comm.SetCommName(o.port.port);
    s.comm.SetBaudRate(o.port.baud);
    if (auto st = s.comm.OpenPort(); !st) return cli.Fail(st.error());
    // With no connect step, the link's state is set by hand: connected, receiving for the batch
    // editor.
    s.link.SetConnection(ConnectionState::Connected);
    s.link.SetReceiving(ReceiveView::BatchEditor);
    s.link.SendEditArea(Utf8ToGbk(text));
    s.link.WaitQuiet(o.quiet);
    std::cout << GbkToUtf8(s.link.ReplyBuffer);
    // A newline is added only when the reply is not empty and does not end in one; an empty reply
    // prints nothing.
    if (!s.link.ReplyBuffer.empty() && s.link.ReplyBuffer.back() != '\n') std::cout << "\n";
    s.link.Disconnect();
}

struct UploadOptions {
    PortOptions port;
    bool all = false, fonts = false, pages = false, pictures = false;
    bool force = false;
    std::string flash;
};

// Points at the running upload's Stop flag while Press runs and is null otherwise, so the handler
// then has nothing to set.
std::atomic<std::atomic<bool>*> g_stop{nullptr};

extern "C" void OnInterrupt(int) {
    // The handler only stores true in the flag; a stopped upload is reported at the end as "upload
    // stopped" with exit code 1.
    if (std::atomic<bool>* stop = g_stop.load()) stop->store(true);
}

// Where the picture data of a given image file ends: the first byte after the last one that is
// not FF.
int64_t PictureEnd(const Trom& rom) {
    // MemorySize is shifted left 20 bits, so 8 gives 8388608 bytes; the scan starts one below that
    // or below kImageSize, whichever is lower, and walks down.
    const int64_t top = static_cast<int64_t>(rom.MemorySize()) << 20;
    for (int64_t a = std::min<int64_t>(top, flash::kImageSize) - 1; a >= flash::kPicData; --a)
        if (rom.Image()[a] != 0xFF) return a + 1;
    // When every byte from kPicData up is FF the result is kPicData - 1, one below the start; a
    // single non-FF byte at kPicData gives kPicData + 1.
    return flash::kPicData - 1;
}

void Upload(Cli& cli, const UploadOptions& o) {
    // Each flag adds 0 or 1, so any two of them give 2 and fail with exit code 2.
    if (o.all + o.fonts + o.pages + o.pictures > 1) return cli.Fail("give at most one of --all, --fonts, --pages, --pictures", 2);
    cli.TidyIfFree();
    Session s(cli.Workdir());
    std::unique_ptr<Trom> given;
    // A given image is loaded before connecting, so an unreadable file fails without opening the
    // port.
    if (!o.flash.empty()) {
        given = std::make_unique<Trom>();
        if (auto st = given->LoadFile(o.flash); !st) return cli.Fail(st.error());
    }
    if (!Connect(cli, s, o.port)) return;

    SyncUpload upload(s.link);
    upload.ForceAll = o.force;
    // The refresh before the upload: the image is built for the module just identified (its
    // memory size places the full fonts), or taken as given.
    Status built;
    // Captures built, given, s and upload by reference; all are locals of Upload that live until
    // it returns.
    upload.OnRefresh = [&] {
        if (given) {
            // An image with data above the module's memory does not fit it, as a build for that
            // module would say.
            if (SyncUpload::HoldsDataBeyond(*given, s.global.Rom().MemorySize())) {
                // The failure goes into built, which is checked after Press, so the no-room
                // message and code 1 are reported ahead of the upload's outcome.
                built = Error{kNoRoomMessage, 1};
                return false;
            }
            // The whole image, Trom::Size() bytes, overwrites the session's ROM image, and
            // PictureEnd is taken from it; the build path leaves PictureEnd as SyncUpload has it.
            std::copy(given->Image(), given->Image() + Trom::Size(), s.global.Rom().Image());
            upload.PictureEnd = PictureEnd(*given);
            return true;
        }
        built = BuildWorkspace(s.global, std::cerr);
        return built.ok();
    };
    upload.OnLog = [](const std::string& line) { std::cout << Printable(line) << std::endl; };
    const bool tty = isatty(STDERR_FILENO);
    // On a terminal one line is rewritten with CR and ended at the last sector; otherwise a line
    // is printed at each multiple of 64 and at the end, e.g. 64, 128 and 130 of 130.
    upload.OnProgress = [tty](int done, int total) {
        if (tty)
            std::cerr << "\rsectors " << done << "/" << total << (done == total ? "\n" : "") << std::flush;
        else if (done == total || done % 64 == 0)
            std::cerr << "sectors " << done << "/" << total << "\n";
    };
    const auto button = o.fonts      ? SyncUpload::Button::Fonts
                        : o.pages    ? SyncUpload::Button::Pages
                        : o.pictures ? SyncUpload::Button::Pictures
                                     : SyncUpload::Button::All;
    // The SIGINT handler is in place only around Press; the default is restored before g_stop is
    // cleared.
    g_stop.store(&upload.Stop);
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigaction(SIGINT, &sa, nullptr);
    const auto outcome = upload.Press(button);
    signal(SIGINT, SIG_DFL);
    g_stop.store(nullptr);
    // The link is closed whatever the outcome, before any failure is reported.
    s.link.Disconnect();
    if (!built) return cli.Fail(built.error());
    if (outcome == SyncUpload::Outcome::Stopped) return cli.Fail("upload stopped", 1);
    if (outcome != SyncUpload::Outcome::Done) return cli.Fail(upload.FinalMessage(), 1);
}

// Order 70 places these subcommands after page (32) and before live (75) once main sorts the
// registrations; options sit in shared_ptrs so they outlive this setup and are still there when a
// callback runs after parsing.
CommandRegistrar reg(70, [](CLI::App& app, Cli& cli) {
    app.add_subcommand("ports", "list the serial ports")->callback([] { Ports(); });

    auto info = std::make_shared<PortOptions>();
    auto* sub = app.add_subcommand("info", "connect to a module on one port and show what it says of itself");
    AddPortOptions(sub, *info);
    sub->callback([&cli, info] { Info(cli, *info); });

    auto search_delay = std::make_shared<std::string>("3");
    auto search_ports = std::make_shared<std::vector<std::string>>();
    sub = app.add_subcommand("search", "look for a module on every port at every rate");
    sub->add_option("--delay", *search_delay, "read interval time-out in ms (default 3)");
    sub->add_option("--port", *search_ports, "also try this device path (repeatable)");
    sub->callback([&cli, search_delay, search_ports] { Search(cli, *search_delay, *search_ports); });

    auto send = std::make_shared<SendOptions>();
    sub = app.add_subcommand("send", "send command text to the module and print its answer");
    AddPortOptions(sub, send->port);
    sub->add_option("--file", send->file, "file with the command text (UTF-8)");
    sub->add_option("--quiet", send->quiet, "ms of silence that ends the answer (default 300)");
    sub->add_option("text", send->text, "command text (UTF-8)");
    sub->callback([&cli, send] { Send(cli, *send); });

    auto up = std::make_shared<UploadOptions>();
    sub = app.add_subcommand("upload", "write the sectors of a flash image that differ on the module");
    AddPortOptions(sub, up->port);
    sub->add_flag("--all", up->all, "the whole flash but its first sector (default)");
    sub->add_flag("--fonts", up->fonts, "the small font regions");
    sub->add_flag("--pages", up->pages, "the page table");
    sub->add_flag("--pictures", up->pictures, "the picture regions");
    sub->add_flag("--force", up->force, "write every sector of the range");
    sub->add_option("--flash", up->flash, "upload this flash image instead of building the workspace's");
    sub->callback([&cli, up] { Upload(cli, *up); });
});

}  // namespace
}  // namespace quelmo::cli
