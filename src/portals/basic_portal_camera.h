#pragma once
// The one-level portal renderer, on the main camera: after the main camera has drawn, the
// portal camera renders the view through each visible portal into a screen-sized picture,
// which is copied into the frame where that portal's surface marked its mask id.
#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

class Portal;

class BasicPortalCamera : public engine::Component {
public:
    static constexpr int maskID1 = 1;
    static constexpr int maskID2 = 2;

    std::array<engine::Ref<Portal>, 2> portals;
    engine::Ref<engine::Camera> portalCamera;
    std::shared_ptr<engine::Material> portalMaterial;
    std::shared_ptr<engine::RenderTexture> tempTexture;
    engine::Ref<engine::Camera> mainCamera;

    void Awake() override;
    void Start() override;
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

private:
    void RenderPortal(Portal& in, Portal& out, int maskID, engine::RenderTexture& source);
    bool textureUsable_ = false;
};
