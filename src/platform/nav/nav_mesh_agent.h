#pragma once
// NavMeshAgent: walks its object over the navigation mesh. Give it a destination; every frame,
// in the navigation phase, the crowd plans the way, keeps agents clear of each other (as much as
// their obstacle avoidance says) and moves and turns the object. Scripts may move the object
// themselves (the agent then continues from where it was put) or Warp it.
#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_types.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavigationSystem;
class NavMeshInstance;

class NavMeshAgent : public Component {
public:
    // ---- movement settings
    float speed() const { return speed_; }  // top speed, metres per second
    void set_speed(float speed);
    float acceleration() const { return acceleration_; }  // metres per second squared
    void set_acceleration(float acceleration);
    float angularSpeed() const { return angularSpeed_; }  // turning, degrees per second
    void set_angularSpeed(float degreesPerSecond);
    // The agent stops this far from its destination.
    float stoppingDistance() const { return stoppingDistance_; }
    void set_stoppingDistance(float distance);
    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);
    // Height of the object's origin above the mesh surface.
    float baseOffset() const { return baseOffset_; }
    void set_baseOffset(float offset);
    // How much care the agent takes not to walk into others (default High). Far from the
    // player the navigation system lowers it, never raises it (see NavigationSystem).
    ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
    void set_obstacleAvoidanceType(ObstacleAvoidanceType type);
    // Whether the agent turns its object toward its movement.
    bool updateRotation() const { return updateRotation_; }
    void set_updateRotation(bool updateRotation) { updateRotation_ = updateRotation; }

    // ---- destination and path
    // Plans a way to `target`. A target off the mesh is replaced by the nearest point on it; one
    // that cannot be reached leads to the reachable point nearest to it (a partial path). False
    // (with a warning) when the agent is not on the mesh or nothing of the mesh is near.
    bool SetDestination(const Vector3& target);
    // The destination on the mesh, or the object's position when there is none.
    Vector3 destination() const;
    void set_destination(const Vector3& target) { SetDestination(target); }
    // Forgets the destination; the agent slows to a stop.
    void ResetPath();
    // While stopped the agent keeps its path but does not move along it.
    bool isStopped() const { return isStopped_; }
    void set_isStopped(bool stopped);

    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    // Along the path to its end; infinity while the path is still being planned, 0 without one.
    float remainingDistance() const;
    Vector3 velocity() const;
    // A path from the agent to `target`, without following it.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    // ---- placement
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Moves the agent to the mesh point at `position` and forgets its path; false (nothing moves)
    // when `position` is not on the mesh.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool updateRotation_ = true;

    friend class NavigationSystem;

    // Refused in the name of the setter that calls it.
    bool SetSetting(float& field, float value, const char* what, float minimum, bool inclusive,
                    const char* setter = __builtin_FUNCTION());
    dtCrowdAgentParams MakeParams() const;
    void PushParams();
    const dtCrowdAgent* crowdAgent() const;
    Vector3 feet() const;
    Vector3 PlacementExtents(const NavMeshInstance& mesh) const;

    // Placement: joins the crowd at the mesh point nearest to `around`, if one is near, and
    // moves the object there.
    bool Place(const Vector3& around);
    bool TryAttach();  // at the object's own position
    void Detach();
    // Called by the system: the mesh changed, the crowd was rebuilt.
    void OnCrowdReset();
    // Before the crowd update: follows a move of the object made by a script.
    void SyncFromTransform();
    // After the crowd update: moves and turns the object, notices arrival.
    void ApplyCrowdState(float deltaTime);
    void UpdatePathState(const dtCrowdAgent& ag, float deltaTime);
    bool RequestDestination(const Vector3& target);
    // Moves the end of the planned path over the surface to `point`; false when it cannot get
    // there that way.
    bool MoveEndTo(uint64_t ref, const Vector3& point);
    void WriteTransform(const Vector3& surfacePoint);

    // The care taken this frame: the setting, lowered by the system with the agent's distance
    // from the focus; with none the agent walks alone, outside the crowd's update.
    ObstacleAvoidanceType steering_ = ObstacleAvoidanceType::High;
    ObstacleAvoidanceType care_ = ObstacleAvoidanceType::High;  // allowed at its distance
    bool walkedAlone_ = false;  // in the last frame (its corridor lags behind it then)
    // A new destination this close (metres) to the planned one moves the end of the path instead
    // of planning anew: far agents plan again less often.
    float replanSlack_ = 0.0f;
    int updatePeriod_ = 1;      // frames between updates
    int updatePhase_ = 0;       // which of them
    int skippedFrames_ = 0;     // since the last update
    float skippedTime_ = 0.0f;  // seconds of those frames

    NavigationSystem* system_ = nullptr;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::High;
    bool isStopped_ = false;

    int crowdIndex_ = -1;
    uint64_t seenStamp_ = ~uint64_t(0);  // transform stamp after our last look or write
    Vector3 writtenPosition_{0.0f};      // where the agent last put its object
    Vector3 facedHeading_{0.0f};         // the heading it last turned its object fully to
    Quaternion facedRotation_;           // and the rotation that gave

    bool hasTarget_ = false;         // a destination was asked for and not reset
    Vector3 requestedTarget_{0.0f};  // as asked, to plan again after a re-placement
    Vector3 destination_{0.0f};      // on the mesh
    uint64_t destinationRef_ = 0;    // its polygon
    bool arrived_ = false;
    Vector3 pathEnd_{0.0f};
    float windowStartLeft_ = Mathf::Infinity;  // distance left when the progress window began
    float windowTime_ = 0.0f;
    NavMeshPathStatus lastStatus_ = NavMeshPathStatus::PathComplete;
    bool warnedOffMesh_ = false;
};

}  // namespace engine
