#pragma once

#include "files/file_layer.h"

#include <optional>
#include <string>

namespace files {

// What an output name leads to: the name of the file to replace, links
// followed, or one of the process's own descriptors.
struct OutputTarget {
    // The name after every link is followed: where the new file goes, in
    // that name's folder.
    std::string path;
    // Set when a name such as /dev/stdout stood for one of the process's
    // descriptors: written in place, where the descriptor writes.
    std::optional<int> descriptor;
};

// Follows the links under the name, in the folder, one after the other, until a name that
// is no link (a file, a device, or nothing). A link whose reading fails,
// or too long a chain, leaves the name reached, which then fails to open.
OutputTarget output_target(FileLayer& layer, const Folder& folder, const std::string& name);

// The folder that holds a named file: "." for a bare name.
std::string folder_of(const std::string& path);

}
