/*
 * Carries the player's choices and kill count across scenes and pays the kills into the profile.
 * Awake makes the newest manager the shared instance, then Start selects the first owned weapon
 * and skin, which match the initial indices of 0. Settlement and the reward calls change the
 * profile directly, and LateUpdate passes it on to be saved once the frame's changes are made.
 */
#include "progression/game_manager.h"

#include "platform/core/log.h"
#include "platform/core/state_hash.h"
#include "platform/core/world.h"
#include "progression/mode_xp.h"
#include "progression/profile_persistence.h"
#include "progression/required.h"
#include "progression/saturating_sum.h"

namespace {

constexpr int32_t kCoinsPerKill = 100;
constexpr int32_t kRewardedXP = 5;

// Moves `index` by `step` when the new index is inside `owned`; otherwise leaves both alone.
template <class T>
void MoveSelection(const std::vector<std::shared_ptr<T>>& owned, int32_t& index, int32_t step,
                   std::shared_ptr<T>& selected) {
    const int32_t next = index + step;
    // With three items owned and index 2, a step of +1 gives 3 and is refused. An empty list
    // refuses every step, so the selection stays as it was.
    if (next < 0 || next >= int32_t(owned.size())) return;
    index = next;
    selected = owned[size_t(next)];
}

// The profile's numbers are part of the run's state: a replay must earn what the run earned.
const bool kInTheRunState = engine::AddRunStateDigest("the profile", [](engine::StateHash& hash) {
    const GameManager* manager = GameManager::instance.get();
    // Without a manager or a profile, nothing is added to the hash.
    if (!manager || !manager->playerInfo) return;
    const PlayerInfo& profile = *manager->playerInfo;
    hash.Add(profile.Money);
    hash.Add(profile.PlayerXP);
    hash.Add(profile.NextBotXP);
});

}  // namespace

PlayerInfo& GameManager::Profile() const {
    return Required(playerInfo, "profile (playerInfo)");
}

PlayerNextSkin& GameManager::Catalogue() const {
    return Required(Profile().PlayerNextSkin, "catalogue (PlayerNextSkin)");
}

void GameManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    instance = this;
    if (playerInfo) ProfilePersistence::Attach(playerInfo);
}

void GameManager::Start() {
    // A manager added by code gets its profile after creation.
    if (playerInfo) ProfilePersistence::Attach(playerInfo);
    PlayerNextSkin& catalogue = Catalogue();
    // Owning no weapon is allowed and leaves CurrWeapon unset, whereas an empty skin list throws.
    if (!catalogue.PlayerweaponItems.empty()) CurrWeapon = catalogue.PlayerweaponItems.front();
    if (catalogue.Playernexts.empty()) {
        throw engine::MissingReferenceException(
            "The owned skins (Playernexts) are empty; the game manager needs one to select.");
    }
    CurrNextSkin = catalogue.Playernexts.front();
}

void GameManager::LateUpdate() {
    // A manager that has been replaced as the instance no longer saves each frame, though it still
    // flushes its profile when destroyed.
    if (playerInfo && instance == this) ProfilePersistence::SaveIfChanged(*playerInfo);
}

void GameManager::OnDestroy() {
    if (playerInfo) ProfilePersistence::Flush(*playerInfo);
}

void GameManager::PickUpWeaponLight() {
    MoveSelection(Catalogue().PlayerweaponItems, CurrWeaponID, +1, CurrWeapon);
}
void GameManager::PickUpWeaponRight() {
    MoveSelection(Catalogue().PlayerweaponItems, CurrWeaponID, -1, CurrWeapon);
}
void GameManager::PickUpSkinLight() {
    MoveSelection(Catalogue().Playernexts, CurrSkinID, +1, CurrNextSkin);
}
void GameManager::PickUpSkinRight() {
    MoveSelection(Catalogue().Playernexts, CurrSkinID, -1, CurrNextSkin);
}

void GameManager::SetGameMod(PlayerEnum mode) {
    GameMod = mode;
}

void GameManager::Settlement() {
    PlayerInfo& profile = Profile();
    const int32_t coinsBefore = profile.Money;
    // A mode for which ModeXP gives null earns no XP, but its kills are still paid in coins.
    if (int32_t* xp = ModeXP(profile, GameMod)) AddSaturating(*xp, CurrKill);
    // Widened before multiplying: 12 kills pay 1,200 coins, but 30,000,000 would give
    // 3,000,000,000, which does not fit in int32_t.
    AddSaturating(profile.Money, int64_t(CurrKill) * kCoinsPerKill);
    // Kept for the log line, as the counter is cleared next so that a second settlement cannot pay
    // for the same kills.
    const int32_t kills = CurrKill;
    CurrKill = 0;
    profile.TakeComplete();
    // Saved at the end of this frame (LateUpdate).
    engine::Debug::Logf("Settlement: {} kills, coins {} -> {}.", kills, coinsBefore, profile.Money);
}

void GameManager::AdsAddXP() {
    PlayerInfo& profile = Profile();
    if (int32_t* xp = ModeXP(profile, GameMod)) AddSaturating(*xp, kRewardedXP);
    profile.TakeComplete();
}

void GameManager::AddWeapon(const std::shared_ptr<WeaponItem>& item) {
    Profile().AddItemWeapon(item);
}
void GameManager::AddItemSkin(const std::shared_ptr<NextSkin>& item) {
    Profile().AddItemSkin(item);
}
void GameManager::TakeComplete() {
    Profile().TakeComplete();
}
