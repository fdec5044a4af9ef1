#pragma once
// 无尽模式 on a timed map: the armed human player against waves of nextbots that grow without end.
// Wave n brings 5 × 1.5^(n−1) nextbots, at most kLargestWave, spread round the map's points and
// brought in a few per frame; a nextbot that falls is gone for good; when the last of a wave
// falls there is a short break (the pickups come back meanwhile as always), then the next wave.
//
// The run ends when the player dies, or leaves through the pause. Its score is the time survived
// and the kills: the best of each map is kept in the profile (and so saved like the rest of it),
// and the kills settle into coins and XP as a timed match's do.
//
// The level holds one, switched off; it switches it on instead of starting the timed match when
// the game manager says the map is played as the horde.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}
class AI;
class Level;
class NextSkin;

class Horde : public engine::Component {
public:
    static constexpr int32_t kFirstWave = 5;      // nextbots
    static constexpr float kWaveGrowth = 1.5f;    // each wave this many times the last
    static constexpr int32_t kLargestWave = 300;  // nextbots at once  [Limits: > 0]
    static constexpr float kBreakSeconds = 5.0f;  // between waves, and before the first
    static constexpr int32_t kSpawnsPerFrame = 12;
    static constexpr float kSpawnRing = 1.5f;  // metres between nextbots sharing a point

    engine::Ref<Level> level;
    // "第 3 波 · 剩余 11": the wave and the nextbots left in it, or the break's count.
    engine::Ref<engine::Text> waveText;

    // The nextbots of wave `wave` (1, 2, ...).
    static int32_t WaveSize(int32_t wave);
    // The end panel's message: time, kills, wave, the map's bests and the coins and XP.
    static std::string EndText(int32_t seconds, int32_t kills, int32_t wave, int32_t bestSeconds,
                               int32_t bestKills);

    void OnEnable() override;
    void Update() override;

    // The run ends: the best is kept, the kills are settled; with `panel`, the end panel shows
    // (a death), without it nothing does (the player is leaving for the menu). Once only.
    void Finish(bool panel);

    int32_t wave() const { return wave_; }
    int32_t alive() const { return alive_; }
    float survived() const { return survived_; }
    bool running() const { return running_; }

private:
    void SpawnSome();
    void NextbotDown(AI& dead);
    void ShowStatus();
    bool PlayerHasFallen() const;

    std::vector<std::shared_ptr<NextSkin>> skins_;
    int32_t wave_ = 0;
    int32_t alive_ = 0;
    int32_t toSpawn_ = 0;
    int32_t spawned_ = 0;  // of this wave
    float survived_ = 0.0f;
    float breakLeft_ = kBreakSeconds;
    bool running_ = false;
};
