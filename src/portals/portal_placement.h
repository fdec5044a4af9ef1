#pragma once
// The portal gun, on the player's camera: "Fire1" shoots the first portal and "Fire2" the
// second along the view, unless the mouse is over a button of the screen. A shot that meets a
// portal carries on out of its partner; one that meets a surface puts the portal there, flat on it,
// its up axis following the view.
#include "platform/core/component.h"
#include "platform/core/layer_mask.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

class CameraMove;
class Crosshair;
class PortalPair;

class PortalPlacement : public engine::Component {
public:
    static constexpr float kRange = 250.0f;
    // A shot bouncing between portals that face each other gives up after this many.
    static constexpr int kMaxHops = 64;

    engine::Ref<PortalPair> portals;
    int layerMask = engine::LayerMask::kEverything;
    engine::Ref<Crosshair> crosshair;
    engine::Ref<CameraMove> cameraMove;

    void Awake() override;
    void Update() override;

    void FirePortal(int portalID, const engine::Vector3& pos, const engine::Vector3& dir,
                    float distance);

    // The portal's rotation on a surface with normal `normal`, for a view whose right axis is
    // `viewRight`: that axis snapped to the nearest horizontal world axis becomes the portal's.
    static engine::Quaternion SurfaceRotation(const engine::Vector3& normal,
                                              const engine::Vector3& viewRight);

private:
    void Fire(int portalID, engine::Vector3 pos, engine::Vector3 dir, float distance, int hops);
};
