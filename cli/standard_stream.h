#pragma once

#include <cstddef>
#include <string_view>

namespace cli {

// Standard output or standard error as the system takes text. A file or a
// pipe gets the UTF-8 bytes as they are, for scripts and for comparing
// runs. On Windows a console gets the text in UTF-16 through the console's
// own call: the C runtime's byte output shows UTF-8 as mojibake there,
// whatever the console's code page.
class StandardStream {
public:
    enum class Descriptor { Output = 1, Error = 2 };

    explicit StandardStream(Descriptor descriptor);

    // True when the text goes to a console as UTF-16.
    bool console() const { return m_console; }

    struct Written {
        std::size_t bytes = 0;
        int failure = 0; // the system's error number, 0 if all went well
    };

    // Writes bytes, all of them unless a console takes the text and they end
    // inside a character: its first bytes are left for the next call, so
    // that a buffer cut in the middle of "ç" still shows "ç". With last, no
    // later call will come and everything is written.
    Written write(std::string_view bytes, bool last);

private:
    Descriptor m_descriptor;
    bool m_console = false;
};

// The length of the longest start of bytes that ends on a whole UTF-8
// character, or where bytes that are not UTF-8 stand: at most three bytes
// of a character that more bytes could still complete are left out.
std::size_t complete_utf8_length(std::string_view bytes);

}
