#pragma once

#include <functional>
#include <string>
#include <vector>

namespace text {

// Every message of the core goes through this hook, so the core never
// depends on a window library. The front end installs a modal message box
// (the window) or a line on standard error (the command line); the call
// returns only once the user has seen the message.
using ErrorBox = std::function<void(const std::string& message)>;

// An empty hook restores the default, which writes the message and a line
// feed to standard error.
void set_error_box(ErrorBox box);

void show_error(const std::string& message);

// Keeps every message shown while it lives, for a front end that tells
// afterwards what a run said first. Of two alive, the later keeps them.
class ShownMessages {
public:
    ShownMessages();
    ~ShownMessages();
    ShownMessages(const ShownMessages&) = delete;
    ShownMessages& operator=(const ShownMessages&) = delete;

    const std::vector<std::string>& messages() const { return m_messages; }

private:
    friend void show_error(const std::string& message);
    std::vector<std::string> m_messages;
    ShownMessages* m_previous;
};

}
