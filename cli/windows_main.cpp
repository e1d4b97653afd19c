#include "cli/program.h"
#include "cli/windows_start_facts.h"
#include "text/utf16.h"

#include <cwchar>

// The arguments come as the user typed them, in UTF-16, and are turned into
// UTF-8 here once: the rest of the program knows no other spelling.
int wmain(int argc, wchar_t** argv)
{
    if (cli::started_by_double_click(cli::windows_start_facts(argc > 1)))
        return cli::show_help_until_enter();
    std::vector<std::string> arguments;
    for (int k = 1; k < argc; ++k)
        arguments.push_back(text::utf8_from_utf16(std::u16string(argv[k], argv[k] + std::wcslen(argv[k]))));
    return cli::run_program(arguments);
}
