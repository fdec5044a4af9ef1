#pragma once
// A button: its onClick listeners run when a pointer presses and releases over it while it is
// interactable. A press that leaves the button before the release does not click.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button();
    UiEvent<> onClick;

    // Clicks from code, as a pointer would.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
