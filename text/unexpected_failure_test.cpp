// A failure no message foresaw: its own text after the known words, and a
// want of memory said in words a translator can act on.

#include "text/unexpected_failure.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// Each row calls an overload while the table is being built; the loop then compares the stored
// text with the expected one.
TEST(UnexpectedFailure, SaysWhatItIsAndWhatToDo)
{
    // Spelt out again here, so that a change of the wording in the function makes the test fail.
    const std::string unexpected = "Unexpected error / Erreur inattendue";
    // The system_error row asks the error code for its message(), since that wording belongs to
    // the library and system. The bad_array_new_length row holds a class derived from
    // std::bad_alloc to the same memory advice.
    const struct {
        const char* name;
        std::string told;
        std::string expected;
    } cases[] = {
        { "its own text", text::unexpected_failure(std::runtime_error("vector::_M_range_check")),
            unexpected + " : vector::_M_range_check" },
        { "a thread refused", text::unexpected_failure(std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread")),
            unexpected + " : thread: " + std::make_error_code(std::errc::resource_unavailable_try_again).message() },
        { "no memory", text::unexpected_failure(std::bad_alloc()),
            unexpected + " — not enough memory: close other programs and try again / mémoire insuffisante : fermez "
                         "d'autres programmes et réessayez" },
        { "no memory for an array", text::unexpected_failure(std::bad_array_new_length()),
            unexpected + " — not enough memory: close other programs and try again / mémoire insuffisante : fermez "
                         "d'autres programmes et réessayez" },
        { "of no known type", text::unexpected_failure(), unexpected },
    };
    // EXPECT_EQ lets the later rows run after a mismatch, and the name tells which row failed.
    for (const auto& one : cases)
        EXPECT_EQ(one.told, one.expected) << one.name;
}

}
