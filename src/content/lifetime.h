#pragma once
// Removes its object a while after it appears, so effects and limp bodies do not pile up over a
// long match.
#include "platform/core/component.h"

namespace content {

class Lifetime : public engine::Component {
public:
    float seconds = 5.0f;
    void Start() override;
};

}  // namespace content
