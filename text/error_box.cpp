#include "text/error_box.h"

#include <cstdio>
#include <utility>

namespace text {

namespace {

ErrorBox& installed_box()
{
    static ErrorBox box;
    return box;
}

ShownMessages*& keeping()
{
    static ShownMessages* shown = nullptr;
    return shown;
}

}

void set_error_box(ErrorBox box)
{
    installed_box() = std::move(box);
}

ShownMessages::ShownMessages()
    : m_previous(keeping())
{
    keeping() = this;
}

ShownMessages::~ShownMessages()
{
    keeping() = m_previous;
}

void show_error(const std::string& message)
{
    if (auto* shown = keeping())
        shown->m_messages.push_back(message);
    if (auto& box = installed_box()) {
        box(message);
        return;
    }
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}
