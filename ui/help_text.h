#pragma once

#include <QString>

namespace ui {

// The text of the help memo: 74 lines joined by line feeds, the last two
// empty.
QString help_text();

}
