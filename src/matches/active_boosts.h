#pragma once
// Lists the boosts bought in the menu for this match on the match's screen ("加成：武器 飞行");
// its object is hidden when none is active.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "progression/boosts.h"

namespace engine {
class Text;
}

class ActiveBoosts : public engine::Component {
public:
    engine::Ref<engine::Text> label;

    void Start() override;

    // The label's text, empty when no boost is active.
    static std::string Describe(const boosts::Bought& bought);
};
