#pragma once
// Keeps the system cursor locked and hidden while the character takes input, and free while its
// input gate is open ("Lock Cursor" toggles it).
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {

class CharacterBehaviour;

class CursorLock : public engine::Component {
public:
    engine::Ref<CharacterBehaviour> playerCharacter;

    void Update() override;
    // The cursor is the whole process's: leaving the scene frees it.
    void OnDisable() override;
};

}  // namespace Velmora::Brackfield
