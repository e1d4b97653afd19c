#pragma once

namespace ui {

// The program: answers --help and --version, or changes to the folder it
// is given and runs the window until it is closed. Returns the exit status.
int start_up(int& argc, char** argv);

}
