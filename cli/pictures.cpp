// quelmo pictures list|sort|make|add [--sd] [--dither|--no-dither]: the picture lists of temp/pic
// (flash) and sd/pic (SD card).
#include <iostream>
#include <memory>
#include <optional>

#include "cli/cli.h"
#include "cli/pictures.h"
#include "cli/session.h"
#include "core/hashtable.h"
#include "core/workdir.h"
#include "pictures/dither.h"
#include "pictures/picture_add.h"
#include "pictures/picture_list.h"
#include "project/project.h"

namespace quelmo::cli {
namespace {

// Prints one line per list item; an item with a negative slot has no size to show and prints "-"
// with the list's capacity.
void PrintList(const PictureList& list) {
    const auto& items = list.Items();
    for (size_t p = 0; p < items.size(); ++p) {
        std::cout << list.PictureNumber(p) << "  ";
        if (items[p].slot < 0) {
            std::cout << "-  " << items[p].name << "  (not loaded: the list holds " << list.Builder().Capacity()
                      << " pictures)\n";
            continue;
        }
        const PictureSlot& slot = list.Builder().Slot(items[p].slot);
        std::cout << slot.width << "x" << slot.height << "  " << items[p].name;
        // The test uses >=, so a picture exactly as wide or high as the limit is also marked as
        // left out.
        if (slot.width >= pictures::kMaxOutputWidth || slot.height >= pictures::kMaxOutputHeight)
            std::cout << "  (too large for the module: left out)";
        std::cout << "\n";
    }
}

// Both factories take the working folder; `sd` picks sd/pic over temp/pic.
PictureList OpenList(Cli& cli, bool sd) {
    return sd ? PictureList::ForSdCard(cli.Workdir()) : PictureList::ForFlash(cli.Workdir());
}

// Listing only reads, so it tidies the working folder when the lock is free instead of claiming
// it; a failed Reflash still prints what was loaded before failing.
void List(Cli& cli, bool sd) {
    cli.TidyIfFree();
    PictureList list = OpenList(cli, sd);
    const Status s = list.Reflash();
    PrintList(list);
    if (!s) cli.Fail(s.error());
}

// Sorting renames files, so it claims the write lock; a failed Reflash stops before any renaming,
// while a failed sort still prints the list.
void Sort(Cli& cli, bool sd) {
    if (!cli.ClaimForWriting()) return;
    PictureList list = OpenList(cli, sd);
    if (auto s = list.Reflash(); !s) return cli.Fail(s.error());
    const Status s = list.SortFileName();
    PrintList(list);
    if (!s) cli.Fail(s.error());
}

// Whether Make dithers: --dither or --no-dither, which also become the open project's setting,
// else the project's setting (off without a project).
bool DitherForMake(Cli& cli, std::optional<bool> flag) {
    // Without a flag the settings are read straight from the workspace, with no session. A missing
    // key file or a failed load means no dithering.
    const std::filesystem::path workspace = WorkspaceOf(cli.Workdir());
    if (!flag) {
        THashTable settings;
        std::error_code ec;
        if (!std::filesystem::exists(workspace / project::kSettingsKeyFile, ec) || !settings.Load(workspace, project::kSettingsName))
            return false;
        return pictures::DitherSetting(settings);
    }
    // With a flag, the choice is stored as 1 or 0 only when a project is open, and Finish saves
    // it. A Start or Finish failure sets the exit code, which Make checks right after this
    // returns; the flag is returned either way.
    Session s(cli.Workdir());
    if (s.Start(cli) && s.project.State().IsOpen()) {
        s.g.Settings().SetInt(pictures::kDitherKey, *flag ? 1 : 0);
        s.Finish(cli);
    }
    return *flag;
}

void Make(Cli& cli, bool sd, std::optional<bool> dither) {
    if (!cli.ClaimForWriting()) return;
    PictureList list = OpenList(cli, sd);
    list.SetDither(DitherForMake(cli, dither));
    // Stops on a failure recorded by DitherForMake's session before any picture work.
    if (cli.exit_code != 0) return;
    if (auto s = list.Reflash(); !s) return cli.Fail(s.error());
    // Starts at -1 so the first report always draws; after that the bar is redrawn only when the
    // percentage changes.
    int shown = -1;
    auto progress = [&shown](int percent) {
        if (percent == shown) return;
        shown = percent;
        // Twenty cells of 5% each, e.g. 37% gives 7 '#' and 13 '.'; the leading "\r" redraws the
        // same stderr line.
        const int filled = percent / 5;
        std::cerr << "\r[" << std::string(static_cast<size_t>(filled), '#') << std::string(static_cast<size_t>(20 - filled), '.')
                  << "] " << percent << "%" << std::flush;
    };
    auto made = list.Make(progress);
    // Ends the progress line, so notes and errors start on a fresh line.
    std::cerr << "\n";
    if (!made) return cli.Fail(made.error());
    for (const std::string& note : *made) std::cerr << "quelmo: " << note << "\n";
    // The SD list and the flash list print different completion messages.
    std::cout << (sd ? "图片生成完成!" : "生成完成!") << "\n";
}

// Copies picture files in under the next free numbers; a file would replace one only with
// --replace, and is left out with a note otherwise.
void Add(Cli& cli, bool sd, const std::vector<std::string>& files, bool replace) {
    if (!cli.ClaimForWriting()) return;
    PictureList list = OpenList(cli, sd);
    std::vector<std::filesystem::path> chosen(files.begin(), files.end());
    // Plans the copies first; a planning error stops before any file is copied.
    auto plan = pictures::PlanAddPictures(list.Folder(), chosen, list.Layout());
    if (!plan) return cli.Fail(plan.error());
    for (const std::string& note : plan->notes) std::cerr << "quelmo: " << note << "\n";
    // Warns about each planned copy that would replace an existing file when --replace is not
    // given.
    for (const pictures::PictureCopy& c : plan->copies)
        if (c.replaces && !replace)
            std::cerr << "quelmo: " << c.source.string() << ": " << c.target << " is there already (--replace replaces it)\n";
    // --replace is passed on to CopyPictures.
    auto copied = pictures::CopyPictures(list.Folder(), plan->copies, replace);
    if (!copied) return cli.Fail(copied.error());
    // Lists the copies under the same test the warning loop used, so copies already warned about
    // are not listed.
    for (const pictures::PictureCopy& c : plan->copies)
        if (!c.replaces || replace) std::cout << c.source.string() << " -> " << c.target << "\n";
}

// The top-level `pictures` group works on either list, with `--sd` choosing the SD card's.
CommandRegistrar reg(40, [](CLI::App& app, Cli& cli) {
    auto* group = app.add_subcommand("pictures", "the picture list: temp/pic for the flash, sd/pic for the SD card");
    AddPictureCommands(group, cli, false);
});

}  // namespace

// Shared by `pictures` and `sd pictures`; with `sd_only` no `--sd` flag is added and every
// subcommand works on the SD list.
void AddPictureCommands(CLI::App* group, Cli& cli, bool sd_only) {
    group->require_subcommand(1);
    struct Action {
        const char* name;
        const char* help;
        void (*run)(Cli&, bool);
    };
    // `list` and `sort` take the same arguments and share one loop. Each gets its own shared bool
    // so their `--sd` flags stay apart, and the callback owning it keeps the flag's target alive
    // after this function returns.
    for (const Action& a : {Action{"list", "list the pictures in order: number, size, file name", List},
                            Action{"sort", "rename the files after their list positions (1.jpg, 2.gif, ...)", Sort}}) {
        auto sd = std::make_shared<bool>(sd_only);
        auto* sub = group->add_subcommand(a.name, a.help);
        if (!sd_only) sub->add_flag("--sd", *sd, "the SD card's list (sd/pic) instead of the flash's (temp/pic)");
        sub->callback([&cli, sd, run = a.run] { run(cli, *sd); });
    }
    struct AddOptions {
        bool sd = false;
        bool replace = false;
        std::vector<std::string> files;
    };
    auto a = std::make_shared<AddOptions>();
    a->sd = sd_only;
    auto* add = group->add_subcommand("add", "copy JPEG or GIF files into the picture folder under the next free numbers");
    // CLI11's ExistingFile check rejects a path that is not an existing file before Add runs.
    add->add_option("files", a->files, "the picture files")->required()->check(CLI::ExistingFile);
    if (!sd_only) add->add_flag("--sd", a->sd, "the SD card's list (sd/pic) instead of the flash's (temp/pic)");
    add->add_flag("--replace", a->replace, "replace a picture of the same number (a file named 3.jpg keeps its number)");
    add->callback([&cli, a] { Add(cli, a->sd, a->files, a->replace); });

    struct MakeOptions {
        bool sd = false;
        bool dither = false, no_dither = false;
    };
    auto o = std::make_shared<MakeOptions>();
    o->sd = sd_only;
    auto* sub = group->add_subcommand("make", "write pic.sbin and pic.idx (temp/, or sd/ with --sd)");
    if (!sd_only) sub->add_flag("--sd", o->sd, "the SD card's list (sd/pic) instead of the flash's (temp/pic)");
    auto* on = sub->add_flag("--dither", o->dither,
                             "dither to RGB565 (Floyd-Steinberg); becomes the open project's setting");
    // `excludes` lets CLI11 refuse both flags together.
    sub->add_flag("--no-dither", o->no_dither, "cut to RGB565 plainly; becomes the open project's setting")->excludes(on);
    sub->callback([&cli, o] {
        std::optional<bool> dither;
        // A flag given sets `dither`, and --no-dither sets it to false; with neither, it stays
        // empty and Make uses the project's setting.
        if (o->dither || o->no_dither) dither = o->dither;
        Make(cli, o->sd, dither);
    });
}

}  // namespace quelmo::cli
