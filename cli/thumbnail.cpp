// quelmo thumbnail: a project's page 1 as a picture, for file managers (the .thumbnailer entry
// runs it). It reads the archive where it lies and leaves the working folder as it was.
#include <iostream>
#include <memory>

#include "cli/cli.h"
#include "display/png.h"
#include "shell/context.h"
#include "shell/thumbnail.h"

namespace quelmo::cli {
namespace {

// Large enough for every size a file manager asks for.
constexpr int kMaxSize = 4096;

struct ThumbnailOptions {
    std::string archive, out;
    int size = 0;
};

void Run(Cli& cli, const ThumbnailOptions& o) {
    shell::ThumbnailOptions options;
    options.size = o.size;
    auto picture = shell::ProjectThumbnail(o.archive, cli.Workdir(), options);
    if (!picture) return cli.Fail(picture.error());
    if (auto s = WritePng(picture->View(), o.out); !s) return cli.Fail(s.error());
}

CommandRegistrar reg(33, [](CLI::App& app, Cli& cli) {
    auto o = std::make_shared<ThumbnailOptions>();
    auto* sub = app.add_subcommand("thumbnail", "draw a project file's page 1 as PNG, without opening the project");
    sub->add_option("file", o->archive, "project file (.gpu)")->required();
    sub->add_option("out", o->out, "PNG file to write")->required();
    sub->add_option("--size", o->size, "fit the picture into NxN pixels (default: the 320 x 240 screen as it is)")
        ->check(CLI::Range(1, kMaxSize));
    sub->callback([&cli, o] { Run(cli, *o); });
});

}  // namespace
}  // namespace quelmo::cli
