/*
 * Spawns a moving box ahead of its transform on a button press and remembers the boxes, oldest
 * first, to cap their number.
 */
#include "content/box_thrower.h"

#include <string>

#include "content/portal_templates.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

namespace content {

using namespace engine;

void BoxThrower::Update() {
    if (Input::GetButtonDown("Jump")) Throw();
}

GameObject& BoxThrower::Throw() {
    // Boxes destroyed elsewhere are dropped first, so that they don't count towards the limit.
    std::erase_if(thrown_, [](const Ref<GameObject>& g) { return !g; });
    if (int(thrown_.size()) >= limit) {
        Destroy(thrown_.front().get());
        thrown_.erase(thrown_.begin());
    }
    const Transform& t = transform();
    GameObject& box =
        PortalBox("Thrown Box " + std::to_string(++count_),
                  t.position() + t.forward() * spawnDistance, {0.85f, 0.75f, 0.3f, 1.0f});
    // Without a body the box leaves at the throw speed alone.
    const Rigidbody* own = body.get();
    box.GetComponent<Rigidbody>()->set_velocity(t.forward() * speed +
                                                (own ? own->velocity() : Vec3::zero));
    thrown_.emplace_back(box);
    return box;
}

}  // namespace content
