#pragma once

#include <functional>
#include <string>

namespace text {

// Every message of the core goes through this hook, so the core never
// depends on a window library. The front end gives a run a modal message
// box (the window) or a line on standard error (the command line); the
// call returns only once the user has seen the message.
using ErrorBox = std::function<void(const std::string& message)>;

// Shows the message in the box in use on this thread: the one of the
// innermost ScopedErrorBox alive, or by default a line on standard error.
void show_error(const std::string& message);

// For the life of a scope, the messages shown on this thread go to box (an
// empty one: the default), then to the box before again. Each thread has
// its own, so that runs in threads never show each other's messages.
class ScopedErrorBox {
public:
    explicit ScopedErrorBox(ErrorBox box);
    ~ScopedErrorBox();
    ScopedErrorBox(const ScopedErrorBox&) = delete;
    ScopedErrorBox& operator=(const ScopedErrorBox&) = delete;

private:
    friend void show_error(const std::string& message);
    ErrorBox m_box;
    ScopedErrorBox* m_previous;
};

}
