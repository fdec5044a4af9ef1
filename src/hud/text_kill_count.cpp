/*
 * Polls the kill counter each frame and writes it behind the caption.
 */
#include "hud/text_kill_count.h"

#include <string>

#include "platform/ui/text.h"
#include "progression/game_manager.h"

namespace Velmora::Brackfield::Interface {

void TextKillCount::Update() {
    GameManager* manager = GameManager::instance.get();
    engine::Text* text = Text.get();
    if (!text) return;
    const int kills = manager ? manager->CurrKill : 0;
    // shown_ starts at INT_MIN, so the first count is written even when it is 0.
    if (kills == shown_) return;
    shown_ = kills;
    text->set_text(kCaption + std::to_string(kills));
}

}  // namespace Velmora::Brackfield::Interface
