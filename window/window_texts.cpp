/*
 * Builds the window's title from the fixed caption and the folder.
 */
#include "window/window_texts.h"

namespace ui {

std::string window_caption(const std::string& shown_folder)
{
    return std::string(CAPTION) + " - " + shown_folder;
}

}
