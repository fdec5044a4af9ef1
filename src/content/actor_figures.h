#pragma once
// The articulated low-poly figure of humans and allies (and the player's fallen body): hips, spine,
// head, arms, forearms, hands, thighs, shins and feet as bones (plain transforms, never scaled)
// with box meshes on children, under a "Figure" object. The same bones make the limp body, where
// each big bone carries a rigidbody, a box and a joint to its parent.
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

enum class FigureBone {
    Hips,
    Spine,
    Head,
    ArmL,
    ForearmL,
    HandL,
    ArmR,
    ForearmR,
    HandR,
    ThighL,
    ShinL,
    FootL,
    ThighR,
    ShinR,
    FootR,
    Count
};
inline constexpr int kFigureBoneCount = int(FigureBone::Count);
// Height of the hips above the feet.
inline constexpr float kFigureHipsHeight = 1.0f;

// Who the figure is dressed as (the player's is only ever its limp body).
enum class FigureKind { Humman, Allies, Player };

// The bone's name, and its path below the object that holds the "Figure" (what clips name).
const char* FigureBoneName(FigureBone bone);
const std::string& FigureBonePath(FigureBone bone);

// Builds "Figure" under `root`, its feet at the root; returns the figure's transform.
engine::Transform& BuildFigure(engine::GameObject& root, FigureKind kind);
// The rifle the human holds, in the right hand of its figure (hidden or shown by the actor).
engine::GameObject& BuildHeldWeapon(engine::GameObject& root);
// The bone of a built figure (below `root`), or null.
engine::Transform* FindFigureBone(engine::Transform& root, FigureBone bone);

// Where a limp body's root stands on its figure: at the hips (left one unit above an actor's
// position, as humans and allies leave theirs) or at the feet (left at the position itself, as the
// player leaves its own).
enum class LimpRoot { Hips, Feet };

// The limp body: the figure with its hips or feet at the root, bodies, boxes and joints switched
// off until it goes limp, an animator playing "Death" and the LimpBody that hands over to physics.
void BuildLimpFigure(engine::GameObject& root, FigureKind kind, LimpRoot at);

}  // namespace content
