#pragma once

#include <string>
#include <string_view>

namespace worksheet {

// A file name as the report writes it, in Windows-1252 like the files:
// each UTF-8 character by its byte (ç as E7), a character that has no such
// byte, and any CR or LF, as '?'. A byte that starts no UTF-8 character
// is taken as a Windows-1252 byte already, as in a name copied from a
// Windows machine, and kept.
std::string windows_1252_name(std::string_view name);

}
