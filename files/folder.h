#pragma once

#include <memory>
#include <string>

namespace files {

// The folder that a run's names resolve against, so that no run changes
// the current folder, which all the threads of the process share: on
// POSIX the folder opened (a descriptor that the system resolves names
// against), on Windows the folder's absolute name, which names are joined
// to. The default is the process's current folder, whichever it is when
// a name is resolved. Copies share one opened folder, closed with the last
// of them. The file layer's open_folder opens one.
class Folder {
public:
    Folder() = default;
    // Takes the descriptor of a folder opened (-1 where there is none, on
    // Windows) and the folder's absolute name, UTF-8, as it was opened.
    Folder(int descriptor, std::string absolute_name);

    bool is_current() const { return !m_opened; }

    // What names resolve against on POSIX: the descriptor, or AT_FDCWD
    // for the current folder.
    int descriptor() const;

    // The folder's absolute name as it was when it was opened, or the
    // current folder's now: for messages, and for Windows to join names to.
    std::string absolute_name() const;

    // The name as the system takes it from anywhere: a relative one joined
    // to the folder's absolute name, any other, or any name in the current
    // folder, as it is.
    std::string joined(const std::string& name) const;

private:
    struct Opened;
    std::shared_ptr<const Opened> m_opened;
};

// Whether a name is resolved against a folder, rather than from a root of
// its own (on Windows a drive, a share or the root of the current drive).
bool is_relative_name(const std::string& name);

}
