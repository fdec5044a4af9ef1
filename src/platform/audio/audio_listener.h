#pragma once
// The ears of the scene, usually on the camera's object. The audio mix follows the listener that
// was enabled last.
#include "platform/core/component.h"

namespace engine {

class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
