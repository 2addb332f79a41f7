#pragma once
// The command line: one executable, one file per subcommand group. Each file registers its
// subcommands with a CommandRegistrar; main() builds the app from every registrar.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "core/result.h"
#include "core/workdir_lock.h"

namespace quelmo::cli {

struct Cli {
    std::string workdir_option;
    int exit_code = 0;

    std::filesystem::path Workdir() const;

    // One writer per working folder. A command that writes the working folder takes it first:
    // it waits a short time while another program holds it, then fails (exit status 1) with a
    // message naming that program. It also puts right what a dead run left (RecoverWorkdir).
    bool ClaimForWriting();
    // A command that only reads never waits: it puts right what a dead run left when no program
    // holds the folder, and reads as things stand otherwise.
    void TidyIfFree();
    std::optional<WorkdirLock> lock;

    // Prints "quelmo: <message>" on stderr and records the error's exit status.
    void Fail(const Error& error);
    void Fail(const std::string& message, int code) { Fail(Error{message, code}); }
};

using CommandSetup = void (*)(CLI::App& app, Cli& cli);

struct CommandRegistrar {
    // `order` sorts the subcommands in the help text.
    CommandRegistrar(int order, CommandSetup setup);
};

// Reads a whole file, or standard input for "-"; an error names the file.
Result<std::string> ReadInput(const std::string& file);

// Reads a screen size "WIDTHxHEIGHT" (each 1..8192); false, with the usage error reported, when
// the text is not one.
bool ParseScreenSize(Cli& cli, const std::string& text, int* width, int* height);

}  // namespace quelmo::cli
