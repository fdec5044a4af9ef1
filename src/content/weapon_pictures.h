#pragma once
// The display's pictures of the weapons and their attachments, drawn in code as white
// silhouettes (the display tints them): a side view of each kind of weapon, and small icons of a
// magazine, a scope, a grip, a laser and a muzzle. Drawn once and shared.
#include <memory>

#include "content/first_person_weapons.h"

namespace engine {
class Sprite;
}

namespace content {

std::shared_ptr<engine::Sprite> WeaponPicture(WeaponKind kind);

enum class AttachmentPicture { Magazine, Scope, Grip, Laser, Muzzle };
std::shared_ptr<engine::Sprite> AttachmentIcon(AttachmentPicture picture);

}  // namespace content
