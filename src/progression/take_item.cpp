#include "progression/take_item.h"

#include "progression/game_manager.h"
#include "progression/mode_xp.h"
#include "progression/required.h"

namespace {

// XP bars of the first segment fill at this many XP.
constexpr int32_t kFirstSegmentXP = 15;
constexpr float kFirstSegmentStart = 0.2f;

// The XP counter of the current mode; null for any other mode value.
const int32_t* CurrentModeXP() {
    const GameManager& gm = *GameManager::instance;
    return ModeXP(Required(gm.playerInfo, "profile (playerInfo)"), gm.GameMod);
}

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    image->gameObject().SetActive(shown);
}

}  // namespace

void TakeItem::Update() {
    UptadeTale();
}

void TakeItem::UptadeTale() {
    if (StartTake) {
        const int32_t* xp = CurrentModeXP();
        if (!xp) return;
        value->set_fillAmount(*xp >= kFirstSegmentXP ? 1.0f : kFirstSegmentStart);
        Show(IconComplete, true);
        return;
    }
    const PlayerTake& goal = Required(takeItem, "goal (takeItem)");
    if (!goal.IsComplete) {
        Show(IconComplete, false);
        value->set_fillAmount(0.0f);
        return;
    }
    Show(IconComplete, true);
    const int32_t* xp = CurrentModeXP();
    if (!xp) return;
    CurrXP = *xp - goal.TargetXP;
    if (CurrXP < 0) {
        value->set_fillAmount(0.0f);
    } else if (goal.GapXP > 0) {
        value->set_fillAmount(float(CurrXP) / float(goal.GapXP));
    } else {
        // A goal without a span has nothing left to fill.
        value->set_fillAmount(1.0f);
    }
}
