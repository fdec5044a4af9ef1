#pragma once
// Base of user-interface components. Its constructor gives the object a RectTransform.
// Pointer hooks come from the interfaces in event_interfaces.h.
#include "platform/core/component.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class UIBehaviour : public Component {
public:
    UIBehaviour();
    RectTransform& rectTransform() const { return *rect_; }
    bool IsActive() const { return isActiveAndEnabled(); }

private:
    RectTransform* rect_;
};

}  // namespace engine
