#include "ui/window_font.h"

#include "window/window_look.h"

#include <QFontDatabase>

namespace ui {

const QStringList& window_font_families()
{
    // The window was drawn for "MS Sans Serif". Where it is missing, only a
    // narrow sans serif will do: at the same size a regular-width one such
    // as DejaVu Sans makes the bold French captions wider than their
    // 665-pixel buttons.
    static const QStringList families { QString::fromUtf8(WINDOW_FONT_FAMILY.data(), WINDOW_FONT_FAMILY.size()),
        "DejaVu Sans Condensed", "Nimbus Sans" };
    return families;
}

QFont window_font()
{
    QFont font;
    bool found = false;
    for (const auto& family : window_font_families()) {
        if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            found = true;
            break;
        }
    }
    if (!found)
        font.setStretch(QFont::SemiCondensed);
    // Eight points at 96 dots per inch, fixed in pixels: the controls have
    // fixed pixel sizes, so a denser screen must not make the text grow.
    font.setPixelSize(WINDOW_FONT_PIXELS);
    font.setWeight(QFont::Normal);
    // Whole-pixel glyphs, crisp as the bitmap font the window was drawn
    // for, and at this size narrower: "Version : 20/02/2014" fits its
    // 102-pixel label only so.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}
