/*
 * Turns the arguments into an Options or the first UsageError met, and builds the usage and help
 * texts. One pass over the arguments stores the options and sets the positionals aside; the rules
 * that need the whole command line, such as options that exclude each other, are checked after it.
 * Only then is the first positional read as a command and the others as its folders. Names are
 * checked against the command table, but no file or folder is looked at here.
 */
#include "cli/options.h"

#include "cli/command_aliases.h"

#include <charconv>
#include <string_view>

namespace cli {

namespace {

UsageError usage_error(std::string message)
{
    return UsageError { std::move(message) };
}

// A near miss is named alone; otherwise every name is listed, so that one
// line is enough to put the command right.
std::string unknown_command_message(const std::string& name)
{
    // An empty result means that no command name is near enough to suggest.
    const auto near = near_command_name(name);
    if (!near.empty())
        return "unknown command " + name + "; did you mean " + std::string(near) + "?";
    return "unknown command " + name + "; the commands are " + command_names_list();
}

// A count of folders at once as typed: digits only, at least 1.
std::optional<std::size_t> count_of_jobs(std::string_view typed)
{
    std::size_t count = 0;
    const auto end = typed.data() + typed.size();
    // from_chars takes no sign, space or prefix for an unsigned count, and stops at the first
    // character that is no digit. So "8x" parses 8 but leaves stop before end and is refused, as
    // are "-2", which has no digits to read, and a number too large for size_t, which comes back
    // as an error.
    const auto [stop, error] = std::from_chars(typed.data(), end, count);
    if (typed.empty() || error != std::errc() || stop != end || count == 0)
        return std::nullopt;
    return count;
}

}

std::variant<Options, UsageError> parse_options(const std::vector<std::string>& arguments)
{
    Options options;
    std::vector<std::string> positionals;
    bool options_ended = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A view into arguments, which stays unchanged throughout, so it and the name cut from it
        // remain valid after i moves on to the value.
        const std::string_view argument = arguments[i];
        // Emptiness is tested before argument[0] is read. A lone "-" counts as a positional, and
        // so does everything after "--", even "--help".
        if (options_ended || argument.empty() || argument[0] != '-' || argument == "-") {
            positionals.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            // Returns at once, so whatever follows is not checked: "--help --bad" shows the help,
            // while "--bad --help" is an error.
            options.action = Options::Action::Help;
            return options;
        }
        if (argument == "--version") {
            options.action = Options::Action::Version;
            return options;
        }
        if (argument == "--quiet" || argument == "-q") {
            options.quiet = true;
            continue;
        }
        if (argument == "--no-report") {
            options.no_report = true;
            continue;
        }

        // Options with a value: "-C DIR", "-j N", "--skeleton FILE" or
        // "--skeleton=FILE".
        std::string_view name = argument;
        // Stays unset until a value is found, which keeps "--output=" (an empty value) apart from
        // "--output" (the value is the next argument).
        std::optional<std::string> value;
        // Only long options are split, at their first '=': "--old=a=b" gives the value "a=b",
        // while "-j=4" keeps its whole text as the name and ends as an unknown option.
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = std::string(argument.substr(equals + 1));
        }
        // Points at the field a file option fills, so that the four share the code below; it stays
        // null for -C and the jobs option.
        std::optional<std::string>* target = nullptr;
        const bool jobs = name == "-j" || name == "--jobs";
        if (name == "--skeleton")
            target = &options.skeleton;
        else if (name == "--old")
            target = &options.old_translation;
        else if (name == "--output")
            target = &options.output;
        else if (name == "--report")
            target = &options.report;
        else if (name != "-C" && !jobs)
            return usage_error("unknown option " + std::string(argument));

        if (!value) {
            if (i + 1 >= arguments.size())
                return usage_error(std::string(name) + " needs a value");
            // The next argument is taken whatever it looks like, so "--old --quiet" names a file
            // "--quiet". Moving i keeps the loop from reading it again as an option.
            value = arguments[++i];
        }
        if (jobs) {
            // Both spellings fill one field, so "-j 2 --jobs 4" is refused too.
            if (options.jobs)
                return usage_error(std::string(name) + " is given twice");
            if (value->empty())
                return usage_error(std::string(name) + " needs a number of jobs");
            options.jobs = count_of_jobs(*value);
            if (!options.jobs)
                return usage_error(std::string(name) + " needs a number of jobs, 1 or more, not " + *value);
            continue;
        }
        // The jobs option has already gone on to the next argument, so a null target can only be
        // -C. It may be repeated, and each folder is added in the order typed.
        if (!target) {
            if (value->empty())
                return usage_error("-C needs a folder");
            options.folders.push_back(*value);
            continue;
        }
        // Asks whether the option was given, not whether its text is empty: "--old= --old x" is
        // refused as well.
        if (*target)
            return usage_error(std::string(name) + " is given twice");
        *target = *value;
    }

    // Checked after the loop, so the order in which the two were typed makes no difference.
    if (options.report && options.no_report)
        return usage_error("--report and --no-report do not go together");
    if (options.report && options.report->empty())
        return usage_error("--report needs a file");
    const bool any_file = options.skeleton || options.old_translation || options.output;
    const bool all_files = options.skeleton && options.old_translation && options.output;
    // One or two of the three are refused here; below, any_file therefore means that all three are
    // set.
    if (any_file && !all_files)
        return usage_error("--skeleton, --old and --output go together");
    if (any_file) {
        if (!positionals.empty())
            return usage_error("give a command or --skeleton, --old and --output, not both");
        // The command stays unset, which marks a run on three named files.
        return options;
    }
    if (positionals.empty())
        return usage_error("no command given");
    if (!find_command(positionals[0]) && positionals[0] != ALL_COMMANDS)
        return usage_error(unknown_command_message(positionals[0]));
    // Kept as typed, whether control name or alias.
    options.command = positionals[0];
    // "CMD a b" gives the folders a and b; "CMD" alone leaves the list empty.
    options.command_folders.assign(positionals.begin() + 1, positionals.end());
    // One name for the reports of many runs would keep only the last.
    if (options.report && (*options.command == ALL_COMMANDS || options.command_folders.size() > 1))
        return usage_error("--report names the report of one run, not of " + std::string(
                               *options.command == ALL_COMMANDS ? "all" : "several folders"));
    return options;
}

std::string usage_text()
{
    return "Usage: quorila-vantor-update [-C DIR] [--quiet] [--no-report | --report FILE] [-j N] COMMAND [DIR...]\n"
           "       quorila-vantor-update [-C DIR] [--quiet] [--report FILE] --skeleton FILE --old FILE --output FILE\n"
           "       quorila-vantor-update --help | --version\n";
}

std::string help_text()
{
    std::string help = usage_text();
    help += "\n"
            "Writes a new translation file: every wording of the skeleton, each followed\n"
            "by the translation that the old translation file gave it, or an empty line.\n"
            "The files are taken from, and written to, the current folder, or each\n"
            "DIR given after the command (taken from the -C folder). An earlier\n"
            "new file is replaced whole; when it differs from the new one, it is kept\n"
            "under its name followed by .bak.\n"
            "\n"
            "Commands (control name or alias):\n";
    // The commands are listed from the table itself, so a row added there shows up in the help
    // without a change here.
    for (const auto& row : update::COMMAND_TABLE) {
        help += "  " + std::string(alias_of(row.control)) + ", " + std::string(row.control) + "\n";
        help += "      reads " + std::string(row.skeleton) + "\n";
        help += "        and " + std::string(row.old_translation) + "\n";
        help += "     writes " + std::string(row.new_translation) + "\n";
    }
    help += "  " + std::string(ALL_COMMANDS) + "\n"
            "      runs, in each folder, every command above whose skeleton is there\n";
    help += "\n"
            "Options:\n"
            "  -C DIR           change to DIR first\n"
            "  -q, --quiet      print nothing on standard output\n"
            "  --skeleton FILE  the skeleton to read, instead of a command\n"
            "  --old FILE       the old translation file to read\n"
            "  --output FILE    the new translation file to write (replaced if it exists)\n"
            "  --report FILE    write the report of the run to FILE (replaced if it exists)\n"
            "  --no-report      write no report after a command\n"
            "  -j, --jobs N     update up to N of the folders at once (by default, as\n"
            "                   many as the threads the process may run on; 1 updates\n"
            "                   them one after the other)\n"
            "  -h, --help       show this help\n"
            "  --version        show the version, then the window's version label\n"
            "\n"
            "Every error goes to standard error, one line each. On success standard\n"
            "output says how many pairs were written, how many translations were\n"
            "carried over and how many are left to translate, then any warnings, then\n"
            "the name an earlier new file was kept under.\n"
            "With folders after the command, every line begins with its folder and\n"
            "\": \", then under all with the command's alias and \": \". A call over\n"
            "more than one folder, or of all, ends with a total line. The lines of\n"
            "each folder come together, in the order of the folders, whatever -j.\n"
            "\n"
            "After a command that wrote its new file, a report is written beside it:\n"
            "Report_ (Rapport_ for the French-named commands) followed by the old\n"
            "file's name. It lists the wordings left to translate, each with up to\n"
            "three similar old wordings and their translations, then the old wordings\n"
            "no longer in the skeleton, then those translated differently in the old\n"
            "file. Lines end with CR LF; names are written in Windows-1252. With\n"
            "--skeleton, --old and --output a report is written only under --report.\n"
            "\n"
            "Exit status: 0 the new file was written; 1 an error was shown;\n"
            "2 the command line was wrong, or an output is one of its inputs.\n"
            "Over many runs, the worst of them: a folder that fails does not stop\n"
            "the others.\n";
    return help;
}

}
