#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cli {

struct Options {
    enum class Action { Update, Help, Version };
    Action action = Action::Update;
    std::vector<std::string> folders; // -C, applied in order
    bool quiet = false;
    // A command of the table, by control name or alias, or all of them...
    std::optional<std::string> command;
    // ...run in each of these folders, taken from the -C folder (none: run
    // there once)...
    std::vector<std::string> command_folders;
    // ...or three files given by name.
    std::optional<std::string> skeleton;
    std::optional<std::string> old_translation;
    std::optional<std::string> output;
    // The report beside the new file: written for a command unless
    // no_report, under its own name or report; for three files given by
    // name only under report.
    std::optional<std::string> report;
    bool no_report = false;
    // How many folders of the list are updated at once; none given: as
    // many as the process has threads to run on.
    std::optional<std::size_t> jobs;
};

struct UsageError {
    std::string message;
};

std::variant<Options, UsageError> parse_options(const std::vector<std::string>& arguments);

// The usage and help text, ending with a line feed.
std::string usage_text();
std::string help_text();

}
