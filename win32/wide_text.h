#pragma once

#include <string>
#include <string_view>

namespace ui {

// The window's texts are UTF-8; Windows shows and gives them in UTF-16. A
// byte that is no UTF-8 shows as the replacement character.
std::wstring wide_from_utf8(std::string_view utf8);
std::string utf8_from_wide(std::wstring_view wide);

}
