/*
 * A display element whose Tick copies sprites from the equipped weapon into the image handles
 * below; an empty handle just leaves that picture out.
 */
#pragma once
// The picture of the equipped weapon with its fitted attachments.
#include "hud/element.h"
#include "platform/math/color.h"

namespace engine {
class Image;
}
namespace Velmora::Brackfield {
class WeaponAttachmentManagerBehaviour;
}

namespace Velmora::Brackfield::Interface {

class ImageWeapon : public Element {
public:
    void Tick() override;

    // Written to the images on this object every tick, so a change shows on the next one.
    engine::Color imageColor = engine::Color::white();
    engine::Ref<engine::Image> imageWeaponBody;
    engine::Ref<engine::Image> imageWeaponGrip;
    engine::Ref<engine::Image> imageWeaponLaser;
    engine::Ref<engine::Image> imageWeaponMuzzle;
    engine::Ref<engine::Image> imageWeaponMagazine;
    engine::Ref<engine::Image> imageWeaponScope;
    engine::Ref<engine::Image> imageWeaponScopeDefault;
    // Refreshed by Tick from the current weapon; it keeps its old value while there is no weapon.
    engine::Ref<WeaponAttachmentManagerBehaviour> attachmentManagerBehaviour;
};

}  // namespace Velmora::Brackfield::Interface
