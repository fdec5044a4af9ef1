/*
 * Makes copies of effect templates and draws random entries from lists for the projectile,
 * explosion and impact components. Emptiness is tested before any copy or draw, so callers may
 * pass unset templates, a null source or empty lists.
 */
#include "effects/effect_spawning.h"

#include "kit/log.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace Velmora::Brackfield {

using namespace engine;

GameObject* SpawnEffect(const Prefab& effect, const Vector3& position, const Quaternion& rotation,
                        const Component& owner) {
    if (!effect) {
        Log::ReferenceError(owner, owner.gameObject());
        return nullptr;
    }
    return &Instantiate(effect, position, rotation);
}

Prefab PickTemplate(const std::vector<Prefab>& templates) {
    if (templates.empty()) return {};
    // The draw must leave out its upper bound: with three templates the valid indices are 0, 1 and
    // 2, and 3 would read past the end.
    return templates[size_t(Random::Range(0, int(templates.size())))];
}

void PlayRandomClip(AudioSource* source, const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (!source || clips.empty()) return;
    source->set_clip(clips[size_t(Random::Range(0, int(clips.size())))]);
    source->Play();
}

}  // namespace Velmora::Brackfield
