#pragma once
// The display's icons of a weapon's attachments, drawn in code as white silhouettes (the display
// tints them): a magazine, a scope, a grip, a laser and a muzzle. Drawn once and shared.
#include <memory>

namespace engine {
class Sprite;
}

namespace content {

enum class AttachmentPicture { Magazine, Scope, Grip, Laser, Muzzle };
std::shared_ptr<engine::Sprite> AttachmentIcon(AttachmentPicture picture);

}  // namespace content
