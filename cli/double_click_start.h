#pragma once

namespace cli {

// What the program can tell of how it was started.
struct StartFacts {
    bool has_arguments = false;
    // No other process (cmd, PowerShell) shares its console: Windows made
    // the console for this program alone.
    bool alone_in_its_console = false;
    bool input_is_console = false;
    bool output_is_console = false;
};

// Started from Explorer by a double-click: its console closes as soon as it
// ends, so that a usage error would only flash by. It shows its help then,
// and waits for Enter. Anywhere else (a Command Prompt, a script, a pipe) it
// runs as it is told.
bool started_by_double_click(const StartFacts& facts);

}
