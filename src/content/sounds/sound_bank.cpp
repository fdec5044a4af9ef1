#include "content/sounds/sound_bank.h"

#include <initializer_list>

#include "content/sounds/effect_sounds.h"
#include "content/sounds/footstep_sounds.h"
#include "content/sounds/menu_tune.h"
#include "content/sounds/nextbot_voices.h"
#include "content/sounds/ui_sounds.h"
#include "content/sounds/weapon_sounds.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {

int GenerateEverySound() {
    int count = 0;
    auto made = [&count](const std::shared_ptr<engine::AudioClip>& clip) { count += clip ? 1 : 0; };
    for (int i = 0; i < kNextbotVoiceCount; ++i) made(NextbotVoice(i));
    for (int f = 0; f < kGunFamilyCount; ++f) made(GunshotSound(GunFamily(f)));
    for (int s = 0; s < kSurfaceCount; ++s) {
        made(FootstepSound(Surface(s), false));
        made(FootstepSound(Surface(s), true));
        for (int v = 0; v < kImpactVariants; ++v) made(ImpactSound(Surface(s), v));
    }
    for (int v = 0; v < kExplosionVariants; ++v) made(ExplosionSound(v));
    for (int v = 0; v < kSwingVariants; ++v) made(SwingSound(v));
    made(ShellInsertSound());
    made(ActionSound());
    made(DryFireSound());
    made(HolsterSound());
    made(PickupSound());
    made(ButtonClickSound());
    made(CountdownBeepSound());
    made(CountdownGoSound());
    made(MenuTune());
    return count;
}

}  // namespace content::sounds
