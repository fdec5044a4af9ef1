#pragma once
// The interaction prompt: shown by its animator while the character's interactor has something
// to use, with that thing's text; hidden otherwise.
#include <string>

#include "hud/element.h"

namespace engine {
class Animator;
class RichTextLabel;
}  // namespace engine

namespace Velmora::Brackfield {
class Interactor;
}

namespace Velmora::Brackfield::Interface {

class TextInteraction : public Element {
public:
    void Awake() override;
    void Tick() override;

    engine::Ref<engine::RichTextLabel> textToModify;
    std::string stateName = "Visible";
    engine::Ref<engine::Animator> animator;
    engine::Ref<Interactor> interactorBehaviour;

private:
    Interactor* FindInteractor();
};

}  // namespace Velmora::Brackfield::Interface
