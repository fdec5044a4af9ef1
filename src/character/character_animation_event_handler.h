#pragma once
// Sits beside the arms' animator and carries its clip events to the player character.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {

class CharacterBehaviour;

class CharacterAnimationEventHandler : public engine::Component {
public:
    engine::Ref<CharacterBehaviour> playerCharacter;

    CharacterAnimationEventHandler();
    void Awake() override;

    void OnEjectCasing();
    void OnAmmunitionFill(int amount);
    void OnSetActiveKnife(int active);
    void OnGrenade();
    void OnSetActiveMagazine(int active);
    void OnAnimationEndedBolt();
    void OnAnimationEndedReload();
    void OnAnimationEndedGrenadeThrow();
    void OnAnimationEndedMelee();
    void OnAnimationEndedInspect();
    void OnAnimationEndedHolster();
    void OnSlideBack(int back);
};

}  // namespace Velmora::Brackfield
