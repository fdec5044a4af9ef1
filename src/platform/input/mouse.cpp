/*
 * Registers the mouse's controls by name and keeps pointers to those with accessors; the left
 * button must exist before "press" is derived from it.
 */
#include "platform/input/mouse.h"

namespace engine {

Mouse::Mouse() : InputDevice("Mouse", {"Mouse", "Pointer"}) {
    position_ = &AddVector2("position");
    delta_ = &AddVector2("delta");
    scroll_ = &AddVector2("scroll");
    left_ = &AddButton("leftButton");
    right_ = &AddButton("rightButton");
    middle_ = &AddButton("middleButton");
    AddButton("forwardButton");
    AddButton("backButton");
    AddDerivedButton("press", {left_});
}

}  // namespace engine
