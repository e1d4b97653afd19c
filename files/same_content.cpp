/*
 * Compares a file with bytes handed over in parts, holding one block of the file at a time. The
 * constructor opens the file, take matches parts against blocks whatever their boundaries, and
 * same checks that nothing is left over. The first difference or failure sets m_differs for good,
 * and later parts are then skipped.
 */
#include "files/same_content.h"

#include <algorithm>
#include <cstring>

namespace files {

namespace {

constexpr std::int64_t BLOCK = 64 * 1024;

}

EarlierBytes::EarlierBytes(FileLayer& layer, const Folder& folder, const std::string& name, std::size_t size)
    : m_layer(layer)
{
    const auto opened = layer.open_for_reading(folder, name);
    if (!opened) {
        m_differs = true;
        return;
    }
    m_handle = *opened;
    m_stamp = layer.stamp(*m_handle);
    if (const auto told = layer.size_hint(*m_handle); told && *told != static_cast<std::int64_t>(size)) {
        m_differs = true;
        close();
        return;
    }
    m_block = std::make_unique_for_overwrite<char[]>(BLOCK);
}

EarlierBytes::~EarlierBytes()
{
    close();
}

void EarlierBytes::close()
{
    if (!m_handle)
        return;
    if (!m_layer.close(*m_handle))
        m_differs = true;
    m_handle.reset();
}

// Needs the open file and the block, which are there while m_differs is false. A file of exactly
// 65536 bytes fills the first read without showing its end; the second gives 0 and returns false.
bool EarlierBytes::refill()
{
    if (m_at_end)
        return false;
    const auto count = m_layer.read(*m_handle, m_block.get(), BLOCK);
    if (!count) {
        m_differs = true;
        return false;
    }
    // A read gives fewer bytes than asked only at the end of the file.
    m_at_end = *count < BLOCK;
    m_unread = { m_block.get(), static_cast<std::size_t>(*count) };
    return *count > 0;
}

void EarlierBytes::take(std::string_view part)
{
    while (!m_differs && !part.empty()) {
        if (m_unread.empty() && !refill()) {
            m_differs = true;
            return;
        }
        const auto size = std::min(part.size(), m_unread.size());
        if (std::memcmp(part.data(), m_unread.data(), size) != 0) {
            m_differs = true;
            return;
        }
        part.remove_prefix(size);
        m_unread.remove_prefix(size);
    }
}

bool EarlierBytes::same()
{
    // m_differs comes first, as refill cannot run without an open file.
    if (!m_differs && (!m_unread.empty() || refill()))
        m_differs = true;
    // Closed before answering: a failed close also sets m_differs.
    close();
    return !m_differs;
}

bool holds_exactly(FileLayer& layer, const Folder& folder, const std::string& name, const text::Pieces& pieces)
{
    EarlierBytes earlier(layer, folder, name, pieces.total_size());
    for (std::size_t k = 0; k < pieces.count(); ++k)
        earlier.take(pieces.piece(k));
    return earlier.same();
}

}
