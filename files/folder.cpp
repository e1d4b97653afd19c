/*
 * Holds an opened folder behind a shared pointer and works out what names resolve against. A null
 * pointer stands for the process's current folder, so the queries test it before reading the
 * state. Joining a name first asks whether it is relative.
 */
#include "files/folder.h"

#include "files/path_separator.h"
#include "text/utf8_path.h"

#include <filesystem>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace files {

struct Folder::Opened {
    int descriptor = -1;
    std::string absolute_name;

    Opened(int descriptor, std::string absolute_name)
        : descriptor(descriptor)
        , absolute_name(std::move(absolute_name))
    {
    }
    // A copy would close the same descriptor twice, the second time perhaps after its number was
    // reused.
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    ~Opened()
    {
#ifndef _WIN32
        if (descriptor >= 0)
            ::close(descriptor);
#endif
    }
};

Folder::Folder(int descriptor, std::string absolute_name)
    : m_opened(std::make_shared<const Opened>(descriptor, std::move(absolute_name)))
{
}

int Folder::descriptor() const
{
#ifdef _WIN32
    return -1;
#else
    return m_opened ? m_opened->descriptor : AT_FDCWD;
#endif
}

std::string Folder::absolute_name() const
{
    if (m_opened)
        return m_opened->absolute_name;
    std::error_code error;
    const auto here = std::filesystem::current_path(error);
    return error ? std::string(".") : text::utf8_from_path(here);
}

std::string Folder::joined(const std::string& name) const
{
    if (!m_opened || !is_relative_name(name))
        return name;
    const auto& folder = m_opened->absolute_name;
    // A root already ends in a separator: "/" and "a" give "/a", not "//a".
    if (!folder.empty() && is_path_separator(folder.back()))
        return folder + name;
#ifdef _WIN32
    return folder + "\\" + name;
#else
    return folder + "/" + name;
#endif
}

bool is_relative_name(const std::string& name)
{
#ifdef _WIN32
    const auto path = text::path_from_utf8(name);
    // Both tests are needed: "C:a" has only a root name, "\a" only a root directory.
    return !path.has_root_name() && !path.has_root_directory();
#else
    return name.empty() || name.front() != '/';
#endif
}

}
