#pragma once
// Dresses a nextbot in its skin once before its first frame: flat image, or one of two 3D
// models in its place, the skin's replacement animations (image skins only), and its sound.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace engine
class NextSkin;

class NextBotInfo : public engine::Component {
public:
    // Set by the spawner before the nextbot's first frame, or authored.
    std::shared_ptr<NextSkin> nextSkin;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> ModObj1;
    engine::Ref<engine::GameObject> ModObj2;

    void Start() override;
    void Info();
};
