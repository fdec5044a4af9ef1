#pragma once
// The player's side of a drivable car: the camera that shows it while driven and the point
// where the driver steps out. The sandbox switches between the player and this camera.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class CarUserControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> CarCamear;
    engine::Ref<engine::GameObject> CatOut;
};
