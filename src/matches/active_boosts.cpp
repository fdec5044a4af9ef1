/*
 * Turns the bought boosts into one label line at start and hides the object when that line is
 * empty.
 */
#include "matches/active_boosts.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

std::string ActiveBoosts::Describe(const boosts::Bought& bought) {
    std::string names;
    for (const auto& [active, name] :
         {std::pair{bought.weapon, "武器"}, std::pair{bought.fly, "飞行"},
          std::pair{bought.speed, "速度"}}) {
        // The space goes in only before a later name: weapon and speed give "武器 速度".
        if (active) names += std::string(names.empty() ? "" : " ") + name;
    }
    return names.empty() ? names : "加成：" + names;
}

void ActiveBoosts::Start() {
    const std::string text = Describe(boosts::Read());
    if (engine::Text* shown = label.get()) shown->set_text(text);
    if (text.empty()) gameObject().SetActive(false);
}
