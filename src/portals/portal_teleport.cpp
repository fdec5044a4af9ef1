/*
 * Entering the trigger starts LoadScene, a coroutine that waits for a fade, the load and another
 * fade in turn, giving way to the game each frame. The opacity is kept in the canvas group alone,
 * so each fade starts from whatever value it finds there.
 */
#include "portals/portal_teleport.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

using namespace engine;

namespace Velmora::Brackfield {

float PortalTeleport::Opacity() const {
    const CanvasGroup* group = canvasGroup.get();
    // Without a canvas group the fades show nothing but still take their full time.
    return group ? group->alpha() : 0.0f;
}

void PortalTeleport::SetOpacity(float alpha) {
    if (CanvasGroup* group = canvasGroup.get()) group->set_alpha(alpha);
}

void PortalTeleport::Start() {
    SetOpacity(0.0f);
}

void PortalTeleport::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) StartCoroutine(LoadScene());
}

Routine PortalTeleport::LoadScene() {
    // The screen is still transparent at this point, so switching it on does not make it pop into
    // view.
    if (GameObject* screen = loadingScreen.get()) screen->SetActive(true);
    if (RichTextLabel* text = sceneText.get()) text->set_text(displayName);
    co_await FadeLoadingScreen(1.0f, fadeDuration);
    SceneManager& scenes = SceneManager::Current();
    if (scenes.BuildIndexOf(sceneToLoad) < 0) {
        // Nowhere to go: the player stays where it is and the screen goes away again.
        Debug::LogErrorf("PortalTeleport '{}': no scene is named '{}'; the player stays here.",
                         name(), sceneToLoad);
        co_await FadeLoadingScreen(0.0f, fadeDuration);
        if (GameObject* screen = loadingScreen.get()) screen->SetActive(false);
        co_return;
    }
    {
        // Checked once per frame (a plain loop: no capture outlives a suspension).
        const std::shared_ptr<AsyncOperation> load = scenes.LoadSceneAsync(sceneToLoad);
        while (load && !load->isDone()) co_await NextFrame();
    }
    co_await FadeLoadingScreen(0.0f, fadeDuration);
    // A completed trip switches the teleporter off; the failed path returns earlier and leaves it
    // usable.
    gameObject().SetActive(false);
}

Routine PortalTeleport::FadeLoadingScreen(float targetAlpha, float duration) {
    const float start = Opacity();
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, and with it the division, and goes straight to
    // the target.
    while (elapsed < duration) {
        SetOpacity(start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (targetAlpha - start));
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    // The last pass of the loop falls short of the target, so the exact value is set here.
    SetOpacity(targetAlpha);
}

}  // namespace Velmora::Brackfield
