#pragma once
// Shows the tutorial text while the character asks for it, and the prompt to ask otherwise.
#include "hud/element.h"

namespace engine {
class RichTextLabel;
}

namespace Velmora::Brackfield::Interface {

class TextTutorial : public ElementText {
public:
    void Awake() override;
    void Tick() override;

    engine::Ref<engine::RichTextLabel> prompt;
    engine::Ref<engine::RichTextLabel> tutorial;
    // The backdrops the texts sit on, if any: shown and hidden with their text.
    engine::Ref<engine::GameObject> promptPanel;
    engine::Ref<engine::GameObject> tutorialPanel;

private:
    void ShowTutorial(bool tutorialVisible);
};

}  // namespace Velmora::Brackfield::Interface
