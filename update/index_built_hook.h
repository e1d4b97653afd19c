#pragma once

#include <functional>

namespace update {

// Called by a run once it has built the old file's index, before it reads
// the skeleton's lines: a front end may start work of its own there, on
// other threads, that reads the old file's tables (INDEX_LIBELLES and the
// others of wording_index.h, complete_index() first). Those stay as they are
// until the next run starts; the work must have ended by then. Set by the
// front end; an empty hook does nothing.
using IndexBuiltHook = std::function<void()>;

void set_index_built_hook(IndexBuiltHook hook);

void tell_index_built();

}
