/*
 * Lists the clip makers as parameterless callables, then lets several threads drain that list
 * through one shared index. Each returned pointer is only tested for null and dropped, so later
 * callers rely on the makers' own caches to find the work done. The calling thread takes a share
 * too, and the total is read once the helpers have joined.
 */
#include "content/sounds/sound_bank.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "content/sounds/effect_sounds.h"
#include "content/sounds/footstep_sounds.h"
#include "content/sounds/menu_tune.h"
#include "content/sounds/nextbot_voices.h"
#include "content/sounds/ui_sounds.h"
#include "content/sounds/vehicle_sounds.h"
#include "content/sounds/weapon_sounds.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {

namespace {

using Make = std::function<std::shared_ptr<engine::AudioClip>()>;

// The longest first, so that no thread is left with a long one at the end.
std::vector<Make> EveryRecipe() {
    std::vector<Make> all{MenuTune};
    // Loop variables are captured by value because the callables run after these loops have ended.
    for (int i = 0; i < kNextbotVoiceCount; ++i) all.push_back([i] { return NextbotVoice(i); });
    for (int v = 0; v < kExplosionVariants; ++v) all.push_back([v] { return ExplosionSound(v); });
    for (int k = 0; k < kGunshotKindCount; ++k)
        all.push_back([k] { return GunshotSound(WeaponKind(k)); });
    for (int s = 0; s < kSurfaceCount; ++s) {
        all.push_back([s] { return FootstepSound(Surface(s), false); });
        all.push_back([s] { return FootstepSound(Surface(s), true); });
        for (int v = 0; v < kImpactVariants; ++v)
            all.push_back([s, v] { return ImpactSound(Surface(s), v); });
    }
    for (int v = 0; v < kSwingVariants; ++v) all.push_back([v] { return SwingSound(v); });
    for (const Make& m :
         {Make(ShellInsertSound), Make(ActionSound), Make(DryFireSound), Make(HolsterSound),
          Make(PickupSound), Make(ButtonClickSound), Make(CountdownBeepSound),
          Make(CountdownGoSound), Make(EngineSound), Make(HitMarkerSound), Make(KillMarkerSound)})
        all.push_back(m);
    return all;
}

}  // namespace

int GenerateEverySound(int threads) {
    const std::vector<Make> recipes = EveryRecipe();
    std::atomic<size_t> next{0};
    std::atomic<int> made{0};
    auto work = [&] {
        // Each `next++` hands an index to one thread only; a thread stops at its first index past
        // the end.
        for (size_t i = next++; i < recipes.size(); i = next++)
            if (recipes[i]()) ++made;
    };
    // hardware_concurrency() may return 0. By default 12 cores give 8 threads; an explicit 100
    // gives 64.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int count = std::clamp(threads > 0 ? threads : std::min(cores, 8), 1, 64);
    std::vector<std::jthread> helpers;
    for (int t = 1; t < count; ++t) helpers.emplace_back(work);
    work();
    // Must precede the return, which reads `made`.
    helpers.clear();  // joins
    return made;
}

}  // namespace content::sounds
