#pragma once
// Sits beside a weapon's own animator and carries its clip events to the weapon.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {

class WeaponBehaviour;

class WeaponAnimationEventHandler : public engine::Component {
public:
    engine::Ref<WeaponBehaviour> weapon;

    WeaponAnimationEventHandler();
    void Awake() override;
    void OnEjectCasing();
};

}  // namespace Velmora::Brackfield
