/*
 * Lets a weapon ask for its fitted attachments without knowing how they were chosen.
 */
#pragma once
// Which of a weapon's attachments are fitted.
#include "platform/core/component.h"

namespace Velmora::Brackfield {

class GripBehaviour;
class LaserBehaviour;
class MagazineBehaviour;
class MuzzleBehaviour;
class ScopeBehaviour;

class WeaponAttachmentManagerBehaviour : public engine::Component {
public:
    // These getters may return null when nothing is fitted, so callers test the result.
    virtual ScopeBehaviour* GetEquippedScope() const = 0;
    virtual ScopeBehaviour* GetEquippedScopeDefault() const = 0;
    // Weapon may ask for this before its own Start, to learn its capacity early.
    virtual MagazineBehaviour* GetEquippedMagazine() const = 0;
    virtual MuzzleBehaviour* GetEquippedMuzzle() const = 0;
    virtual LaserBehaviour* GetEquippedLaser() const = 0;
    virtual GripBehaviour* GetEquippedGrip() const = 0;
};

}  // namespace Velmora::Brackfield
