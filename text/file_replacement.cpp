#include "text/file_replacement.h"

#include "text/error_box.h"
#include "text/file_layer.h"
#include "text/pieces_writing.h"
#include "text/same_content.h"

#include <optional>
#include <random>
#include <string>

namespace text {

namespace {

void show_cannot_open(const Text& name)
{
    show_error("Impossible d'ouvrir le fichier " + name + " en écriture.");
}

// Writes the pieces into the open file and closes it, showing each
// failure; each block written also goes to written, when there is one.
// The handle is left to its owner until it is closed, so that an exception
// on the way still closes it.
FileResultFlag write_and_close(
    FileLayer& layer, std::optional<FileHandle>& open, const Pieces& pieces, WrittenBlocks* written = nullptr)
{
    FileResultFlag flag = SUCCESS;
    if (!write_pieces(layer, *open, pieces, written)) {
        show_error("Ecriture du texte impossible. Disque dur plein? ");
        flag = FAILURE;
    }
    const auto handle = *open;
    open.reset();
    if (const auto closed = layer.close(handle); !closed) {
        show_error("Erreur lors de fermeture de fichier écr. n°" + std::to_string(shown_error_number(closed.error())));
        flag = FAILURE;
    }
    return flag;
}

// A device, a pipe or a terminal takes the bytes where it stands.
FileResultFlag write_directly(FileLayer& layer, const Text& name, const Pieces& pieces)
{
    const auto opened = layer.open_for_writing(name);
    if (!opened) {
        show_cannot_open(name);
        return FAILURE;
    }
    std::optional<FileHandle> handle = *opened;
    return write_and_close(layer, handle, pieces);
}

std::string random_characters()
{
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof ALPHABET - 2);
    std::string characters(6, ' ');
    for (auto& character : characters)
        character = ALPHABET[pick(source)];
    return characters;
}

// A new file beside the target, named after it so that the translator
// recognises one left by a process killed outright, and removed unless it
// has taken the target's name: on a failure, on an exception, and, while
// it exists, on an interruption of the process.
class Temporary {
public:
    explicit Temporary(FileLayer& layer)
        : m_layer(layer)
    {
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary()
    {
        // Already failing: a failed close of a file about to go says
        // nothing more.
        if (m_handle)
            (void)m_layer.close(*m_handle);
        if (!m_name.empty())
            (void)m_layer.remove(m_name);
        m_layer.remove_if_interrupted({});
    }

    // Named for removal on an interruption before it exists, so that no
    // moment leaves it behind.
    bool create(const Text& target)
    {
        constexpr int ATTEMPTS = 20;
        for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
            auto name = target + ".tmp" + random_characters();
            m_layer.remove_if_interrupted(name);
            if (const auto handle = m_layer.create_new(name, target)) {
                m_name = std::move(name);
                m_handle = *handle;
                return true;
            }
            // Only a name already taken is worth another try.
            if (m_layer.kind_of(name) == FileKind::Absent)
                break;
        }
        m_layer.remove_if_interrupted({});
        return false;
    }

    const std::string& name() const { return m_name; }

    // Open until whoever closes it resets it.
    std::optional<FileHandle>& handle() { return m_handle; }

    // It has become the target: nothing is left to remove.
    void renamed()
    {
        m_name.clear();
    }

private:
    FileLayer& m_layer;
    std::string m_name;
    std::optional<FileHandle> m_handle;
};

}

FileResultFlag replace_whole_file(const Text& name, const Pieces& pieces, EarlierFile earlier, Text& kept_as)
{
    kept_as.clear();
    auto& layer = file_layer();
    const auto kind = layer.kind_of(name);
    switch (kind) {
    case FileKind::Folder:
        show_cannot_open(name);
        return FAILURE;
    case FileKind::Other:
        return write_directly(layer, name, pieces);
    case FileKind::Regular:
        // The folder may allow what the file itself does not.
        if (!layer.may_write(name)) {
            show_cannot_open(name);
            return FAILURE;
        }
        break;
    case FileKind::Absent:
        break;
    }

    Temporary temporary(layer);
    if (!temporary.create(name)) {
        show_cannot_open(name);
        return FAILURE;
    }
    layer.reserve_room(*temporary.handle(), static_cast<std::int64_t>(pieces.total_size()));
    // The earlier file is compared with each block as it is written, while
    // the block is still in the cache: one read of it, and no second pass
    // over the pieces, which lie all over the texts.
    std::optional<EarlierBytes> earlier_bytes;
    if (earlier == EarlierFile::KeptIfDifferent && kind == FileKind::Regular)
        earlier_bytes.emplace(layer, name, pieces.total_size());
    if (write_and_close(layer, temporary.handle(), pieces, earlier_bytes ? &*earlier_bytes : nullptr) != SUCCESS)
        return FAILURE;

    // Kept by renaming: a link under the kept name is replaced, never
    // written through.
    const Text backup = kept_name_of(name);
    const bool keeps = earlier_bytes && !earlier_bytes->same();
    if (keeps && !layer.rename_over(name, backup)) {
        show_error("Cannot keep the earlier file as " + backup + " / Impossible de garder l'ancien fichier sous "
            + backup);
        return FAILURE;
    }
    if (!layer.rename_over(temporary.name(), name)) {
        show_error("Impossible de remplacer le fichier " + name + ".");
        // The earlier file goes back where it was.
        if (keeps)
            (void)layer.rename_over(backup, name);
        return FAILURE;
    }
    temporary.renamed();
    if (keeps)
        kept_as = backup;
    return SUCCESS;
}

}
