// quelmo page: the project's 128 stored pages (numbered 1..128 here).
#include <iostream>
#include <memory>
#include <optional>

#include <regex>

#include "cli/cli.h"
#include "cli/project_build.h"
#include "cli/session.h"
#include "core/gbk.h"
#include "display/tcmd.h"
#include "display/png.h"
#include "display/stored_page.h"
#include "display/touch_preview.h"
#include "display/tgd.h"
#include "editors/page_flow.h"
#include "editors/pages.h"
#include "shell/thumbnail.h"

namespace quelmo::cli {
namespace {

// One options object serves every page subcommand, and only one of them runs per call since the
// group requires exactly one; number is 1-based, and the optional fields tell an absent option
// from an empty one.
struct PageOptions {
    int number = 0;
    std::optional<std::string> name, text, text_file;
    std::string file;
    std::string out_dir = ".";
    std::string size;  // empty: the project's screen
    std::string format = "text";
    std::vector<std::string> touches;
    std::string out;
};

// The edit area separates lines with CR LF whatever the terminal or file used.
std::string CrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    // Each CR LF pair, lone CR or lone LF becomes one CR LF: "a\nb\r\nc\r" gives
    // "a\r\nb\r\nc\r\n", while "\n\r" counts as two line ends.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // The LF of a CR LF pair is skipped so that the pair is not written as two line ends.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.append("\r\n");
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// For the terminal: CR LF becomes LF.
std::string ForTerminal(std::string_view gbk) {
    std::string out;
    // Every CR is dropped after the GBK-to-UTF-8 conversion, lone ones included.
    for (char c : GbkToUtf8(gbk))
        if (c != '\r') out.push_back(c);
    return out;
}

void Set(Cli& cli, const PageOptions& o) {
    // Exactly one source is allowed: both given or neither fails with exit code 2.
    if (o.text.has_value() == o.text_file.has_value()) return cli.Fail("give --text TEXT or --text-file FILE", 2);
    std::string utf8;
    if (o.text) {
        utf8 = *o.text;
    } else {
        auto r = ReadInput(*o.text_file);
        if (!r) return cli.Fail(r.error());
        utf8 = *r;
    }
    std::string text, name;
    // Both texts are converted to GBK before the workspace is claimed, so bad input fails without
    // a write claim; the text is stored with CR LF line ends.
    if (!ArgumentToGbk(cli, "the page text", CrLf(utf8), &text)) return;
    if (o.name && !ArgumentToGbk(cli, "the page name", *o.name, &name)) return;

    if (!cli.ClaimForWriting()) return;
    Session s(cli.Workdir());
    if (!s.Start(cli) || !s.RequireOpen(cli)) return;
    PageEditor editor(s.g.Settings());
    // Number 5 is index 4; the chosen page supplies the current name when --name is not given.
    const ChosenPage chosen = editor.Choose(o.number - 1);
    // A refused save fails with the error's own message and code, and Finish is not reached.
    if (auto r = editor.Save(text, o.name ? name : chosen.name); !r) return cli.Fail(r.error());
    s.host.RefreshStatus();
    s.Finish(cli);
}

void Show(Cli& cli, const PageOptions& o) {
    Session s(cli.Workdir());
    if (!s.Start(cli)) return;
    PageEditor editor(s.g.Settings());
    // The stored text is printed as it is, with no newline added after it.
    std::cout << ForTerminal(editor.Choose(o.number - 1).text);
}

void List(Cli& cli) {
    Session s(cli.Workdir());
    if (!s.Start(cli)) return;
    PageEditor editor(s.g.Settings());
    for (int n = 0; n < pages::kPageCount; ++n) std::cout << ForTerminal(editor.Item(n).caption) << "\n";
}

std::string Numbers(const std::vector<int>& numbers) {
    std::string out;
    // Joins with a comma and a space: {3, 7, 12} gives "3, 7, 12".
    for (int n : numbers) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

void Import(Cli& cli, const PageOptions& o) {
    if (!cli.ClaimForWriting()) return;
    Session s(cli.Workdir());
    if (!s.Start(cli) || !s.RequireOpen(cli)) return;
    PageEditor editor(s.g.Settings());
    auto r = editor.ImportOld(o.file);
    if (!r) return cli.Fail(r.error());
    // Pages skipped for length or as unreadable go to stderr, one line each; the imported numbers
    // go to stdout, or "none".
    for (int m : r->too_long)
        std::cerr << "quelmo: page " << m << " not imported: its text is " << pages::kTextLimit
                  << " bytes or longer\n";
    for (const auto& [m, why] : r->unreadable) std::cerr << "quelmo: page " << m << " not imported: " << why << "\n";
    std::cout << "imported pages: " << (r->imported.empty() ? "none" : Numbers(r->imported)) << "\n";
    s.host.RefreshStatus();
    s.Finish(cli);
}

// The screen pages are drawn on when --size is not given: the one the open project remembers
// from its last connection or offline setup, else 320 x 240.
void ProjectScreenSize(const Session& s, int* width, int* height) {
    // A remembered screen is used only when Known(); otherwise both sizes fall back together to
    // 320 x 240.
    const ProjectScreen screen = s.project.State().Screen;
    *width = screen.Known() ? screen.Width : 320;
    *height = screen.Known() ? screen.Height : 240;
}

// Every stored page drawn on its own fresh screen over the project's image, as the assist
// design editor's "simulate display" shows it and the touch preview jumps to it:
// page1.png .. page128.png.
void Render(Cli& cli, const PageOptions& o) {
    int width = 0, height = 0;
    // --size is checked before the workspace is opened, so a bad size fails first with code 2.
    if (!o.size.empty() && !ParseScreenSize(cli, o.size, &width, &height)) return;
    Session s(cli.Workdir());
    if (!s.Start(cli)) return;
    if (o.size.empty()) ProjectScreenSize(s, &width, &height);
    // The workspace is built first, so the pages are drawn over a current image.
    if (auto built = BuildWorkspace(s.g, std::cerr); !built) return cli.Fail(built.error());
    std::error_code ec;
    std::filesystem::create_directories(o.out_dir, ec);
    if (ec) return cli.Fail("cannot make the folder " + o.out_dir + ": " + ec.message(), 1);
    PageEditor editor(s.g.Settings());
    for (int n = 0; n < pages::kPageCount; ++n) {
        PixelBuffer screen(width, height);
        shell::DrawStoredPage(s.g.Cmd(), editor.Item(n).text, screen.View());
        // Index n is written as page(n+1).png, e.g. index 0 as page1.png.
        const auto file = std::filesystem::path(o.out_dir) / ("page" + std::to_string(n + 1) + ".png");
        // The first write failure ends the loop; pictures already written stay.
        if (auto w = WritePng(screen.View(), file); !w) return cli.Fail(w.error());
    }
    std::cout << "wrote page1.png .. page" << pages::kPageCount << ".png to " << o.out_dir << "\n";
}

// Which page can lead to which, from the pages' touch zones and SPG statements over the
// project's image: as text, or as a Graphviz digraph.
void Flow(Cli& cli, const PageOptions& o) {
    Session s(cli.Workdir());
    if (!s.Start(cli)) return;
    if (auto built = BuildWorkspace(s.g, std::cerr); !built) return cli.Fail(built.error());
    const PageFlow flow = BuildPageFlow(s.g.Rom(), s.g.Settings());
    // --format is limited to text or dot by its check; the GBK result is converted for output.
    std::cout << GbkToUtf8(o.format == "dot" ? FlowDot(flow) : FlowText(flow));
}

// The touch preview on stored page N: each touch in turn ("X,Y" presses and releases there,
// "back" returns to the page before the last jump), its log line printed; the screen at the end
// is written as PNG when asked for.
void Touch(Cli& cli, const PageOptions& o) {
    int width = 0, height = 0;
    if (!o.size.empty() && !ParseScreenSize(cli, o.size, &width, &height)) return;
    std::vector<std::pair<int, int>> points;
    // Touches are parsed before the workspace opens; "back" becomes (-1, -1), which no X,Y match
    // can give since the pattern takes only digits.
    static const std::regex kPoint(R"(([0-9]{1,5}),([0-9]{1,5}))");
    for (const std::string& t : o.touches) {
        std::smatch m;
        if (t == "back")
            points.push_back({-1, -1});
        else if (std::regex_match(t, m, kPoint))
            points.push_back({std::stoi(m[1]), std::stoi(m[2])});
        else
            return cli.Fail("a touch is X,Y or back, not '" + t + "'", 2);
    }
    Session s(cli.Workdir());
    if (!s.Start(cli)) return;
    if (o.size.empty()) ProjectScreenSize(s, &width, &height);
    if (auto built = BuildWorkspace(s.g, std::cerr); !built) return cli.Fail(built.error());
    Tcmd& cmd = s.g.Cmd();
    PixelBuffer screen(width, height);
    // The preview draws on the local buffer, which is what --out writes.
    cmd.Screen().SetSurface(screen.View());
    TouchPreview preview(cmd);
    // The preview starts on the stored text of index number - 1 and is told the 1-based number.
    preview.Start(s.g.Settings().GetValue(PageTextKey(o.number - 1)), o.number);
    for (const auto& [x, y] : points) {
        if (x < 0) {
            // Back reports whether there was a jump to return from; if so, the page now shown is
            // printed.
            std::cout << (preview.Back() ? "back: page " + std::to_string(preview.Page()) : std::string("back: no jump to return from"))
                      << "\n";
            continue;
        }
        // Each touch is a press and a release at the same point; a release over no zone yields no
        // touch and prints "no zone at X,Y".
        preview.Press(x, y);
        const auto touch = preview.Release(x, y);
        std::cout << (touch ? GbkToUtf8(DescribeTouch(*touch)) : "no zone at " + std::to_string(x) + "," + std::to_string(y))
                  << "\n";
    }
    if (!o.out.empty())
        if (auto w = WritePng(screen.View(), o.out); !w) return cli.Fail(w.error());
    // The screen is given an empty Framebuffer in place of the local buffer's view before that
    // buffer goes away.
    cmd.Screen().SetSurface(Framebuffer{});
}

CLI::Option* PageNumber(CLI::App* sub, PageOptions& o) {
    // The range check keeps number - 1 within 0..kPageCount - 1 for every subcommand that takes a
    // page number.
    return sub->add_option("number", o.number, "page number, 1..128")->required()->check(CLI::Range(1, pages::kPageCount));
}

// Order 32 registers the page group before the link (70) and live (75) commands; one shared
// options object, kept alive by the callbacks, serves all its subcommands.
CommandRegistrar reg(32, [](CLI::App& app, Cli& cli) {
    auto o = std::make_shared<PageOptions>();
    auto* group = app.add_subcommand("page", "the project's stored pages (batch interfaces)");
    group->require_subcommand(1);

    auto* sub = group->add_subcommand("set", "store a page's command text (under 1024 bytes) and name");
    PageNumber(sub, *o);
    sub->add_option("--name", o->name, "page name (default: keep the current one)");
    sub->add_option("--text", o->text, "command text");
    sub->add_option("--text-file", o->text_file, "file with the command text (UTF-8), or - for standard input");
    sub->callback([&cli, o] { Set(cli, *o); });

    sub = group->add_subcommand("show", "print a page laid out one statement per line");
    PageNumber(sub, *o);
    sub->callback([&cli, o] { Show(cli, *o); });

    sub = group->add_subcommand("list", "print the 128 page captions");
    sub->callback([&cli] { List(cli); });

    sub = group->add_subcommand("render", "draw all 128 pages as page1.png .. page128.png");
    sub->add_option("--out-dir", o->out_dir, "folder for the pictures (default: the current one)");
    sub->add_option("--size", o->size, "screen size WIDTHxHEIGHT (default: the project's, else 320x240)");
    sub->callback([&cli, o] { Render(cli, *o); });

    sub = group->add_subcommand("flow", "print which page leads to which (touch zones 129..256, SPG)");
    sub->add_option("--format", o->format, "text (default) or dot, for Graphviz")
        ->check(CLI::IsMember({"text", "dot"}));
    sub->callback([&cli, o] { Flow(cli, *o); });

    sub = group->add_subcommand("touch", "touch stored page N as the module's touch panel: X,Y or back, in turn");
    PageNumber(sub, *o);
    sub->add_option("touches", o->touches, "X,Y (press and release there) or back (the page before the last jump)");
    sub->add_option("--size", o->size, "screen size WIDTHxHEIGHT (default: the project's, else 320x240)");
    sub->add_option("--out", o->out, "PNG file for the screen after the last touch");
    sub->callback([&cli, o] { Touch(cli, *o); });

    sub = group->add_subcommand("import", "import old-format pages Page1.str .. Page127.str");
    sub->add_option("file", o->file, "the old Page1.str; its siblings are read too")->required();
    sub->callback([&cli, o] { Import(cli, *o); });
});

}  // namespace
}  // namespace quelmo::cli
