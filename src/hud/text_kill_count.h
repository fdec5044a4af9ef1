#pragma once
// The kills of this match so far (the game manager's counter), as "击杀 12".
#include <climits>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace Velmora::Brackfield::Interface {

class TextKillCount : public engine::Component {
public:
    static constexpr const char* kCaption = "击杀 ";

    engine::Ref<engine::Text> Text;

    void Update() override;

private:
    // The count last written; the text is only rebuilt when it changes.
    int shown_ = INT_MIN;
};

}  // namespace Velmora::Brackfield::Interface
