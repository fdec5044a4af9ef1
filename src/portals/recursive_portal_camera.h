#pragma once
// The recursive portal renderer, on the main camera: before the main camera draws, the view
// through each visible portal is rendered seven portal hops deep, from the deepest level to
// the nearest, into the texture that portal shows, so portals seen through portals show their
// own views. Each level draws only the part of the screen its portal covers through the
// levels above it, and a level that covers nothing (with every deeper one) is skipped. While
// nothing that the views show changes (the scene, the main camera, the portal camera's
// settings), the views drawn last stay in the textures and nothing is drawn again.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/rect.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

class Portal;

class RecursivePortalCamera : public engine::Component {
public:
    static constexpr int iterations = 7;

    std::array<engine::Ref<Portal>, 2> portals;
    engine::Ref<engine::Camera> portalCamera;
    std::shared_ptr<engine::RenderTexture> tempTexture1;
    std::shared_ptr<engine::RenderTexture> tempTexture2;
    engine::Ref<engine::Camera> mainCamera;

    void Awake() override;
    void Start() override;
    void OnPreRender() override;

    // The part of the screen each level of a portal's view covers (normalised), nearest level
    // first; levels beyond the count are not drawn.
    struct Levels {
        std::array<engine::Rect, iterations> rects{};
        int count = 0;
    };
    Levels LevelsThrough(const Portal& in, const Portal& out) const;

private:
    void RenderPortal(Portal& in, Portal& out,
                      const std::shared_ptr<engine::RenderTexture>& target);
    void PlaceAtLevel(int level, const Portal& in, const Portal& out) const;
    uint64_t ViewSignature() const;
    bool texturesUsable_ = false;
    // The signature after the last renders, and whether the frame before them had it too (a
    // view's nested views take the partner's picture of the frame before, so an unchanged
    // scene is drawn once more before the views are kept).
    uint64_t drawnSignature_ = 0;
    bool settled_ = false;
};
