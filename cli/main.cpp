#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "shell/context.h"

namespace quelmo::cli {
namespace {

std::vector<std::pair<int, CommandSetup>>& Registry() {
    static std::vector<std::pair<int, CommandSetup>> registry;
    return registry;
}

// --help-all: the program's help, then one block for every subcommand, depth first: its usage
// line as a heading, its description, its arguments and options. The manual page is made from
// this text, so every subcommand reaches the page.
class FullHelpFormatter : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        if (mode != CLI::AppFormatMode::All) return CLI::Formatter::make_help(app, name, mode);
        std::string out = CLI::Formatter::make_help(app, name, CLI::AppFormatMode::Normal);
        AppendSubcommands(app, name, &out);
        return out;
    }

private:
    void AppendSubcommands(const CLI::App* app, const std::string& path, std::string* out) const {
        for (const CLI::App* sub : app->get_subcommands([](const CLI::App* s) { return !s->get_group().empty(); })) {
            const std::string name = path + " " + sub->get_name();
            std::string usage = make_usage(sub, name);
            usage.erase(0, usage.find(' ') + 1);  // "Usage: "
            usage.pop_back();                     // its line end
            *out += "\n" + usage + ":\n  " + sub->get_description() + "\n\n";
            for (const bool positional : {true, false})
                for (const CLI::Option* opt : sub->get_options())
                    if (opt != sub->get_help_ptr() && opt->nonpositional() != positional)
                        *out += make_option(opt, positional);
            AppendSubcommands(sub, name, out);
        }
    }
};

}  // namespace

CommandRegistrar::CommandRegistrar(int order, CommandSetup setup) { Registry().emplace_back(order, setup); }

std::filesystem::path Cli::Workdir() const { return ResolveWorkdir(workdir_option); }

void Cli::Fail(const Error& error) {
    std::cerr << "quelmo: " << error.message << "\n";
    exit_code = error.code;
}

Result<std::string> ReadInput(const std::string& file) {
    // Read straight into the text, in large pieces: inputs may be tens of megabytes.
    std::FILE* in = file == "-" ? stdin : std::fopen(file.c_str(), "rb");
    if (!in) return Error{"cannot read " + file, 2};
    std::string text;
    std::error_code ec;
    if (file != "-") {
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec) text.reserve(static_cast<size_t>(size) + 1);  // one more: the short read that ends it
    }
    size_t have = 0;
    for (;;) {
        if (have == text.size()) text.resize(std::max({text.capacity(), have + have / 2, have + size_t{65536}}));
        const size_t want = text.size() - have;
        const size_t n = std::fread(text.data() + have, 1, want, in);
        have += n;
        if (n < want) break;  // the end, or an error
    }
    const bool failed = std::ferror(in) != 0;
    if (in != stdin) std::fclose(in);
    if (failed) return Error{"cannot read " + file, 2};
    text.resize(have);
    return text;
}

bool ParseScreenSize(Cli& cli, const std::string& text, int* width, int* height) {
    static const std::regex kSize(R"(([0-9]{1,5})x([0-9]{1,5}))");
    std::smatch m;
    if (std::regex_match(text, m, kSize)) {
        *width = std::stoi(m[1]);
        *height = std::stoi(m[2]);
        if (*width >= 1 && *height >= 1 && *width <= 8192 && *height <= 8192) return true;
    }
    cli.Fail("--size must be WIDTHxHEIGHT, each 1..8192 (for example 320x240)", 2);
    return false;
}

}  // namespace quelmo::cli

int main(int argc, char** argv) {
    using namespace quelmo::cli;
    // A file size limit makes a write fail with its error (reported like a full disk) instead of
    // ending the program without a word, its temporary files left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"Quelmo: designer for the Tarvo colour LCD module", "quelmo"};
    app.set_version_flag("--version", QUELMO_VERSION);
    app.require_subcommand(1);
    app.fallthrough();  // --workdir may also follow the subcommand
    Cli cli;
    app.add_option("--workdir", cli.workdir_option, "working folder (default $QUELMO_HOME or ~/.local/share/quelmo)");
    auto registry = Registry();
    std::stable_sort(registry.begin(), registry.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, setup] : registry) setup(app, cli);
    // Set after the subcommands are made, so that they do not take it over.
    app.formatter(std::make_shared<FullHelpFormatter>());
    app.set_help_all_flag("--help-all", "Print the help of every subcommand and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return cli.exit_code;
}
