/*
 * Swaps the sight's lens between its own material and the hidden one as aiming starts and stops; a
 * material index other than 0 leaves the renderer untouched.
 */
#include "character/scope.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace Velmora::Brackfield {

void Scope::Awake() {
    meshRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
    // Must be saved before Start, whose OnAimStop call puts the hidden material in its place.
    if (ValidMaterialIndex()) materialDefault = meshRenderer->sharedMaterial();
}

void Scope::Start() {
    OnAimStop();
}

bool Scope::ValidMaterialIndex() const {
    return meshRenderer && materialIndex == 0;
}

void Scope::OnAimStop() {
    if (ValidMaterialIndex()) meshRenderer->set_sharedMaterial(materialHidden);
}

void Scope::OnAim() {
    if (ValidMaterialIndex()) meshRenderer->set_sharedMaterial(materialDefault);
}

}  // namespace Velmora::Brackfield
