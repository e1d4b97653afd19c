/*
 * Composes the bilingual message when the failure is made or named, so what() only returns a
 * stored string.
 */
#include "text/range_failure.h"

#include "text/line_table.h"

#include <utility>

namespace text {

namespace {

std::string message_naming(const std::string& file_name)
{
    const auto limit = std::to_string(MAX_LIGNES);
    return "More than " + limit + " lines in the file / Plus de " + limit
        + " lignes dans le fichier " + file_name;
}

}

RangeFailure::RangeFailure()
    : m_message(message_naming({}))
{
}

void RangeFailure::set_file_name(std::string name)
{
    m_file_name = std::move(name);
    // Rebuilt whole, so a second name replaces the first.
    m_message = message_naming(m_file_name);
}

}
