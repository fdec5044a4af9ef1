/*
 * Turns contacts into the player's death and runs what follows it. The collision and trigger
 * callbacks filter by tag, then by game mode, and end in one of two death methods; both schedule a
 * panel by name, leave a limp body and switch the object off. Enabling the object again clears the
 * dead flag and removes the view of the fall. While active, the player also gives the navigation
 * system its position each frame, and withdraws it when disabled.
 */
#include "actors/player.h"

#include <optional>
#include <string>

#include "actors/death_view.h"
#include "actors/hit_zone_trigger.h"
#include "bridge/ad_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"

using namespace engine;

namespace {

// The mode of the match, or nullopt (logged) without a game manager.
std::optional<PlayerEnum> GameMode() {
    if (GameManager* manager = GameManager::instance.get()) return manager->GameMod;
    Debug::LogError("Player: there is no GameManager to tell the game mode");
    return std::nullopt;
}

}  // namespace

// Invoke looks these names up, so each string must stay equal to the one its death method passes.
Player::Player() {
    // Run by name a second after a death, also while the body is hidden.
    RegisterMethod("ShowDeadPanl", [this] { ShowDeadPanl(); });
    RegisterMethod("ShowNextbotDeadPanl", [this] { ShowNextbotDeadPanl(); });
}

void Player::OnEnable() {
    IsDead = false;
    if (GameObject* view = deathView_.get()) Destroy(view);
    // LeaveBody opens a view only while this reference is empty, so it is cleared for the next
    // death.
    deathView_.reset();
}

void Player::Update() {
    gameObject().world().GetSubsystem<NavigationSystem>().SetFocus(transform().position());
}

void Player::OnDisable() {
    if (auto* nav = gameObject().world().FindSubsystem<NavigationSystem>()) nav->ClearFocus();
}

std::string Player::DeathText(int kills) {
    // Three kills read as 3 XP and 300 coins. The count is widened before the multiplication,
    // since 30,000,000 kills times 100 would overflow a 32-bit int.
    return "你共击败了" + std::to_string(kills) + "敌人\n\n获得了：经验+" + std::to_string(kills) +
           "\n\n获得了：金币+" + std::to_string(int64_t(kills) * 100) +
           "\n\n由于未存活到游戏结束\n奖励暂不发放";
}

int Player::Kills() {
    GameManager* manager = GameManager::instance.get();
    if (!manager) {
        Debug::LogError("Player: there is no GameManager to tell the kills");
        return 0;
    }
    return manager->CurrKill;
}

void Player::ShowDie() const {
    ADManager::Instance().ShowDie();
}

void Player::PlayDeathSound() {
    if (AudioSource* s = source.get()) {
        s->set_clip(Dead);
        s->Play();
    }
}

void Player::LeaveBody() {
    // At the player's own position: the template stands its figure on its root.
    if (!PlayerRoll) return;
    GameObject& body = LeaveLimpBody(PlayerRoll, transform().position());
    const Camera* seen = eye.get();
    // The body gets no view when the camera is gone or inactive, or when a view is already open,
    // as on a second PlayerDead call.
    if (!seen || !seen->isActiveAndEnabled() || deathView_) return;
    deathView_ = DeathView::Open(*seen, body.transform()).gameObject();
}

void Player::PlayerDead() {
    ShowDie();
    Invoke("ShowDeadPanl", kPanelDelay);
    PlayDeathSound();
    LeaveBody();
    gameObject().SetActive(false);
    IsDead = true;
}

void Player::NextBotPlayerDead() {
    // A further call after death must not leave another body or queue another panel.
    if (IsDead) return;
    ShowDie();
    LeaveBody();
    Invoke("ShowNextbotDeadPanl", kPanelDelay);
    PlayDeathSound();
    gameObject().SetActive(false);
    IsDead = true;
}

void Player::ShowDeadPanl() {
    if (GameObject* panel = RespawnPanl.get()) panel->SetActive(true);
    // The kills are read now, so one made while the panel waited is included.
    if (Text* text = PlayerKillText.get()) text->set_text(DeathText(Kills()));
}

void Player::ShowNextbotDeadPanl() {
    if (GameObject* panel = NextbotRespawnPanl.get()) panel->SetActive(true);
    if (Text* text = NextbotKillText.get()) text->set_text(DeathText(Kills()));
}

void Player::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag("HitZone")) return;
    const std::optional<PlayerEnum> mode = GameMode();
    // Without a known mode nothing happens, and in nextbot mode hit zones do not kill.
    if (!mode || *mode == PlayerEnum::Nextbots) return;
    HitZoneTrigger* zone = other->GetComponent<HitZoneTrigger>();
    if (!zone) {
        Debug::LogErrorf("'{}' is tagged HitZone but has no HitZoneTrigger", other->name());
        return;
    }
    AI* owner = zone->aI.get();
    // Touching a zone is deadly only while its owner is attacking.
    if (!owner || !owner->IsAttack) return;
    owner->Tager.reset();
    PlayerDead();
}

void Player::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("CarIn")) return;
    const std::optional<PlayerEnum> mode = GameMode();
    if (!mode || *mode == PlayerEnum::Nextbots) return;
    if (GameObject* button = CarInButton.get()) button->SetActive(true);
}

void Player::OnTriggerExit(Collider& other) {
    // Handled before the mode is asked for, so the button goes away in any mode and even without a
    // manager.
    if (other.CompareTag("CarIn")) {
        if (GameObject* button = CarInButton.get()) button->SetActive(false);
        return;
    }
    if (!other.CompareTag("MapDead")) return;
    // The area itself going away (its map is left, or it is removed) is no way out of it.
    if (other.gameObject().destroying()) return;
    const std::optional<PlayerEnum> mode = GameMode();
    if (!mode) return;
    // Each of these modes has its own death and panel; in a mode that is neither, leaving the area
    // costs nothing.
    if (*mode == PlayerEnum::Nextbots) {
        NextBotPlayerDead();
    } else if (*mode == PlayerEnum::Hunman) {
        PlayerDead();
    }
}
