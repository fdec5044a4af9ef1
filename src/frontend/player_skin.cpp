/*
 * At start, replaces the component's own skin with the game manager's current one, then puts its
 * image and sound on the referenced components.
 */
#include "frontend/player_skin.h"

#include "frontend/skin_voice.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/render/sprite_renderer.h"
#include "progression/game_manager.h"
#include "progression/next_skin.h"

using namespace engine;

void PlayerSkin::Start() {
    if (GameManager* manager = GameManager::instance.get()) {
        nextSkin = manager->CurrNextSkin;
    } else {
        Debug::LogError("PlayerSkin: there is no GameManager to take the selected skin from");
    }
    // Runs without a manager too: a skin already set on the component is then still worn.
    Info();
}

void PlayerSkin::Info() {
    NBA_REFUSE_IF(!nextSkin, "no skin to wear");
    if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->set_sprite(nextSkin->spr);
    skin_voice::Play(audioSource.get(), nextSkin->audioClip);
}
