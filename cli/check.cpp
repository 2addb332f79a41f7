// quelmo check: the problem list of the open project's pages, for a terminal or a CI job.
#include <cstdio>
#include <iostream>
#include <memory>

#include "check/problems.h"
#include "cli/cli.h"
#include "cli/session.h"
#include "core/gbk.h"

namespace quelmo::cli {
namespace {

struct CheckOptions {
    // Counted from 1 as typed; Run subtracts 1 before CheckPage.
    int page = 0;  // 0: every page
    std::string format = "text";
    std::string size;  // empty: the project's screen, else 320 x 240
};

// A JSON string: quotes, backslashes and control bytes escaped, the rest UTF-8 as it is.
std::string Json(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out.append(buf);
        } else {
            out.push_back(c);
        }
    }
    return out + "\"";
}

void Run(Cli& cli, const CheckOptions& o) {
    int width = 0, height = 0;
    // The size is read before the session starts, so a bad --size fails without opening the
    // project.
    if (!o.size.empty() && !ParseScreenSize(cli, o.size, &width, &height)) return;
    Session s(cli.Workdir());
    if (!s.Start(cli) || !s.RequireOpen(cli)) return;
    check::Facts facts = check::LoadFacts(s.g.Settings(), s.g.Workspace());
    // The screen the project was last connected to or set up offline for, unless one is given.
    if (const ProjectScreen screen = s.project.State().Screen; o.size.empty() && screen.Known()) {
        width = screen.Width;
        height = screen.Height;
    }
    if (width > 0) {
        facts.screen_width = width;
        facts.screen_height = height;
    }
    const std::vector<check::Problem> problems = o.page ? check::CheckPage(facts, o.page - 1) : check::CheckPages(facts);

    std::string out;
    if (o.format == "json") out = "[";
    for (size_t i = 0; i < problems.size(); ++i) {
        const check::Problem& p = problems[i];
        const std::string message = GbkToUtf8(p.message);
        if (o.format == "json") {
            out += (i ? ",\n " : "\n ") + std::string("{\"page\": ") + std::to_string(p.page + 1) +
                   ", \"line\": " + std::to_string(p.line) + ", \"severity\": " + Json(check::SeverityName(p.severity)) +
                   ", \"rule\": " + Json(check::InfoOf(p.rule).name) + ", \"message\": " + Json(message) + "}";
        } else {
            out += std::to_string(p.page + 1) + ":" + std::to_string(p.line) + ": " + check::SeverityName(p.severity) +
                   ": " + message + "\n";
        }
    }
    // No problems gives "[]" on one line; otherwise the closing bracket gets its own line.
    if (o.format == "json") out += problems.empty() ? "]\n" : "\n]\n";
    std::cout << out;
    // Warnings alone leave the exit status at 0.
    if (check::HasErrors(problems)) cli.exit_code = 1;
}

CommandRegistrar reg(34, [](CLI::App& app, Cli& cli) {
    auto o = std::make_shared<CheckOptions>();
    auto* sub = app.add_subcommand("check", "list the problems of the open project's pages; exit 1 on any error");
    // Range checking here keeps o.page - 1 within 0..127.
    sub->add_option("--page", o->page, "check only this page, 1..128")->check(CLI::Range(1, 128));
    sub->add_option("--format", o->format, "text (page:line: severity: message) or json")
        ->check(CLI::IsMember({"text", "json"}));
    sub->add_option("--size", o->size, "the module's screen WIDTHxHEIGHT (default: the project's, else 320x240)");
    sub->callback([&cli, o] { Run(cli, *o); });
});

}  // namespace
}  // namespace quelmo::cli
