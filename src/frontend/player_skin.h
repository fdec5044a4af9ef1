#pragma once
// Dresses the nextbot that the player controls in the skin chosen in the menu.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
}  // namespace engine
class NextSkin;

class PlayerSkin : public engine::Component {
public:
    std::shared_ptr<NextSkin> nextSkin;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::AudioSource> audioSource;

    // Takes the selected skin, then wears it.
    void Start() override;
    void Info();
};
