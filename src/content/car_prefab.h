#pragma once
// The drivable car, made of primitives: a root "Car Root" holding the driven body "Car" (body,
// cabin, four wheels that spin and steer, the "CarIn" entry zone, the exit point) and, beside
// it, the chase camera that shows the car while it is driven (inactive until then).
//
//   GameObject& car = engine::Instantiate(content::CarPrefab(), position, rotation);
//   car.GetComponentInChildren<CarUserControl>()->CarCamear  // the camera object
#include "platform/core/prefab.h"

namespace content {

// Radius of the entry zone round the car's middle: the player standing where the sandbox puts
// a called car (5 m ahead) is already inside it.
inline constexpr float kCarEntryRadius = 6.0f;
inline constexpr float kCarMass = 1000.0f;
inline constexpr float kCarWheelRadius = 0.38f;

engine::Prefab CarPrefab();

}  // namespace content
