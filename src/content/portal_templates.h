#pragma once
// The pieces the portal maps are built from: the layers portals use, walls that take portals
// or refuse them, the linked portal pair, the flying player with its portal gun and markers,
// throwable boxes, the teleporter with its loading screen and the world-swap doorway.
#include <array>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

class Crosshair;
class Portal;
class PortalPair;
class PortalPlacement;
class PlayerController;
class RecursivePortalCamera;
namespace Velmora::Brackfield {
class PortalTeleport;
}
namespace engine {
class Camera;
}

namespace content {

// Layers of the portal maps (apart from the actors' and the first-person layers).
inline constexpr int kPortalSurfaceLayer = 13;  // walls that take portals
inline constexpr int kPortalLayer = 14;         // the portals' own trigger volumes
inline constexpr int kNoPortalLayer = 15;       // solid walls that refuse portals
inline constexpr int kPortalTriggerLayer = 2;   // teleporters and doorways: rays pass through
// What the portal gun's shot meets: every solid wall and the portals.
inline constexpr int kPortalShotMask =
    (1 << 0) | (1 << kPortalSurfaceLayer) | (1 << kPortalLayer) | (1 << kNoPortalLayer);

// A solid box (static unless given a mass), drawn lit in `colour`, on `layer`.
engine::GameObject& PortalWall(const std::string& name, const engine::Vector3& center,
                               const engine::Vector3& size, int layer, const engine::Color& colour,
                               engine::Transform* parent = nullptr);

// The 2 x 4 portal surface, facing -z; and the frame drawn around it.
const std::shared_ptr<engine::Mesh>& PortalSurfaceMesh();
const std::shared_ptr<engine::Mesh>& PortalFrameMesh();

struct PortalPose {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Collider* wall = nullptr;
};
struct PortalPairParts {
    PortalPair* pair = nullptr;
    std::array<Portal*, 2> portals{};
};
inline const engine::Color kPortalBlue{0.15f, 0.55f, 1.0f, 1.0f};
inline const engine::Color kPortalOrange{1.0f, 0.55f, 0.1f, 1.0f};
// Two linked portals (blue, orange) under one object holding the pair.
PortalPairParts CreatePortalPair(const PortalPose& first, const PortalPose& second);

// The portal maps' player: a flying body tagged "Player" with the free-fly camera, the portal
// traveller, the portal gun and the box thrower; its child "Main Camera" renders the portals
// recursively through "Portal Camera" and carries the sky dome.
struct PortalPlayerParts {
    PlayerController* player = nullptr;
    PortalPlacement* gun = nullptr;
    engine::Camera* camera = nullptr;
    RecursivePortalCamera* portalRenderer = nullptr;
    Crosshair* crosshair = nullptr;
};
PortalPlayerParts CreatePortalPlayer(const engine::Vector3& position, float yaw,
                                     const PortalPairParts& portals,
                                     std::shared_ptr<engine::Material> sky);

// A box that passes through portals.
engine::GameObject& PortalBox(const std::string& name, const engine::Vector3& position,
                              const engine::Color& colour);

// A teleporter pad to the scene `sceneName`; its loading screen shows `displayName`.
Velmora::Brackfield::PortalTeleport& CreateTeleporter(const engine::Vector3& position,
                                                      const std::string& sceneName,
                                                      const std::string& displayName);

// A day sky and a dusk sky, for worlds either side of a doorway.
std::shared_ptr<engine::Material> DaySky();
std::shared_ptr<engine::Material> DuskSky();

}  // namespace content
