/*
 * Scopes form a stack on each thread, linked through m_previous, so they must end in reverse order
 * on the thread that made them.
 */
#include "text/error_box.h"

#include <cstdio>
#include <utility>

namespace text {

namespace {

// The innermost box of this thread's scopes, none outside them.
thread_local ScopedErrorBox* box_in_use = nullptr;

}

ScopedErrorBox::ScopedErrorBox(ErrorBox box)
    : m_box(std::move(box))
    , m_previous(box_in_use)
{
    box_in_use = this;
}

ScopedErrorBox::~ScopedErrorBox()
{
    box_in_use = m_previous;
}

void show_error(const std::string& message)
{
    // An empty innermost box falls through to standard error, not to an outer box.
    if (box_in_use && box_in_use->m_box) {
        box_in_use->m_box(message);
        return;
    }
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}
