/*
 * Turns the simulation's current shapes into a list of coloured line segments. A temporary drawer
 * is lent to Bullet, which breaks each collision shape into lines that the drawer stores in the
 * colour chosen for that object. Vehicle wheels are then added by hand from their poses, and the
 * list is returned by value.
 */
#include "platform/physics/physics_debug_draw.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle.h"

namespace engine {

namespace {

// Bullet draws shapes through this; the lines are kept instead of drawn.
class LineCollector : public btIDebugDraw {
public:
    // Keeps a reference, so the vector must outlive the collector.
    explicit LineCollector(std::vector<DebugLine>& out) : out_(out) {}
    // Bullet's own colour is ignored; the line takes the colour set before its object was drawn.
    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
        out_.push_back({detail::FromBt(from), detail::FromBt(to), color});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                          const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

    Color color;

private:
    std::vector<DebugLine>& out_;
    int mode_ = DBG_DrawWireframe;
};

// The order of tests decides: a trigger riding on a rigidbody shows as a trigger, not as a body.
// An object that moves with a body without being its simulated object, such as a mesh collider,
// gets the kinematic colour.
Color ColorOf(const btCollisionObject& o, const PhysicsDebugColors& colors) {
    const detail::ObjectTag* tag = detail::TagOf(&o);
    if (!tag) return colors.staticCollider;
    if (tag->trigger) return colors.trigger;
    if (tag->controller) return colors.controller;
    if (!tag->body) return colors.staticCollider;
    if (tag->body->isKinematic() || !tag->bodyObject) return colors.kinematicBody;
    return o.isActive() ? colors.dynamicBody : colors.sleepingBody;
}

}  // namespace

std::vector<DebugLine> CollectPhysicsDebugLines(PhysicsWorld& world,
                                                const PhysicsDebugColors& colors) {
    // Must come before the objects are walked, as it can rebuild shapes and add or remove objects.
    world.SyncTransforms();
    std::vector<DebugLine> lines;
    LineCollector drawer(lines);
    btDiscreteDynamicsWorld& bullet = world.bullet();
    btIDebugDraw* previous = bullet.getDebugDrawer();
    bullet.setDebugDrawer(&drawer);
    const btCollisionObjectArray& objects = bullet.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        // The shell surrounds a controller's solid capsule, which is drawn already.
        if (const detail::ObjectTag* tag = detail::TagOf(o); tag && tag->sensor) continue;
        drawer.color = ColorOf(*o, colors);
        bullet.debugDrawObject(o->getWorldTransform(), o->getCollisionShape(), btVector3(1, 1, 1));
    }
    // The drawer lives on this stack frame, so Bullet must not keep its address past the return.
    bullet.setDebugDrawer(previous);
    // Each wheel as a rim about its axle (local x) and the axle itself.
    constexpr int kRim = 16;
    for (const Vehicle* v : world.vehicles()) {
        for (int w = 0; w < v->wheelCount(); ++w) {
            const Vector3 c = v->WheelPosition(w);
            const Quaternion q = v->WheelRotation(w);
            const float r = v->wheels()[size_t(w)].radius;
            const Vector3 u = q * Vec3::up * r, f = q * Vec3::forward * r;
            for (int i = 0; i < kRim; ++i) {
                // Steps of 22.5 degrees: i = 0 starts at c + u, i = 4 at c + f, and i = 15 ends at
                // a full turn, closing the rim.
                const float a0 = 2.0f * Mathf::PI * float(i) / kRim,
                            a1 = 2.0f * Mathf::PI * float(i + 1) / kRim;
                lines.push_back({c + u * std::cos(a0) + f * std::sin(a0),
                                 c + u * std::cos(a1) + f * std::sin(a1), colors.wheel});
            }
            const Vector3 axle = q * Vec3::right * (0.5f * r);
            lines.push_back({c - axle, c + axle, colors.wheel});
        }
    }
    return lines;
}

}  // namespace engine
