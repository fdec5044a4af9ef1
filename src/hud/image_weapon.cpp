/*
 * Shows the equipped weapon as separate images, one for the body and one for each kind of
 * attachment. Tick is reached from the base's Update once the weapon handle has been refreshed. It
 * tints the images on its own object, then reads the sprites from the weapon and its attachment
 * manager and passes each attachment to Show, which sets or hides the matching image. Sprites are
 * read afresh on every tick, so a swapped weapon or attachment needs no notification.
 */
#include "hud/image_weapon.h"

#include <memory>

#include "character/grip_behaviour.h"
#include "character/laser_behaviour.h"
#include "character/magazine_behaviour.h"
#include "character/muzzle_behaviour.h"
#include "character/scope_behaviour.h"
#include "character/weapon_attachment_manager_behaviour.h"
#include "character/weapon_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace Velmora::Brackfield::Interface {

namespace {

// The image shows the picture, and only while both the picture and the attachment exist: a
// missing picture hides its image instead of leaving a blank.
template <class Attachment>
void Show(const engine::Ref<engine::Image>& handle, const Attachment* attachment,
          bool hiddenAnyway = false) {
    engine::Image* image = handle.get();
    if (!image) return;
    image->set_sprite(attachment ? attachment->GetSprite() : nullptr);
    image->set_enabled(image->sprite() && attachment && !hiddenAnyway);
}

}  // namespace

void ImageWeapon::Tick() {
    // Plain loop instead of GetComponents: no list is made every frame.
    for (const auto& component : gameObject().components())
        if (auto* image = dynamic_cast<engine::Image*>(component.get()))
            image->set_color(imageColor);

    WeaponBehaviour* weapon = equippedWeaponBehaviour.get();
    // Without a weapon the images keep their last sprites and visibility; only the tint above has
    // been applied.
    if (!weapon) return;
    WeaponAttachmentManagerBehaviour* attachments = weapon->GetAttachmentManager();
    attachmentManagerBehaviour = engine::Ref<WeaponAttachmentManagerBehaviour>(attachments);
    if (engine::Image* body = imageWeaponBody.get()) {
        body->set_sprite(weapon->GetSpriteBody());
        body->set_enabled(body->sprite() != nullptr);
    }

    // A weapon without a manager yields null for every attachment, so Show hides all of their
    // images while the body can stay visible.
    ScopeBehaviour* scopeDefault = attachments ? attachments->GetEquippedScopeDefault() : nullptr;
    ScopeBehaviour* scope = attachments ? attachments->GetEquippedScope() : nullptr;
    Show(imageWeaponScopeDefault, scopeDefault);
    // With the default scope fitted both pointers are equal and only the default image shows; with
    // another scope fitted both images can show, each with its own sprite.
    Show(imageWeaponScope, scope, scope == scopeDefault);
    Show(imageWeaponMagazine, attachments ? attachments->GetEquippedMagazine() : nullptr);
    Show(imageWeaponLaser, attachments ? attachments->GetEquippedLaser() : nullptr);
    Show(imageWeaponGrip, attachments ? attachments->GetEquippedGrip() : nullptr);
    Show(imageWeaponMuzzle, attachments ? attachments->GetEquippedMuzzle() : nullptr);
}

}  // namespace Velmora::Brackfield::Interface
