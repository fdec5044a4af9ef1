#include "progression/take_item.h"

#include <optional>

#include "progression/game_manager.h"
#include "progression/required.h"

namespace {

// XP bars of the first segment fill at this many XP.
constexpr int32_t kFirstSegmentXP = 15;
constexpr float kFirstSegmentStart = 0.2f;

// The XP counter of the current mode; nullopt for any other mode value.
std::optional<int32_t> ModeXP() {
    GameManager& gm = *GameManager::instance;
    const PlayerInfo& profile = Required(gm.playerInfo, "profile (playerInfo)");
    switch (gm.GameMod) {
        case PlayerEnum::Hunman:
            return profile.PlayerXP;
        case PlayerEnum::Nextbots:
            return profile.NextBotXP;
    }
    return std::nullopt;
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
        const auto xp = ModeXP();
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
    const auto xp = ModeXP();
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
