#pragma once
// The portal gun's two markers, tinted in the portals' colours: each shows once its portal has
// been shot. (Not the weapon HUD's crosshair.)
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
}

class PortalPair;

class Crosshair : public engine::Component {
public:
    engine::Ref<PortalPair> portalPair;
    engine::Ref<engine::Image> inPortalImg;
    engine::Ref<engine::Image> outPortalImg;

    void Start() override;
    // Index 0 is the first portal's marker, any other the second's.
    void SetPortalPlaced(int portalID, bool isPlaced);
};
