#pragma once

#include <string>
#include <string_view>

namespace ui {

// The window's caption, before the folder it works in.
inline constexpr std::string_view CAPTION
    = "Quorila and Vantor languages files updating / Mise à jour des fichiers de language Quorila et Vantor";

// The caption of every error box.
inline constexpr std::string_view ERROR_BOX_TITLE = "Error / Erreur";

// The caption, " - ", then the folder as the face shows it.
std::string window_caption(const std::string& shown_folder);

}
