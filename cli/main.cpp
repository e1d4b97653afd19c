#include "cli/program.h"
#include "files/heap_pages.h"

#include <csignal>

int main(int argc, char** argv)
{
    // A reader that went away is a failed write, told once with status 1,
    // not a process ended in silence.
    std::signal(SIGPIPE, SIG_IGN);
    files::grow_heap_in_large_pages();
    return cli::run_program({ argv + 1, argv + argc });
}
