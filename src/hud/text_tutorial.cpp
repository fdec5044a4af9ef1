#include "hud/text_tutorial.h"

#include "character/character_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Velmora::Brackfield::Interface {

void TextTutorial::Awake() {
    ElementText::Awake();
    ShowTutorial(false);
}

void TextTutorial::Tick() {
    if (CharacterBehaviour* character = characterBehaviour.get())
        ShowTutorial(character->IsTutorialTextVisible());
}

void TextTutorial::ShowTutorial(bool tutorialVisible) {
    if (engine::RichTextLabel* p = prompt.get()) p->gameObject().SetActive(!tutorialVisible);
    if (engine::RichTextLabel* t = tutorial.get()) t->gameObject().SetActive(tutorialVisible);
}

}  // namespace Velmora::Brackfield::Interface
