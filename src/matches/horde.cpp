/*
 * Runs nextbot waves as a state machine over a few counters. OnEnable checks the level and resets
 * the run; Update then spawns part of the current wave, counts down the break once no nextbot is
 * alive or waiting to be spawned, or hands over to Finish after the player's death. Spawned
 * nextbots report their fall through a callback that lowers alive_, which gates the next wave.
 * Finish records the score first and then has the kills settled, by the level's EndRun or
 * directly.
 */
#include "matches/horde.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "actors/nextbot.h"
#include "actors/player.h"
#include "frontend/next_bot_info.h"
#include "matches/level.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"

using namespace engine;

namespace {

// The map's build index: the key of its bests in the profile.
int32_t MapIndex() {
    return SceneManager::Current().GetActiveScene().buildIndex;
}

// The spot of the `k`th nextbot of a wave: the points in turn, then rings round each, on the
// navigation mesh when there is one near.
Vector3 SpawnSpot(const Level& level, int32_t k) {
    // Must not be 0, as k is divided by it; OnEnable refuses a level without points. With 4
    // points, k = 9 gives point 1 and ring 2.
    const int32_t points = int32_t(level.MovePos.size());
    const Transform* point = level.MovePos[size_t(k % points)].get();
    const Vector3 centre = point ? point->position() : Vector3(0.0f);
    const int32_t ring = k / points;
    if (ring == 0) return centre;
    // A sunflower spiral: evenly filled, however many share the point.
    const float angle = float(ring) * 2.39996f;
    // The square root keeps the density even: ring 1 lies 1.5 m out, ring 4 lies 3 m out.
    const float radius = Horde::kSpawnRing * std::sqrt(float(ring));
    const Vector3 spot = centre + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
    NavMeshHit hit;
    return NavMesh::SamplePosition(spot, hit, 2.0f * Horde::kSpawnRing) ? hit.position : centre;
}

}  // namespace

int32_t Horde::WaveSize(int32_t wave) {
    // Waves 1 to 3 give 5, 8 (from 7.5) and 11 (from 11.25); wave 12 would be 432 and is cut to
    // 300. The cut happens on the double, before the cast, so late waves cannot overflow int32_t.
    const double size = double(kFirstWave) * std::pow(double(kWaveGrowth), std::max(wave, 1) - 1);
    return int32_t(std::min(std::round(size), double(kLargestWave)));
}

std::string Horde::EndText(int32_t seconds, int32_t kills, int32_t wave, int32_t bestSeconds,
                           int32_t bestKills) {
    return fmt::format(
        "坚持了 {}，击败了 {} 个，到达第 {} 波\n\n本图最佳：{} · {} 个\n\n获得了：经验+{}  金币+{}",
        Level::ClockText(seconds), kills, wave, Level::ClockText(bestSeconds), bestKills, kills,
        int64_t(kills) * Level::kCoinsPerKill);
}

void Horde::OnEnable() {
    Level* owner = level.get();
    if (!owner || owner->MovePos.empty()) {
        Refuse(*this, __func__, "no level with points to bring the nextbots to");
        set_enabled(false);
        return;
    }
    // A copy, so SpawnSome can repeat skins by index while the level's own list stays whole.
    skins_ = owner->nextSkins;
    if (skins_.empty()) {
        Refuse(*this, __func__, "the level has no skins for its nextbots");
        set_enabled(false);
        return;
    }
    if (GameManager* manager = GameManager::instance.get()) manager->CurrKill = 0;
    wave_ = 0;
    alive_ = toSpawn_ = spawned_ = 0;
    survived_ = 0.0f;
    breakLeft_ = kBreakSeconds;
    running_ = true;
    ShowStatus();
}

void Horde::Update() {
    if (!running_) return;
    // The clock stops at the death; the run ends once the fall was seen, when the death panel
    // would come up.
    if (PlayerHasFallen()) {
        const Level* owner = level.get();
        const GameObject* deathPanel = owner ? owner->RespawnPanl.get() : nullptr;
        if (!deathPanel || deathPanel->activeSelf()) Finish(true);
        return;
    }
    survived_ += Time::deltaTime();
    if (toSpawn_ > 0) SpawnSome();
    if (alive_ == 0 && toSpawn_ == 0) {
        breakLeft_ -= Time::deltaTime();
        if (breakLeft_ <= 0.0f) {
            ++wave_;
            // SpawnSome has had its turn this frame, so spawning starts on the next one; 300
            // nextbots take 25 frames.
            toSpawn_ = WaveSize(wave_);
            spawned_ = 0;
            breakLeft_ = kBreakSeconds;
            Debug::Logf("Horde: wave {} of {} nextbots at {:.0f} s.", wave_, toSpawn_, survived_);
        }
    }
    ShowStatus();
}

void Horde::SpawnSome() {
    Level& owner = *level.get();
    Ref<Horde> self(this);
    for (int32_t n = 0; n < kSpawnsPerFrame && toSpawn_ > 0; ++n, --toSpawn_, ++spawned_) {
        GameObject& copy =
            Instantiate(owner.NextbotTemplate, SpawnSpot(owner, spawned_), QuaternionIdentity());
        if (NextBotInfo* info = copy.GetComponent<NextBotInfo>())
            info->nextSkin = skins_[size_t(spawned_) % skins_.size()];
        Nextbot* bot = copy.GetComponent<Nextbot>();
        if (!bot) {
            Refuse(*this, __func__, "the nextbot template carries no Nextbot");
            Destroy(&copy);
            // The loop step still runs, so the failed copy is taken off toSpawn_ and the wave does
            // not wait for it.
            continue;
        }
        bot->ChangeState(RoleState::None);
        bot->CallReviveNextBot += [self](AI& dead) {
            if (Horde* horde = self.get()) horde->NextbotDown(dead);
        };
        ++alive_;
    }
}

void Horde::NextbotDown(AI& dead) {
    // Gone for good; the kill was counted by the hit that felled it.
    Destroy(&dead.gameObject());
    // Held at 0 because a negative count would fail the alive_ == 0 test that lets the next wave
    // come.
    alive_ = std::max(0, alive_ - 1);
}

bool Horde::PlayerHasFallen() const {
    const Level* owner = level.get();
    const GameObject* body = owner ? owner->player.get() : nullptr;
    // A missing level, body or Player counts as not fallen, and the run goes on.
    const Player* player = body ? body->GetComponent<Player>() : nullptr;
    return player && player->IsDead;
}

void Horde::ShowStatus() {
    Level* owner = level.get();
    if (!owner) return;
    if (Text* clock = owner->RoundTimeTitle.get())
        clock->set_text(Level::ClockText(int32_t(survived_)));
    Text* text = waveText.get();
    if (!text) return;
    // The break is rounded up, so 4.2 s left reads 5, and the wave named is the coming one.
    if (alive_ == 0 && toSpawn_ == 0)
        text->set_text(
            fmt::format("第 {} 波 · {} 秒后到来", wave_ + 1, int(std::ceil(breakLeft_))));
    else
        text->set_text(fmt::format("第 {} 波 · 剩余 {}", wave_, alive_ + toSpawn_));
}

void Horde::Finish(bool panel) {
    // Both Update and the level's menu button can end the run; this lets the kills settle once.
    if (!running_) return;
    running_ = false;
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->playerInfo) {
        Debug::LogError("Horde: the run ended without a GameManager to keep its score");
        return;
    }
    const int32_t seconds = int32_t(survived_);
    const int32_t kills = manager->CurrKill;
    const int32_t map = MapIndex();
    PlayerInfo& profile = *manager->playerInfo;
    const bool best = profile.RecordHorde(map, {.seconds = seconds, .kills = kills});
    // Read after RecordHorde, so the end text can show a best this run has just set.
    const PlayerInfo::HordeBest record = profile.HordeRecords[map];
    Debug::Logf("Horde: the run on map {} ended at wave {} after {} s with {} kills{}.", map, wave_,
                seconds, kills, best ? " (a new best)" : "");
    // EndRun settles the kills itself, so Settlement is called here just when no panel is shown.
    if (Level* owner = level.get(); owner && panel)
        owner->EndRun(EndText(seconds, kills, wave_, record.seconds, record.kills));
    else
        manager->Settlement();
}
