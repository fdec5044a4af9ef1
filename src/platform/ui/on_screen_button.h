#pragma once
// An on-screen button: pressing it with a finger or the mouse holds its control down (1) until
// the pointer lifts.
#include "platform/ui/on_screen_control.h"

namespace engine {

class OnScreenButton : public OnScreenControl,
                       public IPointerDownHandler,
                       public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};

}  // namespace engine
