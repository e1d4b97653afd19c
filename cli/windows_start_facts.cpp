/*
 * Gathers the facts of the process's start by asking Windows about its console and standard
 * handles; only has_arguments comes from the caller.
 */
#include "cli/windows_start_facts.h"

#include <windows.h>

namespace cli {

namespace {

bool is_console(DWORD standard_handle)
{
    DWORD mode = 0;
    const HANDLE handle = ::GetStdHandle(standard_handle);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

}

StartFacts windows_start_facts(bool has_arguments)
{
    // Room for two: all that matters is whether there is more than one.
    DWORD processes[2];
    // The result is the full number of attached processes even when they do not fit the array, and
    // 0 on failure, so only exactly 1 means alone.
    const DWORD attached = ::GetConsoleProcessList(processes, 2);
    return {
        .has_arguments = has_arguments,
        .alone_in_its_console = attached == 1,
        .input_is_console = is_console(STD_INPUT_HANDLE),
        .output_is_console = is_console(STD_OUTPUT_HANDLE),
    };
}

}
