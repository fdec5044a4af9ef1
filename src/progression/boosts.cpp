/*
 * Reads the three boost flags from the persistent store and clears them together; only a stored
 * value of exactly 1 counts as bought.
 */
#include "progression/boosts.h"

#include "platform/store/persistent_store.h"

namespace boosts {

Bought Read() {
    using engine::PlayerPrefs;
    return {.weapon = PlayerPrefs::GetInt(kWeaponKey) == 1,
            .fly = PlayerPrefs::GetInt(kFlyKey) == 1,
            .speed = PlayerPrefs::GetInt(kSpeedKey) == 1};
}

void EndAll() {
    for (const char* key : {kWeaponKey, kFlyKey, kSpeedKey}) engine::PlayerPrefs::SetInt(key, 0);
}

}  // namespace boosts
