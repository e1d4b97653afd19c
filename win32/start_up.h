#pragma once

#include <string>
#include <vector>

namespace ui {

// The program on Windows: works in the folder of its one argument, if it
// has one (a file stands for its folder, as "Open with" gives it), or in
// the current one; opens the window shown as how asks, and returns when
// it is closed.
int start_up(const std::vector<std::string>& arguments, int how);

}
