#pragma once
// The keyframed clips and state machines of the actors' figures. Base layer: "Idle", "Walk" and
// "Run", chosen by the float "Speed" (the agent's speed, fed by LocomotionFeed). Layer "Upper
// Body": "Empty" (the legs' clip shows through), "Armed" (weapon held at the hip while the bool
// "Armed" is set), "Fire" (played by the human when it shoots) and, for allies, "Strike" while
// the bool "Attack" is set. The limp body plays "Death" before physics takes over.
#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

// Speeds (metres per second) at which the figure starts to walk and to run; each way back
// comes at a lower speed, so an agent that hovers at a threshold does not flicker.
inline constexpr float kWalkFromSpeed = 0.3f;
inline constexpr float kRunFromSpeed = 3.2f;
inline constexpr float kDeathSeconds = 0.35f;

std::shared_ptr<engine::AnimatorController> HummanFigureController();
std::shared_ptr<engine::AnimatorController> AlliesFigureController();
std::shared_ptr<engine::AnimatorController> LimpFigureController();

}  // namespace content
