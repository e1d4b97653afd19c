/*
 * Checks that error codes of both systems turn into the right reason, and that a reason joins onto
 * a message properly. One table drives most of it: each row gives a source, a code and the full
 * text expected. Two single tests then cover the trimming of a system's own text and of a
 * message's final space.
 */
#include "text/failure_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using text::ErrorSource;
using text::failure_reason;

struct ReasonCase {
    const char* name;
    ErrorSource source;
    std::uint32_t code;
    std::string reason;
};

// Lets a failing case print its short name instead of the raw bytes of the struct.
void PrintTo(const ReasonCase& reason_case, std::ostream* out)
{
    *out << reason_case.name;
}

// The wordings are written out here rather than taken from the code under test, so a change to a
// text shown to users fails a test. They stand before the table because it copies them, and
// globals of one file are initialized in order.
const std::string NOT_FOUND = " — no such file / fichier introuvable";
const std::string DENIED = " — permission denied / accès refusé";
const std::string READ_ONLY = " — read-only disk / disque en lecture seule";
const std::string FULL = " — disk full / disque plein";
const std::string IN_USE = " — in use by another program: close it there / utilisé par un autre programme : fermez-le";
const std::string LONG_NAME = " — name too long / nom trop long";
const std::string FAILING = " — input/output error: the disk may be failing / erreur d'entrée-sortie : le disque "
                            "est peut-être défaillant";

class Reasons : public testing::TestWithParam<ReasonCase> { };

TEST_P(Reasons, NameTheCauseInBothLanguages)
{
    // The fixed system text can appear only when no row matches the code, so a known cause also
    // proves that this text is ignored. It keeps the results free of the machine's own messages
    // too.
    EXPECT_EQ(failure_reason(GetParam().source, GetParam().code, "the system's text"), GetParam().reason);
}

// Windows codes are plain numbers so that their rows run on every platform, while POSIX ones use
// the errno names, whose values differ between systems. The conditional rows drop out where the
// name is not defined.
const ReasonCase REASON_CASES[] = { ReasonCase { "posix_no_entry", ErrorSource::Posix, ENOENT, NOT_FOUND },
        ReasonCase { "posix_not_a_folder_on_the_way", ErrorSource::Posix, ENOTDIR, NOT_FOUND },
        ReasonCase { "posix_access", ErrorSource::Posix, EACCES, DENIED },
        ReasonCase { "posix_not_permitted", ErrorSource::Posix, EPERM, DENIED },
        ReasonCase { "posix_read_only", ErrorSource::Posix, EROFS, READ_ONLY },
        ReasonCase { "posix_no_space", ErrorSource::Posix, ENOSPC, FULL },
#ifdef EDQUOT
        ReasonCase { "posix_quota", ErrorSource::Posix, EDQUOT, FULL },
#endif
#ifdef ETXTBSY
        ReasonCase { "posix_text_busy", ErrorSource::Posix, ETXTBSY, IN_USE },
#endif
        ReasonCase { "posix_busy", ErrorSource::Posix, EBUSY, IN_USE },
        ReasonCase { "posix_a_folder", ErrorSource::Posix, EISDIR, " — it is a folder / c'est un dossier" },
        ReasonCase { "posix_name_too_long", ErrorSource::Posix, ENAMETOOLONG, LONG_NAME },
        ReasonCase { "posix_input_output", ErrorSource::Posix, EIO, FAILING },
        ReasonCase { "windows_file_not_found", ErrorSource::Windows, 2, NOT_FOUND },
        ReasonCase { "windows_path_not_found", ErrorSource::Windows, 3, NOT_FOUND },
        ReasonCase { "windows_not_a_folder_on_the_way", ErrorSource::Windows, 267, NOT_FOUND },
        ReasonCase { "windows_access_denied", ErrorSource::Windows, 5, DENIED },
        ReasonCase { "windows_write_protect", ErrorSource::Windows, 19, READ_ONLY },
        ReasonCase { "windows_crc", ErrorSource::Windows, 23, FAILING },
        ReasonCase { "windows_sharing_violation", ErrorSource::Windows, 32, IN_USE },
        ReasonCase { "windows_lock_violation", ErrorSource::Windows, 33, IN_USE },
        ReasonCase { "windows_handle_disk_full", ErrorSource::Windows, 39, FULL },
        ReasonCase { "windows_disk_full", ErrorSource::Windows, 112, FULL },
        ReasonCase { "windows_file_name_too_long", ErrorSource::Windows, 206, LONG_NAME },
        // Each system's codes read by its own table: Windows' 32 is a
        // sharing violation, POSIX's 32 (EPIPE) is not.
        ReasonCase { "posix_broken_pipe", ErrorSource::Posix, EPIPE,
            " — the system's text (code " + std::to_string(EPIPE) + ")" },
        ReasonCase { "windows_invalid_parameter", ErrorSource::Windows, 87, " — the system's text (code 87)" } };

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Causes, Reasons, testing::ValuesIn(REASON_CASES),
    [](const auto& info) { return std::string(info.param.name); });

// Code 87 has no known cause, so the system's text is kept: the line feed, the carriage return and
// then the full stop are taken off its end before the code is added.
TEST(Reasons, AnOtherCodeDropsTheEndOfTheSystemsText)
{
    EXPECT_EQ(failure_reason(ErrorSource::Windows, 87, "The parameter is incorrect.\r\n"),
        " — The parameter is incorrect (code 87)");
}

// The reason brings its own leading space, so keeping the message's would leave two. The second
// message ends in a full stop, which stays: only a space is dropped.
TEST(Reasons, FollowTheMessageWithoutItsFinalSpace)
{
    EXPECT_EQ(text::with_reason("Ecriture du texte impossible. Disque dur plein? ", FULL),
        "Ecriture du texte impossible. Disque dur plein?" + FULL);
    EXPECT_EQ(text::with_reason("Impossible d'ouvrir le fichier a en lecture.", NOT_FOUND),
        "Impossible d'ouvrir le fichier a en lecture." + NOT_FOUND);
}

}
