#include "cli/program.h"
#include "text/file_layer.h"

int main(int argc, char** argv)
{
    text::file_layer().grow_heap_in_large_pages();
    return cli::run_program({ argv + 1, argv + argc });
}
