#include "window/window_look.h"

namespace ui {

Colour colour_of(Background background)
{
    switch (background) {
    case Background::Red:
        return { 255, 0, 0 };
    case Background::Yellow:
        return { 255, 255, 0 };
    case Background::ButtonFace:
        break;
    }
    // Only a mistake asks for it: a face paints the button face with the
    // system's own colour.
    return { 192, 192, 192 };
}

}
