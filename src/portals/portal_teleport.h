#pragma once
// A teleporter to another scene: when the player enters its trigger volume a loading screen
// naming the destination fades in, the scene named `sceneToLoad` replaces the current one, and
// the screen fades out again (seen only when the scene keeps the teleporter and its screen).
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class CanvasGroup;
class Collider;
class GameObject;
class RichTextLabel;
}  // namespace engine

namespace Velmora::Brackfield {

class PortalTeleport : public engine::Component {
public:
    std::string displayName;
    std::string sceneToLoad;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RichTextLabel> sceneText;
    float fadeDuration = 1.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Routine LoadScene();
    engine::Routine FadeLoadingScreen(float targetAlpha, float duration);

private:
    float Opacity() const;
    void SetOpacity(float alpha);
};

}  // namespace Velmora::Brackfield
