#pragma once

#include "files/folder.h"
#include "text/pieces.h"
#include "text/text.h"

namespace files {

// What becomes of an earlier file under the name when its bytes differ
// from the new ones.
enum class EarlierFile {
    Replaced,
    // Kept under the name followed by ".bak", in place of an older one.
    KeptIfDifferent,
};

// The name an earlier file under name is kept under.
inline text::Text kept_name_of(const text::Text& name)
{
    return name + ".bak";
}

// How long a replacement waits for another update writing in the same
// folder to end.
inline constexpr int LOCK_WAIT_MILLISECONDS = 10000;

// Writes the pieces as the whole file of that name, in the folder, without
// ever leaving a cut file there. The name's links are followed: the file they lead to is
// replaced in its own folder. It is written into a new temporary file
// beside it, named after it with ".tmp" and a few random characters, put
// on the disk, which then takes the name in one step, and the folder's
// names are put on the disk after. An earlier file kept is given the
// backup name in one step too, so that at every moment the name holds the
// earlier file or the new one, and the backup name the older backup or the
// earlier file. While it replaces, the replacement holds the lock of the
// folder: another update writing there is waited for, at most
// LOCK_WAIT_MILLISECONDS, and then refused. On every failure the temporary
// files are removed (a removal that fails is said) and whatever stood under
// the name is as it was. A name that leads to a device, a pipe or a
// terminal is written directly, as it cannot be replaced, and one that
// stands for the process's own descriptor (/dev/stdout) is written where
// that descriptor writes; a folder is refused. Every failure is shown,
// naming the file, and gives FAILURE. kept_as becomes the name the earlier
// file was kept under, or empty.
text::FileResultFlag replace_whole_file(
    const Folder& folder, const text::Text& name, const text::Pieces& pieces, EarlierFile earlier, text::Text& kept_as);

}
