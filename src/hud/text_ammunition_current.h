#pragma once
// The equipped weapon's rounds in the magazine, as a number.
#include <climits>

#include "hud/element.h"

namespace engine {
class Text;
}

namespace Velmora::Brackfield::Interface {

class TextAmmunitionCurrent : public ElementText {
public:
    void Tick() override;

    engine::Ref<engine::Text> Text;

private:
    // The count last written; the text is only rebuilt when it changes.
    int shown_ = INT_MIN;
};

}  // namespace Velmora::Brackfield::Interface
