/*
 * Holds the window's design as a constant table and turns it into pixel places for a given density
 * and client size. Lengths from the table go through scaled, while line heights and client sizes
 * arrive in real pixels and are used as they are. growing_places starts from the scaled layout and
 * adds the surplus over client_size_at_start, so nothing is remembered between calls.
 */
#include "window/form_layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#ifndef QV_VERSION_LABEL
#error "QV_VERSION_LABEL must be defined by the build"
#endif

namespace ui {

namespace {

constexpr int STATUS_MARGIN = 2;

using enum ControlKind;
using enum Background;

// growing_places looks up "Aide" by name and TAB_ORDER repeats the names of the memo and buttons,
// so renaming an entry means changing those too.
constexpr ControlSpec CONTROLS[] = {
    { "En_Cours", Label, { 0, -1, 128, 13 }, "In progress / En cours", true, Red, false },
    { "Label4", Label, { 552, 1, 102, 13 }, QV_VERSION_LABEL, false, Yellow, true },
    { "Vantor_updating", Button, { 0, 15, 665, 18 },
        "Update of Vantor_English_to_another_language.TXT with Skeleton_Vantor_English_to_another_language.TXT",
        true, ButtonFace, true },
    // The final space is the caption's own.
    { "Quorila_updating", Button, { 0, 35, 665, 18 },
        "Update of Quorila_English_to_another_language.TXT with Skeleton_Quorila_English_to_another_language.TXT ",
        true, ButtonFace, true },
    { "MIS_A_JOUR_VANTOR", Button, { 0, 55, 665, 18 },
        "Mise à jour de Vantor_français_vers_autre_langue.TXT avec Squelette_Vantor_français_vers_autre_langue.TXT",
        true, ButtonFace, true },
    { "Mise_a_jour_Quorila", Button, { 0, 75, 665, 18 },
        "Mise à jour de Quorila_français_vers_autre_langue.TXT avec Squelette_Quorila_français_vers_autre_langue.TXT",
        true, ButtonFace, true },
    // One pixel from the client area's right and bottom edges.
    { "Aide", Memo, { 1, 94, 664, 209 }, "", false, ButtonFace, true },
};

}

std::span<const ControlSpec> controls()
{
    return CONTROLS;
}

// The reference points into the constant table, so it stays valid while the program runs.
const ControlSpec& control_named(std::string_view name)
{
    for (const auto& control : CONTROLS)
        if (control.name == name)
            return control;
    throw std::logic_error("no control " + std::string(name));
}

int scaled(int length, int dpi)
{
    // Widened before multiplying, so that a large length cannot overflow int.
    const long long product = static_cast<long long>(length) * dpi;
    const long long half = DESIGN_DPI / 2;
    // Division truncates toward zero, so a negative product is negated, rounded and negated back:
    // -1 at 144 gives 144 + 48 = 192, then 2, then -2.
    return static_cast<int>(product >= 0 ? (product + half) / DESIGN_DPI : -((-product + half) / DESIGN_DPI));
}

Rect scaled(const Rect& place, int dpi)
{
    return { scaled(place.left, dpi), scaled(place.top, dpi), scaled(place.width, dpi), scaled(place.height, dpi) };
}

int status_area_height(int line_height, int dpi)
{
    return static_cast<int>(STATUS_LINE_COUNT) * line_height + 2 * scaled(STATUS_MARGIN, dpi);
}

std::array<Rect, STATUS_LINE_COUNT> status_line_places(int status_width, int line_height, int dpi)
{
    const int margin = scaled(STATUS_MARGIN, dpi);
    // An area narrower than its two margins gets lines of zero width, never negative.
    const int width = std::max(0, status_width - 2 * margin);
    std::array<Rect, STATUS_LINE_COUNT> places {};
    for (std::size_t k = 0; k < places.size(); ++k)
        places[k] = { margin, margin + static_cast<int>(k) * line_height, width, line_height };
    return places;
}

Size client_size_at_start(int line_height, int dpi)
{
    return { scaled(CLIENT_SIZE.width, dpi), scaled(CLIENT_SIZE.height, dpi) + status_area_height(line_height, dpi) };
}

GrowingPlaces growing_places(Size client, int line_height, int dpi)
{
    const auto start = client_size_at_start(line_height, dpi);
    // The surplus is already in real pixels and must not be scaled again: at 144, a client 1009
    // wide over a start of 999 adds 10 to the memo's 996.
    const int wider = std::max(0, client.width - start.width);
    const int taller = std::max(0, client.height - start.height);
    const int width = start.width + wider;

    GrowingPlaces places {};
    places.aide = scaled(control_named("Aide").place, dpi);
    places.aide.width += wider;
    places.aide.height += taller;
    places.status_area = { 0, scaled(CLIENT_SIZE.height, dpi) + taller, width, status_area_height(line_height, dpi) };
    places.status_lines = status_line_places(width, line_height, dpi);
    return places;
}

}
