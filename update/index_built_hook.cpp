/*
 * Holds one process-wide callback that the setter replaces and the teller calls when it is not
 * empty.
 */
#include "update/index_built_hook.h"

#include <utility>

namespace update {

namespace {

IndexBuiltHook& installed_hook()
{
    static IndexBuiltHook hook;
    return hook;
}

}

void set_index_built_hook(IndexBuiltHook hook)
{
    installed_hook() = std::move(hook);
}

void tell_index_built()
{
    if (auto& hook = installed_hook())
        hook();
}

}
