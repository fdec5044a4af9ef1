#pragma once
// One row of the menu's goal list: fills its bar with the XP of the current mode beyond the
// goal's target and shows the goal's "reached" mark.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "progression/player_take.h"

class TakeItem : public engine::Component {
public:
    // The first segment of the goal bar.
    bool StartTake = false;
    std::shared_ptr<PlayerTake> takeItem;
    // The row's fill bar.
    engine::Ref<engine::Image> value;
    // The "reached" mark, shown and hidden as a whole object.
    engine::Ref<engine::Image> IconComplete;
    // XP beyond the goal's target, as last computed.
    int32_t CurrXP = 0;

    void Update() override;
    void UptadeTale();
};
