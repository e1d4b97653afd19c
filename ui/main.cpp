/*
 * Hands the arguments to start_up and returns its exit status.
 */
#include "ui/start_up.h"

int main(int argc, char** argv)
{
    return ui::start_up(argc, argv);
}
