// quelmo completion: the bash completion script, made from the subcommands and options the
// program itself registers, so it cannot fall behind them. The package installs its output.
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace quelmo::cli {
namespace {

// What the script needs to know of one subcommand, named by its path from the program
// ("" for the program, "project", "sd pictures").
struct Level {
    std::string path;
    std::vector<std::string> subcommands;
    std::vector<std::string> options;         // every spelling, ancestors' options included
    std::vector<std::string> valued_options;  // options that take a value
    std::vector<std::string> text_options;    // ... whose value is a file name or other text
    bool text_positional = false;           // it takes file names or text as arguments
};

void Collect(const CLI::App& app, const std::string& path, const Level& parent, std::vector<Level>* levels) {
    Level level;
    level.path = path;
    level.options = parent.options;
    level.valued_options = parent.valued_options;
    level.text_options = parent.text_options;
    std::set<std::string> seen(level.options.begin(), level.options.end());
    for (const CLI::Option* opt : app.get_options()) {
        const bool valued = opt->get_type_size_max() > 0;
        const bool text = valued && opt->get_type_name().rfind("TEXT", 0) == 0;
        if (!opt->nonpositional()) {
            level.text_positional = level.text_positional || text;
            continue;
        }
        std::vector<std::string> names;
        for (const auto& l : opt->get_lnames()) names.push_back("--" + l);
        for (const auto& s : opt->get_snames()) names.push_back("-" + s);
        for (const auto& n : names) {
            if (!seen.insert(n).second) continue;
            level.options.push_back(n);
            if (valued) level.valued_options.push_back(n);
            if (text) level.text_options.push_back(n);
        }
    }
    const auto subs = app.get_subcommands([](const CLI::App* sub) { return !sub->get_group().empty(); });
    for (const CLI::App* sub : subs) level.subcommands.push_back(sub->get_name());
    levels->push_back(level);
    // Options given to the program stay valid after a subcommand (they fall through to it).
    for (const CLI::App* sub : subs)
        Collect(*sub, path.empty() ? sub->get_name() : path + " " + sub->get_name(), level, levels);
}

std::string Words(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// A shell function answering, for a subcommand path given as $1, one list of words.
void CaseFunction(std::ostream& out, const std::string& name, const std::vector<Level>& levels,
                  const std::vector<std::string> Level::*member) {
    out << name << "() {\n    case \"$1\" in\n";
    for (const Level& level : levels)
        if (!(level.*member).empty()) out << "        \"" << level.path << "\") echo \"" << Words(level.*member) << "\" ;;\n";
    out << "    esac\n}\n";
}

std::string BashCompletion(const CLI::App& root) {
    std::vector<Level> levels;
    Collect(root, "", Level{}, &levels);
    std::ostringstream out;
    out << "# bash completion for quelmo, made by 'quelmo completion' from the program's own subcommands\n"
           "# and options.\n";
    CaseFunction(out, "_quelmo_subcommands", levels, &Level::subcommands);
    CaseFunction(out, "_quelmo_options", levels, &Level::options);
    CaseFunction(out, "_quelmo_valued_options", levels, &Level::valued_options);
    CaseFunction(out, "_quelmo_text_options", levels, &Level::text_options);
    out << "_quelmo_text_positional() {\n    case \"$1\" in\n";
    for (const Level& level : levels)
        if (level.text_positional) out << "        \"" << level.path << "\") return 0 ;;\n";
    out << "    esac\n    return 1\n}\n";
    out << R"SH(_quelmo_files() {
    compopt -o filenames 2> /dev/null
    local IFS=$'\n'
    COMPREPLY=($(compgen -f -- "$1"))
}
_quelmo_has() {
    [[ " $1 " == *" $2 "* ]]
}
_quelmo() {
    local cur="${COMP_WORDS[COMP_CWORD]}" prev="" path="" word i
    # The words before the cursor: a subcommand deepens the path, a valued option takes the
    # next word with it.
    for ((i = 1; i < COMP_CWORD; i++)); do
        word="${COMP_WORDS[i]}"
        if [[ "$word" == -* ]]; then
            _quelmo_has "$(_quelmo_valued_options "$path")" "$word" && ((i++))
        elif _quelmo_has "$(_quelmo_subcommands "$path")" "$word"; then
            path="${path:+$path }$word"
        fi
    done
    ((COMP_CWORD > 1)) && prev="${COMP_WORDS[COMP_CWORD-1]}"
    if [[ "$prev" == -* ]] && _quelmo_has "$(_quelmo_valued_options "$path")" "$prev"; then
        _quelmo_has "$(_quelmo_text_options "$path")" "$prev" && _quelmo_files "$cur"
        return 0
    fi
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$(_quelmo_options "$path")" -- "$cur"))
    elif [[ -n "$(_quelmo_subcommands "$path")" ]]; then
        COMPREPLY=($(compgen -W "$(_quelmo_subcommands "$path")" -- "$cur"))
    elif _quelmo_text_positional "$path"; then
        _quelmo_files "$cur"
    fi
    return 0
}
complete -F _quelmo quelmo
)SH";
    return out.str();
}

CommandRegistrar reg(95, [](CLI::App& app, Cli& cli) {
    auto* sub = app.add_subcommand("completion", "print the bash completion script (try: source <(quelmo completion))");
    const CLI::App* root = &app;
    sub->callback([root] { std::cout << BashCompletion(*root); });
});

}  // namespace
}  // namespace quelmo::cli
