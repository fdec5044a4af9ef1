#pragma once
// The actor on the player's own body. It is never driven by role states and hits do nothing to
// it; what it adds is death (by a dangerous hit zone, by an armed human's shot in nextbot mode,
// or by leaving the playable area), the death panels, and the car button.
#include <memory>
#include <string>

#include "actors/ai.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class Text;
}  // namespace engine

class Player : public AI {
public:
    engine::Prefab PlayerRoll;
    // The death sound. (It hides AI::Dead, which the player does not override.)
    std::shared_ptr<engine::AudioClip> Dead;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::GameObject> RespawnPanl;
    engine::Ref<engine::Text> PlayerKillText;
    engine::Ref<engine::GameObject> NextbotRespawnPanl;
    engine::Ref<engine::Text> NextbotKillText;
    engine::Ref<engine::GameObject> CarInButton;
    // The camera the player sees through: at a death the view of the fall starts from it.
    engine::Ref<engine::Camera> eye;

    static constexpr float kPanelDelay = 1.0f;

    Player();
    void OnEnable() override;
    // Where the player is, the crowd steers with full care; far from it, cheaper.
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Death in the shooter mode. Every call dies again.
    void PlayerDead();
    // Death in the nextbot mode; does nothing while already dead.
    void NextBotPlayerDead();
    void ShowDeadPanl();
    void ShowNextbotDeadPanl();

    // The panel's message for `kills` kills: kills, XP and coins, and that the reward waits.
    static std::string DeathText(int kills);

private:
    void ShowDie() const;
    void PlayDeathSound();
    // Leaves the limp body and the view of its fall, which stays until the player plays again.
    void LeaveBody();
    static int Kills();

    engine::Ref<engine::GameObject> deathView_;
};
