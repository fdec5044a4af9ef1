#pragma once
// Throws a portable box along the view when the "Jump" button goes down ("Throw" on the touch
// layout), so the portal maps have something to send through their portals.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace content {

class BoxThrower : public engine::Component {
public:
    float speed = 10.0f;         // units per second along the view, on top of the body's own
    float spawnDistance = 1.5f;  // ahead of the camera
    int limit = 12;              // the oldest box goes when another is thrown
    engine::Ref<engine::Rigidbody> body;

    void Update() override;
    engine::GameObject& Throw();

private:
    std::vector<engine::Ref<engine::GameObject>> thrown_;
    int count_ = 0;
};

}  // namespace content
