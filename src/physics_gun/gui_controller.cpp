/*
 * Shows or hides a text label with the physics gun's snapping mode and words it by the chosen
 * axes, driven by two events it subscribes to at start.
 */
#include "physics_gun/gui_controller.h"

#include "physics_gun/physics_gun_interaction_behavior.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Velmora::Brackfield {

namespace {
void ShowLabel(const engine::Ref<engine::Text>& label, bool shown) {
    if (engine::Text* text = label.get()) text->gameObject().SetActive(shown);
}
}  // namespace

void GUIController::Start() {
    if (!_gun) _gun = PhysicsGunInteractionBehavior::FindInScene();
    PhysicsGunInteractionBehavior* gun = _gun.get();
    if (!gun) return;
    gun->OnRotationSnapped.AddListener(*this, &GUIController::OnRotationSnapped);
    gun->OnAxisChanged.AddListener(*this, &GUIController::OnAxisChange);
    // The events fire on a change of mode, so the label's hidden starting state is set here.
    ShowLabel(_rotationText, false);
}

void GUIController::OnRotationSnapped(bool snapped) {
    ShowLabel(_rotationText, snapped);
    UpdateText();
}

void GUIController::OnAxisChange(bool axis) {
    // Remembered while the label is hidden too, so the next snap shows the right words.
    _objectAxis = axis;
    UpdateText();
}

void GUIController::UpdateText() {
    engine::Text* text = _rotationText.get();
    if (!text) return;
    text->set_text(_objectAxis ? kObjectAxisText : kPlayerAxisText);
}

}  // namespace Velmora::Brackfield
