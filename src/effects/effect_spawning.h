#pragma once
// What the projectiles and props share when they leave something behind: copies of effect
// templates and a clip drawn from a list. A template that was never set is a missing reference:
// it is logged through the kit's log and nothing is made, and the caller goes on.
#include <memory>
#include <vector>

#include "platform/core/prefab.h"
#include "platform/math/math.h"

namespace engine {
class AudioClip;
class AudioSource;
class Component;
class GameObject;
}  // namespace engine

namespace Velmora::Brackfield {

// A copy of `effect` placed at `position` with `rotation`, or nullptr (logged) when the template
// is empty. `owner` names the component whose reference is missing.
engine::GameObject* SpawnEffect(const engine::Prefab& effect, const engine::Vector3& position,
                                const engine::Quaternion& rotation, const engine::Component& owner);

// An entry drawn uniformly from `templates`; an empty template when there is none.
engine::Prefab PickTemplate(const std::vector<engine::Prefab>& templates);

// Plays a clip drawn uniformly from `clips` on `source`; nothing without a source or clips.
void PlayRandomClip(engine::AudioSource* source,
                    const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

}  // namespace Velmora::Brackfield
