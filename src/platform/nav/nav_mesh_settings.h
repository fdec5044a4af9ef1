#pragma once
// NavMeshSettings: placed in a scene, says how that scene's navigation mesh is baked when the
// scene loads. Without one the settings registered for the scene's name apply, or the defaults.
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_build_settings.h"

namespace engine {

class NavMeshSettings : public Component {
public:
    NavMeshBuildSettings settings;

    // Brings up the world's navigation, so that the scene is baked as it loads.
    void Awake() override;
};

}  // namespace engine
