#pragma once

#include <exception>
#include <string>

namespace text {

// Thrown when a line would be stored beyond the last slot of a line table.
// It abandons the command in progress; the front end's general handler
// shows what(). The splitter does not know which file it is cutting, so
// the caller that does names it with set_file_name() on the way up.
class RangeFailure : public std::exception {
public:
    RangeFailure();

    void set_file_name(std::string name);
    const std::string& file_name() const { return m_file_name; }

    // "More than 100000 lines in the file / Plus de 100000 lignes dans le
    // fichier " followed by the file's name.
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_file_name;
    std::string m_message;
};

}
