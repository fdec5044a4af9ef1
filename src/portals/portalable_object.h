#pragma once
// Something that can pass through portals. While it overlaps a portal's trigger volume it does
// not collide with the wall behind that portal, and a clone of its mesh stands at the matching
// place in front of the partner; when its centre crosses the portal plane it is moved, turned
// and re-aimed (velocity included) to the partner.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

class Portal;

class PortalableObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> cloneObject;
    int inPortalCount = 0;
    engine::Ref<Portal> inPortal;
    engine::Ref<Portal> outPortal;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Collider> collider;

    // Where the clone waits while it has nothing to show.
    static constexpr engine::Vector3 kParking{-1000.0f, 1000.0f, -1000.0f};

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetIsInPortal(Portal* in, Portal* out, engine::Collider* wall);
    void ExitPortal(engine::Collider* wall);
    virtual void Warp();

private:
    void IgnoreWall(engine::Collider* wall, bool ignore);
};
