#pragma once
// The screens of a timed match on their own canvas, wired to the level: the countdown, the
// clock, the energy bars, both on-screen control sets, the weapon offer, the two death panels,
// the end panel, the tutorial with its pages and the pause screen.
#include "platform/core/ref.h"
#include "progression/player_enum.h"

namespace engine {
class GameObject;
class Text;
class Transform;
class World;
}  // namespace engine
class Level;
class MatchPause;

namespace content {

// What the players' bodies and the weapon offer's reward buttons are wired to.
struct MatchScreens {
    engine::Ref<engine::GameObject> respawn;
    engine::Ref<engine::Text> killText;
    engine::Ref<engine::GameObject> nextbotRespawn;
    engine::Ref<engine::Text> nextbotKillText;
    // The box of the weapon offer, where the character's reward buttons go.
    engine::Ref<engine::Transform> weaponOffer;
    // The pause ("已暂停", "Btn Resume", "Btn Pause Menu"; "Btn Pause" in the corner opens it);
    // its players are set once placed.
    engine::Ref<MatchPause> pause;
};

// The look pad over the right half of the screen ("Look Pad"): a finger dragged there turns the
// view. Built under the buttons, so put it first.
void BuildLookPad(engine::Transform& parent);
// The armed human's on-screen controls ("PlayerButton"): "Stick Move", "Btn Fire", "Btn Aim",
// "Btn Jump", "Btn Reload", "Btn Switch" and "Btn Grenade".
engine::GameObject& BuildHumanControls(engine::Transform& root);

// `mode` is the mode the map is entered in: the level's death panel is that mode's.
MatchScreens BuildMatchScreens(engine::World& world, Level& level, PlayerEnum mode);

}  // namespace content
