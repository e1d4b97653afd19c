#pragma once

#include "text/error_box.h"
#include "files/file_layer.h"

#include <functional>
#include <optional>
#include <string>

namespace update {

class WordingIndex;

// The in-progress indicator: called with true when the merge starts (it
// must show at once, though the run keeps the thread) and with false when
// the run is over.
using ProgressIndicator = std::function<void(bool in_progress)>;

// Called by a run once it has built the old file's index, before it reads
// the skeleton's lines, with the index complete: a front end may start
// work of its own there, on other threads, that reads the index. The index
// lives as long as the run; the work must have ended before the run does.
using IndexBuiltNotice = std::function<void(const WordingIndex& index)>;

// What a front end gives a run when it starts it. An empty indicator or
// notice does nothing; an empty error box or file layer leaves those in use
// on the thread that starts the run (by default a line on standard error
// and the system's files; a test may have made its own doubles the ones in
// use, see ScopedErrorBox and ScopedFileLayer).
struct RunHooks {
    text::ErrorBox error_box;
    ProgressIndicator in_progress;
    IndexBuiltNotice index_built;
    files::FileLayer* file_layer = nullptr;

    void show_error(const std::string& message) const;
    void show_in_progress(bool in_progress) const;
    files::FileLayer& files() const { return file_layer ? *file_layer : files::file_layer(); }
};

// For the life of a scope, the text and file routines called on this
// thread show their messages in the hooks' error box and work through the
// hooks' file layer; then what was there before again.
class HooksInUse {
public:
    explicit HooksInUse(const RunHooks& hooks);
    HooksInUse(const HooksInUse&) = delete;
    HooksInUse& operator=(const HooksInUse&) = delete;

private:
    std::optional<text::ScopedErrorBox> m_box;
    files::ScopedFileLayer m_layer;
};

}
