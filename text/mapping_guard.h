#pragma once

#include <span>

namespace text {

// Mappings of input files, which another program may shrink while a run
// reads them: the pages past the new end go, and a read there raises
// SIGBUS. For a guarded mapping the handler puts zero-filled pages in their
// place, the read goes on, and the mapping is marked as having lost pages;
// any other SIGBUS has the effect it had before. POSIX only.

// False when no more mappings can be guarded at once (then the caller
// should not keep the mapping).
bool guard_mapping(std::span<const char> mapping);

// Before the mapping is unmapped: its addresses may then serve anything.
void unguard_mapping(std::span<const char> mapping);

// Whether zeros replaced pages of a guarded mapping.
bool mapping_lost_pages(std::span<const char> mapping);

}
