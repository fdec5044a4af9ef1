#pragma once
// The base of every display element: it finds the player character, its inventory and, every
// frame, the equipped weapon, then ticks.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {
class CharacterBehaviour;
class IGameModeService;
class InventoryBehaviour;
class WeaponBehaviour;
}  // namespace Velmora::Brackfield

namespace Velmora::Brackfield::Interface {

class Element : public engine::Component {
public:
    void Awake() override;
    // Does nothing without an inventory.
    void Update() override;

    virtual void Tick() {}

    IGameModeService* gameModeService = nullptr;
    engine::Ref<CharacterBehaviour> characterBehaviour;
    engine::Ref<InventoryBehaviour> inventoryBehaviour;
    engine::Ref<WeaponBehaviour> equippedWeaponBehaviour;
};

// The base of the text elements; it adds nothing.
class ElementText : public Element {};

}  // namespace Velmora::Brackfield::Interface
