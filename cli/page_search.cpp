// quelmo page find / page replace: find and replace across the project's 128 stored pages.
#include <iostream>
#include <memory>

#include "cli/cli.h"
#include "cli/session.h"
#include "core/gbk.h"
#include "core/hashtable.h"
#include "editors/page_search.h"
#include "editors/pages.h"

namespace quelmo::cli {
namespace {

// Options for both `page find` and `page replace`; the registration binds one shared instance to
// both, so `find` holds TEXT or OLD, while `replace` and `dry_run` are filled only by `page
// replace`.
struct SearchOptions {
    std::string find, replace;
    bool dry_run = false;
};

// Line `line` (from 1) of the page laid out one statement a line, for the terminal.
std::string LaidOutLine(std::string_view text, int line) {
    const std::vector<std::string> lines = SplitLines(LayoutPage(text));
    return line >= 1 && static_cast<size_t>(line) <= lines.size() ? GbkToUtf8(lines[static_cast<size_t>(line) - 1]) : "";
}

void Find(Cli& cli, const SearchOptions& o) {
    std::string needle;
    // The needle is compared as GBK; text GBK cannot hold fails with exit code 2 before any
    // session starts, and so does an empty needle.
    if (!ArgumentToGbk(cli, "the text to find", o.find, &needle)) return;
    if (needle.empty()) return cli.Fail("give the text to find", 2);
    Session s(cli.Workdir());
    if (!s.Start(cli)) return;
    const std::vector<std::string> pages = PageTexts(s.g.Settings());
    // One output line a matching line: page:line: the line as `page show` prints it.
    int page = -1, line = 0;
    for (const PageMatch& m : FindInPages(pages, needle)) {
        if (m.page == page && m.line == line) continue;
        page = m.page;
        line = m.line;
        std::cout << m.page + 1 << ":" << m.line << ": " << LaidOutLine(pages[static_cast<size_t>(m.page)], m.line) << "\n";
    }
    // `page` stays -1 only when the loop printed nothing, so no match gives exit code 1.
    if (page < 0) cli.exit_code = 1;  // nothing found
}

void Replace(Cli& cli, const SearchOptions& o) {
    std::string needle;
    if (!ArgumentToGbk(cli, "the text to find", o.find, &needle)) return;
    if (needle.empty()) return cli.Fail("give the text to find", 2);
    // Unlike the needle, a replacement GBK cannot hold does not fail here; the flag goes to
    // PlanReplace.
    bool replacement_is_gbk = true;
    const std::string replacement = Utf8ToGbk(o.replace, &replacement_is_gbk);
    Session s(cli.Workdir());
    // Replacing needs an open project, since the edits are saved to it; `find` works without one.
    if (!s.Start(cli) || !s.RequireOpen(cli)) return;
    const ReplacePlan plan = PlanReplace(PageTexts(s.g.Settings()), needle, replacement, replacement_is_gbk);
    const char* verb = o.dry_run ? " would be replaced\n" : " replaced\n";
    for (const PageEdit& e : plan.edits) std::cout << "page " << e.page + 1 << ": " << e.replaced << verb;
    // A refused page is reported and sets exit code 1, but the other pages' edits are still
    // applied below.
    for (const PageRefusal& r : plan.refused) {
        std::cerr << "quelmo: page " << r.page + 1 << " not changed (" << r.matches << " found): " << r.reason << "\n";
        cli.exit_code = 1;
    }
    std::cout << (o.dry_run ? "pages that would change: " : "pages changed: ") << plan.edits.size() << "\n";
    // A dry run, or a plan with no edits, writes nothing and skips Finish.
    if (o.dry_run || plan.edits.empty()) return;
    ApplyPlan(s.g.Settings(), plan);
    s.Finish(cli);
}

// Looks up the existing `page` group rather than creating it; CLI11's get_subcommand throws if no
// `page` subcommand was added first.
CommandRegistrar reg(33, [](CLI::App& app, Cli& cli) {
    auto o = std::make_shared<SearchOptions>();
    CLI::App* group = app.get_subcommand("page");
    auto* sub = group->add_subcommand("find", "list the lines of the stored pages that hold TEXT (exit 1 when none)");
    sub->add_option("text", o->find, "the text to find")->required();
    sub->callback([&cli, o] { Find(cli, *o); });

    sub = group->add_subcommand("replace", "replace OLD by NEW on every stored page; a page it would overflow stays");
    sub->add_option("old", o->find, "the text to replace")->required();
    sub->add_option("new", o->replace, "the text to put in its place")->required();
    sub->add_flag("--dry-run", o->dry_run, "only say what would change");
    sub->callback([&cli, o] { Replace(cli, *o); });
});

}  // namespace
}  // namespace quelmo::cli
