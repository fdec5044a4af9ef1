#pragma once
// The sky around the player's camera in a world-swap map; the doorway swaps its material.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class TarvoCamera : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> skyboxRenderer;

    // The one in the scene (the latest created).
    static TarvoCamera* instance();
    static void set_instance(TarvoCamera* camera);

    void Awake() override;
    void SetSkybox(std::shared_ptr<engine::Material> material);
};
