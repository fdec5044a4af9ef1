/*
 * The base Warp must run first, because the target rotation is then taken from the already turned
 * transform.
 */
#include "portals/player_controller.h"

#include "platform/core/game_object.h"
#include "portals/camera_move.h"

void PlayerController::Awake() {
    PortalableObject::Awake();
    cameraMove = GetComponent<CameraMove>();
}

void PlayerController::Warp() {
    PortalableObject::Warp();
    if (CameraMove* move = cameraMove.get()) move->ResetTargetRotation();
}
