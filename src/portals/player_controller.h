#pragma once
// The player of the portal maps: a flying camera that passes through portals and, after a
// crossing, keeps its new heading instead of turning back to the old one.
#include "platform/core/ref.h"
#include "portals/portalable_object.h"

class CameraMove;

class PlayerController : public PortalableObject {
public:
    engine::Ref<CameraMove> cameraMove;

    void Awake() override;
    void Warp() override;
};
