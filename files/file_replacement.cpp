#include "files/file_replacement.h"

#include "files/file_layer.h"
#include "files/interruption_cleanup.h"
#include "files/output_target.h"
#include "files/pieces_writing.h"
#include "files/same_content.h"
#include "files/temporary_name.h"
#include "text/error_box.h"
#include "text/failure_reason.h"
#include "text/utf8_path.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace files {

namespace {

// Windows refuses a folder in the way as it refuses a file the user may
// not write: it is named for what it is, as on Linux.
text::SystemError seen_as(
    FileLayer& layer, const Folder& folder, const std::string& name, const text::SystemError& cause)
{
    return layer.kind_of(folder, name) == FileKind::Folder ? text::posix_error(EISDIR) : cause;
}

void show_cannot_open(const text::Text& name, const text::SystemError& cause)
{
    text::show_error("Impossible d'ouvrir le fichier " + name + " en écriture." + text::failure_reason(cause));
}

// The temporary file beside name could not be made: a folder the user may
// not write reads differently from a file the user may not write.
void show_cannot_create_beside(
    const Folder& in, const text::Text& name, const std::string& path, const text::SystemError& cause)
{
    if (!text::is_permission_denied(cause)) {
        show_cannot_open(name, cause);
        return;
    }
    std::error_code error;
    const auto folder = std::filesystem::absolute(text::path_from_utf8(in.joined(path)), error).parent_path();
    const auto shown = error ? std::string(".") : text::utf8_from_path(folder);
    text::show_error("Impossible d'ouvrir le fichier " + name + " en écriture. — the folder " + shown
        + " may not be written / le dossier " + shown + " est protégé en écriture");
}

void show_short_write(const text::SystemError& cause)
{
    text::show_error(text::with_reason("Ecriture du texte impossible. Disque dur plein? ", text::failure_reason(cause)));
}

void show_cannot_remove(const text::Text& name, const text::SystemError& cause)
{
    text::show_error("Cannot remove the temporary file " + name + ": it may be deleted / Impossible de supprimer le fichier temporaire "
        + name + " : il peut être supprimé" + text::failure_reason(cause));
}

bool names_nothing(const text::SystemError& error)
{
    return text::error_number(error) == ENOENT;
}

// Whether the pieces go to a file that must be on the disk before it takes
// its name, or to a device, a pipe or a terminal, which keeps nothing.
enum class Flushing { Flushed, Unflushed };

// Writes the pieces into the open file, puts them on the disk when asked,
// and closes it, showing each failure; each block written also goes to
// written, when there is one. The handle is left to its owner until it is
// closed, so that an exception on the way still closes it.
text::FileResultFlag write_and_close(FileLayer& layer, std::optional<FileHandle>& open, const text::Pieces& pieces,
    Flushing flushing, WrittenBlocks* written = nullptr)
{
    text::FileResultFlag flag = text::SUCCESS;
    // A flush that fails loses bytes as a short write does.
    auto done = write_pieces(layer, *open, pieces, written);
    if (done && flushing == Flushing::Flushed)
        done = layer.flush(*open);
    if (!done) {
        show_short_write(done.error());
        flag = text::FAILURE;
    }
    const auto handle = *open;
    open.reset();
    if (const auto closed = layer.close(handle); !closed) {
        text::show_error("Erreur lors de fermeture de fichier écr. n°" + std::to_string(text::shown_error_number(closed.error()))
            + text::failure_reason(closed.error()));
        flag = text::FAILURE;
    }
    return flag;
}

// A new file beside the target, named after it, and removed unless it has
// taken its name: on a failure, on an exception, and, while it exists, on
// an interruption of the process.
class Temporary {
public:
    Temporary(FileLayer& layer, const Folder& folder)
        : m_layer(layer)
        , m_folder(folder)
    {
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    // On an exception: the failure on its way says more than a failed
    // removal would.
    ~Temporary()
    {
        if (m_handle)
            (void)m_layer.close(*m_handle);
        if (!m_name.empty())
            (void)m_layer.remove(m_folder, m_name);
    }

    // Named for removal on an interruption before it exists, so that no
    // moment leaves it behind. Done, or the cause of the last refusal.
    text::Status create(const text::Text& target, const text::Text& permissions_of)
    {
        constexpr int ATTEMPTS = 20;
        text::SystemError cause;
        for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
            auto name = temporary_name_for(target);
            m_cleanup.remove_on_interruption(m_folder, name);
            const auto handle = [&] {
                const InterruptionCleanup::Making making(m_cleanup);
                return m_layer.create_new(m_folder, name, permissions_of);
            }();
            if (handle) {
                m_name = std::move(name);
                m_handle = *handle;
                return {};
            }
            cause = handle.error();
            // Only a name already taken is worth another try.
            if (text::error_number(handle.error()) != EEXIST)
                break;
        }
        m_cleanup.remove_on_interruption(m_folder, {});
        return cause;
    }

    const std::string& name() const { return m_name; }

    // Removed on an interruption too, while it stands beside this one.
    void remove_also_on_interruption(const std::string& also)
    {
        m_cleanup.remove_on_interruption(m_folder, m_name, also);
    }

    // Left alone by an interruption from now on: its name may come to hold
    // a file that is not ours to remove.
    void kept_on_interruption() { m_cleanup.remove_on_interruption(m_folder, {}); }

    // To hold while a file named by remove_also_on_interruption is made.
    InterruptionCleanup& cleanup() { return m_cleanup; }

    // Open until whoever closes it resets it.
    std::optional<FileHandle>& handle() { return m_handle; }

    // It has become the file it was made for: nothing is left to remove.
    void renamed() { m_name.clear(); }

    // Removes it after a failure, saying so when it stays.
    void discard()
    {
        if (m_handle)
            (void)m_layer.close(*std::exchange(m_handle, std::nullopt));
        if (!m_name.empty())
            if (const auto removed = m_layer.remove(m_folder, m_name); !removed)
                show_cannot_remove(m_name, removed.error());
        m_name.clear();
    }

private:
    FileLayer& m_layer;
    const Folder& m_folder;
    InterruptionCleanup m_cleanup;
    std::string m_name;
    std::optional<FileHandle> m_handle;
};

// The lock of the target's folder for as long as the replacement lasts.
// One that cannot be asked for (a folder that cannot be opened) is done
// without: the replacement is then as safe as the folder lets it be.
class FolderLock {
public:
    FolderLock(FileLayer& layer, const Folder& folder, const std::string& name)
        : m_layer(layer)
    {
        const auto lock = layer.lock_folder(folder, name, LOCK_WAIT_MILLISECONDS);
        m_busy = lock && !*lock;
        if (lock && *lock)
            m_handle = **lock;
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock()
    {
        if (m_handle)
            m_layer.unlock_folder(*m_handle);
    }

    // Another run held it for the whole wait.
    bool busy() const { return m_busy; }

private:
    FileLayer& m_layer;
    std::optional<FileHandle> m_handle;
    bool m_busy = false;
};

// A copy of the file under a new name, on the disk: where the file system
// gives no second names to a file.
bool copied(FileLayer& layer, const Folder& folder, const std::string& from, const std::string& to,
    InterruptionCleanup& cleanup)
{
    const auto source = layer.open_for_reading(folder, from);
    if (!source)
        return false;
    bool done = false;
    const auto target = [&] {
        const InterruptionCleanup::Making making(cleanup);
        return layer.create_new(folder, to, from);
    }();
    if (target) {
        constexpr std::int64_t BLOCK = 256 * 1024;
        const auto block = std::make_unique_for_overwrite<char[]>(BLOCK);
        for (;;) {
            const auto count = layer.read(*source, block.get(), BLOCK);
            if (!count || (*count > 0 && !layer.write(*target, block.get(), *count)))
                break;
            if (*count < BLOCK) {
                done = static_cast<bool>(layer.flush(*target));
                break;
            }
        }
        done = layer.close(*target) && done;
        if (!done)
            if (const auto removed = layer.remove(folder, to); !removed)
                show_cannot_remove(to, removed.error());
    }
    (void)layer.close(*source);
    return done;
}

// Puts the earlier file under the backup name in one step, leaving it under
// its own name too: a second name for it (or a copy) under a temporary
// name, renamed over the backup. Until that rename the backup name holds
// the older backup, after it the earlier file; the target is untouched.
// Done, or why not: the refusal of the rename, or of the second name when
// no copy could be made either.
text::Status keep_earlier(
    FileLayer& layer, const Folder& folder, const std::string& path, const std::string& backup, Temporary& temporary)
{
    const auto linked = temporary_name_for(backup);
    temporary.remove_also_on_interruption(linked);
    text::Status kept = [&] {
        const InterruptionCleanup::Making making(temporary.cleanup());
        return layer.hard_link(folder, path, linked);
    }();
    if (!kept && copied(layer, folder, path, linked, temporary.cleanup()))
        kept = {};
    if (kept)
        if (const auto renamed = layer.rename_over(folder, linked, backup); !renamed) {
            kept = seen_as(layer, folder, backup, renamed.error());
            if (const auto removed = layer.remove(folder, linked); !removed)
                show_cannot_remove(linked, removed.error());
        }
    temporary.remove_also_on_interruption({});
    return kept;
}

void show_cannot_keep(const text::Text& backup, const text::SystemError& cause)
{
    text::show_error("Cannot keep the earlier file as " + backup + " / Impossible de garder l'ancien fichier sous " + backup
        + text::failure_reason(cause));
}

// What stands under the name now, or none when it cannot be told.
std::optional<FileStamp> stamp_of(FileLayer& layer, const Folder& folder, const std::string& name)
{
    const auto opened = layer.open_for_reading(folder, name);
    if (!opened)
        return std::nullopt;
    auto stamp = layer.stamp(*opened);
    (void)layer.close(*opened);
    return stamp;
}

enum class Swap { Refused, Done, Failed };

// The new file exchanged with whatever stands under the name in one step,
// rather than renamed over it: a save by another program (the translator's
// editor, in place or by a rename of its own) after the comparison would
// otherwise be written over with nothing keeping it. What comes out under
// the temporary's name is removed only when it is the very file compared,
// unchanged since, and it held the new bytes; anything else is kept as the
// backup. Refused when the exchange is, nothing changed, the temporary
// named for removal on an interruption again; on a failure, whatever stood
// under the name is put back and the failure shown.
Swap swapped_into_place(FileLayer& layer, const Folder& folder, const std::string& path, const text::Text& backup,
    const FileStamp& compared, bool differed, Temporary& temporary, text::Text& kept_as)
{
    const std::string swapped = temporary.name();
    // Once exchanged, the temporary's name may hold the translator's file:
    // no interruption may remove it. One that comes first leaves the new
    // file behind, which loses nothing.
    temporary.kept_on_interruption();
    if (!layer.exchange(folder, swapped, path)) {
        temporary.remove_also_on_interruption({});
        return Swap::Refused;
    }
    temporary.renamed();
    if (!differed && stamp_of(layer, folder, swapped) == compared) {
        if (const auto removed = layer.remove(folder, swapped); !removed)
            show_cannot_remove(swapped, removed.error());
        return Swap::Done;
    }
    if (const auto renamed = layer.rename_over(folder, swapped, backup); !renamed) {
        show_cannot_keep(backup, seen_as(layer, folder, backup, renamed.error()));
        // Left under the temporary's name when it cannot be put back.
        if (layer.exchange(folder, swapped, path))
            if (const auto removed = layer.remove(folder, swapped); !removed)
                show_cannot_remove(swapped, removed.error());
        return Swap::Failed;
    }
    kept_as = backup;
    return Swap::Done;
}

// The pieces written under a temporary name beside the file of path, put
// on the disk, compared with the earlier file, which is kept when asked,
// then put in its place, and the folder's names put on the disk.
text::FileResultFlag replace_locked(FileLayer& layer, const Folder& folder, const text::Text& name,
    const std::string& path, bool exists, const text::Pieces& pieces, EarlierFile earlier, text::Text& kept_as)
{
    Temporary temporary(layer, folder);
    if (const auto created = temporary.create(path, path); !created) {
        show_cannot_create_beside(folder, name, path, created.error());
        return text::FAILURE;
    }
    layer.reserve_room(*temporary.handle(), static_cast<std::int64_t>(pieces.total_size()));
    // The earlier file is compared with each block as it is written, while
    // the block is still in the cache: one read of it, and no second pass
    // over the pieces, which lie all over the texts.
    std::optional<EarlierBytes> earlier_bytes;
    if (earlier == EarlierFile::KeptIfDifferent && exists)
        earlier_bytes.emplace(layer, folder, path, pieces.total_size());
    if (write_and_close(layer, temporary.handle(), pieces, Flushing::Flushed, earlier_bytes ? &*earlier_bytes : nullptr)
        != text::SUCCESS) {
        temporary.discard();
        return text::FAILURE;
    }

    const text::Text backup = kept_name_of(path);
    const bool keeps = earlier_bytes && !earlier_bytes->same();
    const auto compared = earlier_bytes ? earlier_bytes->stamp() : std::nullopt;
    const auto swapped
        = compared ? swapped_into_place(layer, folder, path, backup, *compared, keeps, temporary, kept_as) : Swap::Refused;
    if (swapped == Swap::Failed)
        return text::FAILURE;
    if (swapped == Swap::Refused) {
        if (const auto kept = keeps ? keep_earlier(layer, folder, path, backup, temporary) : text::Status(); !kept) {
            show_cannot_keep(backup, kept.error());
            temporary.discard();
            return text::FAILURE;
        }
        if (const auto renamed = layer.rename_over(folder, temporary.name(), path); !renamed) {
            text::show_error("Impossible de remplacer le fichier " + name + "." + text::failure_reason(renamed.error()));
            temporary.discard();
            return text::FAILURE;
        }
        temporary.renamed();
        if (keeps)
            kept_as = backup;
    }
    // Without it a power cut could bring back the folder as it was, the
    // new file gone or empty.
    if (const auto flushed = layer.flush_folder(folder, folder_of(path)); !flushed) {
        show_short_write(flushed.error());
        return text::FAILURE;
    }
    return text::SUCCESS;
}

}

text::FileResultFlag replace_whole_file(
    const Folder& folder, const text::Text& name, const text::Pieces& pieces, EarlierFile earlier, text::Text& kept_as)
{
    kept_as.clear();
    auto& layer = file_layer();
    const auto target = output_target(layer, folder, name);
    // One of the process's own descriptors takes the bytes where it writes.
    if (target.descriptor) {
        const auto handle = layer.open_own_descriptor(*target.descriptor);
        if (!handle) {
            show_cannot_open(name, handle.error());
            return text::FAILURE;
        }
        std::optional<FileHandle> open = *handle;
        return write_and_close(layer, open, pieces, Flushing::Unflushed);
    }

    // What stands there is known from the opened file, never from a look at
    // the name that another program could change before the open.
    bool exists = false;
    if (const auto opened = layer.open_existing_for_writing(folder, target.path)) {
        // A device, a pipe or a terminal takes the bytes where it stands.
        if (opened->kind == FileKind::Other) {
            std::optional<FileHandle> open = opened->handle;
            return write_and_close(layer, open, pieces, Flushing::Unflushed);
        }
        (void)layer.close(opened->handle);
        exists = true;
    } else if (!names_nothing(opened.error())) {
        // A folder, a file that may not be written (though its folder would
        // let it be replaced), a pipe that nothing reads.
        show_cannot_open(name, seen_as(layer, folder, target.path, opened.error()));
        return text::FAILURE;
    }

    const FolderLock lock(layer, folder, folder_of(target.path));
    if (lock.busy()) {
        text::show_error("Another update is writing " + name + ": try again when it ends / Une autre mise à jour écrit "
            + name + " : réessayez quand elle sera finie");
        return text::FAILURE;
    }
    return replace_locked(layer, folder, name, target.path, exists, pieces, earlier, kept_as);
}

}
