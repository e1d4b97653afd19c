#pragma once

#include "text/pieces.h"
#include "text/text.h"

namespace text {

// What becomes of an earlier file under the name when its bytes differ
// from the new ones.
enum class EarlierFile {
    Replaced,
    // Kept under the name followed by ".bak", in place of an older one.
    KeptIfDifferent,
};

// The name an earlier file under name is kept under.
inline Text kept_name_of(const Text& name)
{
    return name + ".bak";
}

// Writes the pieces as the whole file of that name without ever leaving a
// cut file there: into a new temporary file beside it, named after it
// with ".tmp" and a few random characters, which then takes the name in
// one step, replacing a file or a link (never writing through it). On
// every failure the temporary file is removed and whatever stood under
// the name is as it was. A name that leads to a device, a pipe or a
// terminal is written directly, as it cannot be replaced; a folder is
// refused. Every failure is shown, naming the file, and gives FAILURE.
// kept_as becomes the name the earlier file was kept under, or empty.
FileResultFlag replace_whole_file(const Text& name, const Pieces& pieces, EarlierFile earlier, Text& kept_as);

}
