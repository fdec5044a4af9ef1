#pragma once
// The pause screen shared by every map: "已暂停" with "继续", "设置" (the settings panel over it)
// and "返回菜单", on a canvas of its own above every other one, driven by a MatchPause.
#include <functional>

#include "platform/math/math.h"

namespace engine {
class Transform;
class World;
}  // namespace engine
class MatchPause;

namespace content {

// Builds the screen "PausePanl", hidden, and its MatchPause, which also answers the "Lock Cursor"
// keys while no character is in play. `toMenu` runs on "返回菜单". The caller sets the pause's
// players (and what stops while paused).
MatchPause& BuildPauseScreen(engine::World& world, std::function<void()> toMenu);

// "Btn Pause" (暂停) at `centre` under `parent`: a phone has no key to pause with, so the
// button does what focus loss does.
void PauseButton(engine::Transform& parent, MatchPause& pause, engine::Vector2 centre);

}  // namespace content
