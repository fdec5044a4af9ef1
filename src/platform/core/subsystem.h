#pragma once
// A library's per-world service (physics, navigation, animation, rendering, input, ...).
// The world creates one on first request and calls it at its place in the frame.
namespace engine {

struct Scene;
class World;

class Subsystem {
public:
    virtual ~Subsystem() = default;

    // Frame phases, in this order (see World::Frame).
    virtual void Input() {}
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}  // simulate, then raise contact hooks
    virtual void Navigation(float /*deltaTime*/) {}
    virtual void Animation(float /*deltaTime*/) {}
    virtual void Render() {}
    virtual void EndOfFrame() {}

    virtual void OnSceneUnloaded(const Scene& /*scene*/) {}
    // After the new scene's objects have run Awake and OnEnable.
    virtual void OnSceneLoaded(const Scene& /*scene*/) {}

    // Lower runs first within a phase.
    virtual int order() const { return 0; }
};

}  // namespace engine
