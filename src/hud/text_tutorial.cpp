/*
 * Switches between a prompt and a tutorial text, activating one as it deactivates the other, and
 * follows the character's flag on every tick.
 */
#include "hud/text_tutorial.h"

#include "character/character_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Velmora::Brackfield::Interface {

void TextTutorial::Awake() {
    ElementText::Awake();
    // Starts on the prompt, which stays until a character is there to ask.
    ShowTutorial(false);
}

void TextTutorial::Tick() {
    if (CharacterBehaviour* character = characterBehaviour.get())
        ShowTutorial(character->IsTutorialTextVisible());
}

namespace {
void Show(engine::RichTextLabel* label, engine::GameObject* panel, bool visible) {
    // Panel and label are each optional, so a text without a backdrop still switches.
    if (panel) panel->SetActive(visible);
    if (label) label->gameObject().SetActive(visible);
}
}  // namespace

void TextTutorial::ShowTutorial(bool tutorialVisible) {
    Show(prompt.get(), promptPanel.get(), !tutorialVisible);
    Show(tutorial.get(), tutorialPanel.get(), tutorialVisible);
}

}  // namespace Velmora::Brackfield::Interface
