// quelmo sd: the SD card tool. Builds the card data in sd/ and writes them to a removable
// card (or a card image file) by raw sectors.
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "cli/cli.h"
#include "cli/pictures.h"
#include "cli/project_build.h"
#include "shell/context.h"
#include "flash/trom.h"
#include "link/device_link.h"
#include "link/tcomm.h"
#include "sdcard/card.h"
#include "sdcard/drives.h"
#include "sdcard/tsdio.h"
#include "sdcard/tsdstart.h"

namespace quelmo::cli {
namespace {

namespace fs = std::filesystem;

// `memory` 0 means no --memory; with neither --port nor --memory, MakeRom gets no connection and
// no size.
struct RomOptions {
    std::string port;
    int memory = 0;
    std::string flash;
};

struct TargetOptions {
    std::string device;
    std::string image;
    bool rom = false;
    bool yes = false;
};

void MakeRom(Cli& cli, const RomOptions& o) {
    // Asking the module and naming a size exclude each other, so both together fail with exit code
    // 2.
    if (!o.port.empty() && o.memory) return cli.Fail("give either --port or --memory", 2);
    if (!cli.ClaimForWriting()) return;
    Tglobal g(cli.Workdir());
    // With --port the module is asked for its memory size, as the tool page does once connected.
    TComm comm;
    DeviceLink link(comm, g.Rom());
    if (!o.port.empty()) {
        std::string message;
        // The subscription stays alive while connecting; the last message it received becomes the
        // failure text when no module answers.
        const Subscription told = link.Messages.Subscribe([&message](const std::string& text) { message = text; });
        comm.SetReadIntervalTimeout(3);
        auto connected = link.ManualConnect(o.port, 115200, "3");
        // A connection error fails with the error's text. A connect that simply found nothing
        // fails with exit code 1.
        if (!connected) return cli.Fail(connected.error());
        if (!*connected) return cli.Fail(message.empty() ? link_text::kNotFoundOnPort : message, 1);
    }
    // The image copied: the given flash image, else the workspace built as the refresh does.
    auto refresh = [&]() -> Status {
        if (!o.flash.empty()) return g.Rom().LoadFile(o.flash);
        return BuildWorkspace(g, std::cerr);
    };
    sd::Tsdstart page(g.Workdir());
    const std::optional<int> memory = o.memory ? std::optional<int>(o.memory) : std::nullopt;
    auto message = page.MakeRom(g.Rom(), link.Connection(), memory, refresh);
    // Disconnects before the result is checked, so a failed MakeRom still releases the port.
    if (link.Connection() != ConnectionState::NotConnected) link.Disconnect();
    if (!message) return cli.Fail(message.error());
    std::cout << *message << "\n" << "rom.sbin: " << page.RomStatus() << "\n";
}

// Only reports the state of the two files, with no lock.
void Status(Cli& cli) {
    sd::Tsdstart page(cli.Workdir());
    std::cout << "pic.sbin: " << page.PictureStatus() << "\n" << "rom.sbin: " << page.RomStatus() << "\n";
}

void Devices() {
    const auto drives = sd::ListRemovableDrives();
    if (drives.empty()) std::cout << "no removable drive\n";
    for (const auto& d : drives) {
        // Sizes are printed with thousands grouped; several mount points are joined by commas
        // after "mounted on".
        std::cout << d.device.string() << "  " << sd::GroupThousands(d.size) << " bytes  ";
        if (d.mounts.empty()) std::cout << "not mounted";
        for (size_t i = 0; i < d.mounts.size(); ++i) std::cout << (i ? ", " : "mounted on ") << d.mounts[i];
        std::cout << "\n";
    }
}

// Prints the log lines added since `shown` and returns the new count.
size_t PrintLog(const sd::Tsdio& writer, size_t shown) {
    for (; shown < writer.Log().size(); ++shown) std::cout << writer.Log()[shown] << "\n";
    return shown;
}

void PrintSteps(const sd::Tsdio& writer) {
    std::cout << writer.Text(2) << "\n" << writer.Text(3) << "\n";
}

void Detect(Cli& cli, double timeout) {
    sd::SystemCardAccess access;
    sd::Tsdio writer(access, cli.Workdir() / "sd");
    writer.Start();
    size_t shown = PrintLog(writer, 0);
    std::cout << writer.Text(2) << std::endl;
    sd::DriveWatcher watcher([&] { return access.RemovableDrives(); });
    // A first poll records the drives already present, so only cards inserted after this count as
    // arrivals.
    watcher.Poll();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    // Polls every 250 ms until the timeout. A removal ends the wait with exit code 1; an arrival
    // that finds no card keeps waiting.
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const auto change = watcher.Poll();
        if (change.removed) {
            writer.OnRemoval();
            return cli.Fail("a drive was removed; run sd detect again", 1);
        }
        if (!change.arrived) continue;
        auto found = writer.OnArrival();
        shown = PrintLog(writer, shown);
        // The new log lines are printed before an error is reported, so the detection's messages
        // still show.
        if (!found) return cli.Fail(found.error());
        if (*found) return PrintSteps(writer);
    }
    std::ostringstream seconds;
    // The stream prints the timeout as given, e.g. 1.5 as "1.5".
    seconds << timeout;
    cli.Fail("no card was inserted within " + seconds.str() + " s", 1);
}

// The card named by --device or --image, examined as the writer's detection does.
bool Examine(Cli& cli, const TargetOptions& o, sd::Tsdio& writer) {
    // Equal emptiness means both or neither were given; either fails with exit code 2.
    if (o.device.empty() == o.image.empty()) {
        cli.Fail("give exactly one of --device DEV and --image FILE", 2);
        return false;
    }
    sd::Drive drive;
    drive.device = o.device.empty() ? o.image : o.device;
    drive.kind = o.device.empty() ? sd::CardKind::kImage : sd::CardKind::kDevice;
    drive.name = drive.device.filename().string();
    auto s = writer.Detect(drive);
    // The log is printed before the result is checked, so a failed detection still shows its
    // steps.
    PrintLog(writer, 0);
    if (!s) {
        cli.Fail(s.error());
        return false;
    }
    PrintSteps(writer);
    return true;
}

// Asks before a raw write. Without an answer (no terminal, end of input) the answer is no.
bool Confirm(Cli& cli, const TargetOptions& o, const std::string& what) {
    if (o.yes) return true;
    const std::string target = o.device.empty() ? o.image : o.device;
    std::cout << what << " " << target << ": what it holds will be overwritten. Continue? [y/N] " << std::flush;
    std::string answer;
    // Only "y", "Y" or "yes" go on; anything else, or a failed read, cancels with exit code 1.
    if (std::getline(std::cin, answer) && (answer == "y" || answer == "Y" || answer == "yes")) return true;
    std::cout << "\n";
    cli.Fail("cancelled; nothing was written", 1);
    return false;
}

void Format(Cli& cli, const TargetOptions& o) {
    sd::SystemCardAccess access;
    sd::Tsdio writer(access, cli.Workdir() / "sd");
    if (!Examine(cli, o, writer) || !Confirm(cli, o, "Format")) return;
    auto message = writer.Format();
    if (!message) return cli.Fail(message.error());
    std::cout << writer.Text(3) << "\n" << *message << "\n";
}

void Write(Cli& cli, const TargetOptions& o) {
    sd::SystemCardAccess access;
    sd::Tsdio writer(access, cli.Workdir() / "sd");
    if (!Examine(cli, o, writer)) return;
    // A card that needs formatting is refused before the question, with exit code 1 and a hint to
    // run `sd format`.
    if (writer.NeedsFormat()) return cli.Fail(writer.Text(3) + " (quelmo sd format)", 1);
    if (!Confirm(cli, o, "Write the card data to")) return;
    writer.SetWriteRom(o.rom);
    // On a terminal, show the step-4 text once a megabyte.
    if (isatty(STDERR_FILENO))
        writer.on_progress = [&writer](uint64_t offset) {
            if (offset % (1 << 20) == 0) std::cerr << "\r" << writer.Text(4) << std::flush;
        };
    // The write is given the current time.
    auto message = writer.WriteData(std::time(nullptr));
    // On a terminal, "\033[K" erases the progress line before the result is printed.
    if (isatty(STDERR_FILENO)) std::cerr << "\r\033[K" << std::flush;
    if (!message) return cli.Fail(message.error());
    std::cout << *message << "\n";
}

void AddTarget(CLI::App* sub, TargetOptions& o) {
    sub->add_option("--device", o.device, "removable drive, the whole disk (for example /dev/sdb)");
    sub->add_option("--image", o.image, "card image file");
    sub->add_flag("--yes", o.yes, "do not ask before writing");
}

CommandRegistrar reg(80, [](CLI::App& app, Cli& cli) {
    auto* sd = app.add_subcommand("sd", "SD (TF) card tool: card data in sd/, card format and raw write");
    // The SD picture list is offered under `sd pictures` with no `--sd` flag, working only on
    // sd/pic.
    AddPictureCommands(sd->add_subcommand("pictures", "the SD card's picture list in sd/pic: list, sort, make"), cli,
                       true);
    sd->require_subcommand(1);

    auto rom = std::make_shared<RomOptions>();
    auto* r = sd->add_subcommand("rom", "make sd/rom.sbin, the flash upgrade copy of the module's memory size");
    r->add_option("--port", rom->port, "serial port of the connected module");
    // Only module sizes 2, 4, 8 and 16 MB are accepted.
    r->add_option("--memory", rom->memory, "module memory size in MB, without a module")->check(CLI::IsMember({2, 4, 8, 16}));
    r->add_option("--flash", rom->flash, "16 MB flash image to copy (default: the workspace's image, built now)");
    r->callback([&cli, rom] { MakeRom(cli, *rom); });

    sd->add_subcommand("status", "the state of sd/pic.sbin and sd/rom.sbin")->callback([&cli] { Status(cli); });
    sd->add_subcommand("devices", "list the removable drives")->callback([] { Devices(); });

    // The shared value outlives the registration, so the callback reads the parsed timeout, 60
    // seconds unless given.
    auto timeout = std::make_shared<double>(60);
    auto* d = sd->add_subcommand("detect", "wait for a card inserted from now on and examine it");
    d->add_option("--timeout", *timeout, "seconds to wait (default 60)")->check(CLI::PositiveNumber);
    d->callback([&cli, timeout] { Detect(cli, *timeout); });

    auto format = std::make_shared<TargetOptions>();
    auto* f = sd->add_subcommand("format", "mark a card for the module (writes its first sector)");
    AddTarget(f, *format);
    f->callback([&cli, format] { Format(cli, *format); });

    auto write = std::make_shared<TargetOptions>();
    auto* w = sd->add_subcommand("write", "write sd/pic.idx, sd/pic.sbin (and with --rom sd/rom.sbin) to a card");
    AddTarget(w, *write);
    w->add_flag("--rom", write->rom, "also write the upgrade copy sd/rom.sbin");
    w->callback([&cli, write] { Write(cli, *write); });
});

}  // namespace
}  // namespace quelmo::cli
