#include "cli/program.h"
#include "text/utf16.h"

#include <cwchar>
#include <windows.h>

namespace {

// Messages are UTF-8, as the names in them: the console is told so for the
// life of the program, and given back its own code page after.
class Utf8Console {
public:
    Utf8Console()
        : m_previous(::GetConsoleOutputCP())
    {
        ::SetConsoleOutputCP(CP_UTF8);
    }
    ~Utf8Console()
    {
        if (m_previous != 0)
            ::SetConsoleOutputCP(m_previous);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT m_previous;
};

}

// The arguments come as the user typed them, in UTF-16, and are turned into
// UTF-8 here once: the rest of the program knows no other spelling.
int wmain(int argc, wchar_t** argv)
{
    const Utf8Console console;
    std::vector<std::string> arguments;
    for (int k = 1; k < argc; ++k)
        arguments.push_back(text::utf8_from_utf16(std::u16string(argv[k], argv[k] + std::wcslen(argv[k]))));
    return cli::run_program(arguments);
}
