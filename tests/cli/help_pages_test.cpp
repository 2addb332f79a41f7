// The manual page and the bash completion against the program itself: every subcommand found
// by walking `quelmo ... --help` has its section in the page with its options, and the
// completion offers every subcommand and option where they apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <iterator>
#include <sstream>
#include <string_view>

#include "support/scratch_dir.h"

namespace quelmo::test {
namespace {
namespace fs = std::filesystem;

struct Command {
    std::vector<std::string> path;       // the subcommand names from the program down
    std::set<std::string> subcommands;
    std::set<std::string> options;       // every spelling: -h, --help, --size, ...
};

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// `quelmo PATH --help` read back: the entries of its "Subcommands:" and "Options:" sections are
// the lines indented by two spaces; an option entry starts with its spellings, comma-separated.
void Walk(const std::vector<std::string>& path, std::vector<Command>* commands) {
    std::vector<std::string> args = path;
    args.push_back("--help");
    const CliRun run = RunQuelmo(args);
    ASSERT_EQ(run.exit_code, 0) << Joined(path) << ": " << run.err;
    Command c;
    c.path = path;
    std::istringstream lines(run.out);
    std::string section;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != ' ') section = line;
        if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
        const std::string first = line.substr(2, line.find(' ', 2) - 2);
        if (section == "Subcommands:") c.subcommands.insert(first);
        if (section == "Options:") {
            std::istringstream names(first);
            for (std::string name; std::getline(names, name, ',');) c.options.insert(name);
        }
    }
    commands->push_back(c);
    for (const auto& sub : c.subcommands) {
        std::vector<std::string> deeper = path;
        deeper.push_back(sub);
        Walk(deeper, commands);
    }
}

std::vector<Command> AllCommands() {
    std::vector<Command> commands;
    Walk({}, &commands);
    return commands;
}

// The page's text with groff's escapes for fonts and hyphens taken out.
std::string PlainPage(const fs::path& page) {
    std::string text = ReadFile(page);
    for (const std::string_view escape : {"\\fB", "\\fR", "\\fI", "\\fP"})
        for (size_t at = text.find(escape); at != std::string::npos; at = text.find(escape, at)) text.erase(at, 3);
    for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) text.erase(at, 1);
    return text;
}

TEST(HelpPages, ManualPageHasASectionForEverySubcommandWithItsOptions) {
    const fs::path page = fs::path(QUELMO_MAN_DIR) / "quelmo.1";
    ASSERT_FALSE(std::string(QUELMO_MAN_DIR).empty()) << "no manual pages were made: install help2man (scripts/setup)";
    const std::string text = PlainPage(page);
    ASSERT_FALSE(text.empty()) << page;
    const auto commands = AllCommands();
    ASSERT_GT(commands.size(), 40u);  // the walk found the nested subcommands too
    for (const Command& c : commands) {
        if (c.path.empty()) continue;
        const std::string heading = ".SS \"quelmo " + Joined(c.path) + " ";
        const size_t at = text.find(heading);
        ASSERT_NE(at, std::string::npos) << "quelmo " << Joined(c.path) << " has no section in " << page;
        const size_t end = std::min(text.find("\n.SS", at + 1), text.find("\n.SH", at + 1));
        const std::string section = text.substr(at, end - at);
        for (const auto& option : c.options) {
            if (option == "-h" || option == "--help") continue;
            EXPECT_NE(section.find(option), std::string::npos) << "quelmo " << Joined(c.path) << " " << option;
        }
    }
}

// Runs bash with the completion script on each command line (its last word being completed) in
// `folder`, and returns each line's completions, sorted.
std::vector<std::set<std::string>> Complete(const fs::path& folder, const std::vector<std::vector<std::string>>& lines) {
    const CliRun script = RunQuelmo({"completion"});
    EXPECT_EQ(script.exit_code, 0);
    WriteFile(folder / "quelmo.bash", script.out);
    std::string driver = "source quelmo.bash\n"
                         "q() { COMP_WORDS=(\"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=(); _quelmo;"
                         " echo \"${COMPREPLY[*]}\"; }\n";
    for (const auto& words : lines) {
        driver += "q quelmo";
        for (const auto& w : words) driver += " '" + w + "'";
        driver += "\n";
    }
    WriteFile(folder / "driver.bash", driver);
    const CliRun run = RunProgram("/bin/bash", {"-c", "cd '" + folder.string() + "' && bash driver.bash"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::set<std::string>> answers;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) {
        std::istringstream words(line);
        answers.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    EXPECT_EQ(answers.size(), lines.size());
    answers.resize(lines.size());
    return answers;
}

TEST(HelpPages, CompletionOffersEverySubcommandAndOptionWhereTheyApply) {
    ScratchDir dir;
    const auto commands = AllCommands();
    std::vector<std::vector<std::string>> lines;
    for (const Command& c : commands) {
        auto words = c.path;
        words.push_back("");
        lines.push_back(words);
        words.back() = "-";
        lines.push_back(words);
    }
    const auto answers = Complete(dir.path(), lines);
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        if (!c.subcommands.empty()) {
            EXPECT_EQ(answers[2 * i], c.subcommands) << "quelmo " << Joined(c.path);
        }
        for (const auto& option : c.options) {
            EXPECT_TRUE(answers[2 * i + 1].count(option)) << "quelmo " << Joined(c.path) << " " << option;
        }
    }
}

TEST(HelpPages, CompletionSkipsOptionValuesAndCompletesFileNames) {
    ScratchDir dir;
    WriteFile(dir / "demo.gpu", "");
    const struct {
        std::vector<std::string> words;
        std::set<std::string> expected;
    } cases[] = {
        {{"--workdir", "project", "pro"}, {"project"}},  // "project" here is the folder, not the subcommand
        {{"--workdir", "/tmp", "project", "o"}, {"open"}},
        {{"project", "open", "de"}, {"demo.gpu"}},
        {{"thumbnail", "--size", ""}, {}},               // a number: nothing to offer
        {{"thumbnail", "--size", "64", "de"}, {"demo.gpu"}},
        {{"render", "--out", "de"}, {"demo.gpu"}},
        {{"sd", "pictures", "m"}, {"make"}},
    };
    std::vector<std::vector<std::string>> lines;
    for (const auto& c : cases) lines.push_back(c.words);
    const auto answers = Complete(dir.path(), lines);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(answers[i], cases[i].expected) << Joined(cases[i].words);
}

}  // namespace
}  // namespace quelmo::test
