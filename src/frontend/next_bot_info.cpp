#include "frontend/next_bot_info.h"

#include "frontend/skin_voice.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_override_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/render/sprite_renderer.h"
#include "progression/next_skin.h"

using namespace engine;

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

void NextBotInfo::Start() {
    Info();
}

void NextBotInfo::Info() {
    NBA_REFUSE_IF(!nextSkin, "no skin to wear");
    SpriteRenderer* sprite = spriteRenderer.get();
    if (nextSkin->ModObj1) {
        SetShown(ModObj1, true);
        SetShown(ModObj2, false);
        if (sprite) sprite->set_enabled(false);
    } else if (nextSkin->ModObj2) {
        SetShown(ModObj1, false);
        SetShown(ModObj2, true);
        if (sprite) sprite->set_enabled(false);
    } else if (nextSkin->animator) {
        // Models bring their own animation; only the flat image takes the replacements.
        if (Animator* a = animator.get()) a->set_runtimeAnimatorController(nextSkin->animator);
    }
    // Also when the renderer is off, so switching back to the image needs nothing else.
    if (sprite) sprite->set_sprite(nextSkin->spr);
    skin_voice::Play(audioSource.get(), nextSkin->audioClip);
}
