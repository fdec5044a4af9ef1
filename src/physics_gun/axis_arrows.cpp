/*
 * Shows three arrows at the held object and turns them to the gun's current axes. The gun's
 * rotation event switches them on or off through EnableArrows, and Update moves them while they
 * are on and something is held.
 */
#include "physics_gun/axis_arrows.h"

#include "physics_gun/physics_gun_interaction_behavior.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace Velmora::Brackfield {

using engine::Vector3;

void AxisArrows::Start() {
    // Hides the arrows before subscribing, since the gun reports only changes of the mode and
    // sends no initial value.
    EnableArrows(false);
    if (!_gun) _gun = PhysicsGunInteractionBehavior::FindInScene();
    if (PhysicsGunInteractionBehavior* gun = _gun.get())
        gun->OnRotation.AddListener(*this, &AxisArrows::EnableArrows);
}

void AxisArrows::EnableArrows(bool enable) {
    _arrowActive = enable;
    for (const auto& arrow : {XAxis, YAxis, ZAxis}) {
        engine::GameObject* go = arrow.get();
        if (!go) continue;
        go->SetActive(enable);
        // Hidden arrows go back to their parent's origin, because SetArrowPos had moved them in
        // world space.
        if (!enable) go->transform().set_localPosition(Vector3(0.0f));
    }
}

void AxisArrows::Update() {
    PhysicsGunInteractionBehavior* gun = _gun.get();
    if (!_arrowActive || !gun) return;
    if (engine::Transform* held = gun->CurrentGrabbedTransform())
        SetArrowPos(gun->CurrentUp(), gun->CurrentRight(), gun->CurrentForward(), *held);
}

void AxisArrows::SetArrowPos(const Vector3& up, const Vector3& right, const Vector3& forward,
                             const engine::Transform& t) {
    const Vector3 worldUp(0.0f, 1.0f, 0.0f);
    auto place = [&](const engine::Ref<engine::GameObject>& arrow, const Vector3& axis) {
        engine::GameObject* go = arrow.get();
        if (!go) return;
        go->transform().set_position(t.position());
        // Turns the model's up direction onto the axis; for the up axis of an upright frame this
        // is no rotation at all.
        go->transform().set_rotation(engine::FromToRotation(worldUp, axis));
    };
    place(XAxis, right);
    place(YAxis, up);
    place(ZAxis, forward);
}

}  // namespace Velmora::Brackfield
