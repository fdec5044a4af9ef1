#include "platform/nav/nav_mesh_agent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_instance.h"
#include "platform/nav/nav_path_follower.h"
#include "platform/nav/navigation_system.h"

namespace engine {

namespace {

constexpr float kArriveDistance = 0.05f;     // closer than this to the end counts as there
constexpr float kMovedDistance = 1e-4f;      // a script move smaller than this is not one
constexpr float kTurnMinSpeed = 0.1f;        // slower than this the agent keeps its heading
constexpr float kDestinationSearch = 64.0f;  // metres around a destination searched for the mesh
constexpr float kSameDestination = 0.01f;    // a destination moved less than this is the same
constexpr float kStallTime = 0.5f;           // near the end, coming nearer by less than
constexpr float kStallProgress = 0.1f;       // this in that many seconds counts as arrived
const float kZero[3] = {0.0f, 0.0f, 0.0f};

Vector3 V(const float* f) {
    return Vector3(f[0], f[1], f[2]);
}

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Distance from the agent along its visible corners; exact when the last one is the path's end.
float CornerDistance(const dtCrowdAgent& ag) {
    float d = 0.0f;
    Vector3 from = V(ag.npos);
    for (int i = 0; i < ag.ncorners; ++i) {
        const Vector3 corner = V(ag.cornerVerts + 3 * i);
        d += Distance(from, corner);
        from = corner;
    }
    return d;
}

}  // namespace

// ---------------------------------------------------------------- settings

bool NavMeshAgent::SetSetting(float& field, float value, const char* what, float minimum,
                              bool inclusive, const char* setter) {
    const bool ok = std::isfinite(value) && (inclusive ? value >= minimum : value > minimum);
    if (!ok) {
        Refuse(*this, setter,
               fmt::format("{} must be a number {} {} (got {}); keeping {}.", what,
                           inclusive ? ">=" : ">", minimum, value, field));
        return false;
    }
    field = value;
    PushParams();
    return true;
}

void NavMeshAgent::set_speed(float v) {
    SetSetting(speed_, v, "speed", 0.0f, true);
}
void NavMeshAgent::set_acceleration(float v) {
    SetSetting(acceleration_, v, "acceleration", 0.0f, true);
}
void NavMeshAgent::set_angularSpeed(float v) {
    SetSetting(angularSpeed_, v, "angular speed", 0.0f, true);
}
void NavMeshAgent::set_stoppingDistance(float v) {
    SetSetting(stoppingDistance_, v, "stopping distance", 0.0f, true);
}
void NavMeshAgent::set_radius(float v) {
    SetSetting(radius_, v, "radius", 0.0f, false);
}
void NavMeshAgent::set_height(float v) {
    SetSetting(height_, v, "height", 0.0f, false);
}
void NavMeshAgent::set_baseOffset(float v) {
    SetSetting(baseOffset_, v, "base offset", -Mathf::Infinity, false);
}
void NavMeshAgent::set_obstacleAvoidanceType(ObstacleAvoidanceType type) {
    avoidance_ = type;
    // Until the system next judges the distance, the agent takes the care it was given.
    steering_ = type;
    PushParams();
}

dtCrowdAgentParams NavMeshAgent::MakeParams() const {
    dtCrowdAgentParams p{};
    p.radius = radius_;
    p.height = height_;
    // An agent updated every few frames makes up the skipped frames' change of speed at once.
    p.maxAcceleration = acceleration_ * float(updatePeriod_);
    p.maxSpeed = isStopped_ ? 0.0f : speed_;  // a stopped agent keeps its path and brakes
    p.pathOptimizationRange = radius_ * 30.0f;
    p.separationWeight = 2.0f;
    // Less care costs less: coarser velocity sampling among fewer neighbours, and without any
    // only the path's own shortcuts (an agent walking alone is moved by the crowd only while
    // its path is planned).
    switch (steering_) {
        case ObstacleAvoidanceType::High:
        case ObstacleAvoidanceType::Medium:
            p.collisionQueryRange = radius_ * 12.0f;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                            DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
            break;
        case ObstacleAvoidanceType::Low:
            p.collisionQueryRange = radius_ * 6.0f;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                            DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS;
            break;
        case ObstacleAvoidanceType::None:
            p.collisionQueryRange = radius_ * 4.0f;
            p.updateFlags = DT_CROWD_OPTIMIZE_VIS;
            break;
    }
    p.obstacleAvoidanceType = NavigationSystem::AvoidancePreset(steering_);
    p.queryFilterType = 0;
    p.userData = const_cast<NavMeshAgent*>(this);
    return p;
}

void NavMeshAgent::PushParams() {
    if (crowdIndex_ < 0 || !system_ || !system_->crowd()) return;
    const dtCrowdAgentParams params = MakeParams();
    system_->crowd()->updateAgentParameters(crowdIndex_, &params);
}

const dtCrowdAgent* NavMeshAgent::crowdAgent() const {
    if (crowdIndex_ < 0 || !system_ || !system_->crowd()) return nullptr;
    return system_->crowd()->getAgent(crowdIndex_);
}

// How far from the mesh the agent may stand and still be put on it: the baked agent's size or
// its own, whichever is larger.
Vector3 NavMeshAgent::PlacementExtents(const NavMeshInstance& mesh) const {
    // The maximum is taken per axis; the default radius 0.5 and height 2 give at least (1, 2, 1).
    return glm::max(mesh.placementExtents(), Vector3(2.0f * radius_, height_, 2.0f * radius_));
}

Vector3 NavMeshAgent::feet() const {
    return transform().position() - Vec3::up * baseOffset_;
}

// ---------------------------------------------------------------- lifecycle and placement

void NavMeshAgent::OnEnable() {
    // Set first because TryAttach needs it. If there is no mesh yet, the agent stays registered
    // but off the mesh, and OnCrowdReset can try again later.
    system_ = &gameObject().world().GetSubsystem<NavigationSystem>();
    system_->Register(*this);
    warnedOffMesh_ = false;
    TryAttach();
}

void NavMeshAgent::OnDisable() {
    // Must come before system_ is cleared, since leaving the crowd goes through it. The
    // destination is dropped, so enabling the agent again does not resume the walk.
    Detach();
    hasTarget_ = false;
    arrived_ = false;
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

bool NavMeshAgent::Place(const Vector3& around) {
    seenStamp_ = transform().changeStamp();
    if (crowdIndex_ >= 0) return true;
    if (!system_ || !system_->crowd() || !system_->currentMesh()) return false;
    const NavMeshInstance& mesh = *system_->currentMesh();
    const Vector3 extents = PlacementExtents(mesh);
    dtPolyRef ref = 0;
    Vector3 point;
    if (!mesh.FindNearest(around, extents, ref, point)) {
        if (!warnedOffMesh_) {
            Debug::LogWarningf(
                "{} ({:.2f}, {:.2f}, {:.2f}) is not on the navigation mesh; the agent is off "
                "the mesh.",
                RefusalPrefix(*this, __func__), around.x, around.y, around.z);
            warnedOffMesh_ = true;
        }
        return false;
    }
    const int index = system_->AddToCrowd(point, MakeParams());
    NBA_REFUSE_IF_RETURN(index < 0, false, "the crowd has no room for the agent.");
    crowdIndex_ = index;
    warnedOffMesh_ = false;
    skippedFrames_ = 0;
    skippedTime_ = 0.0f;
    WriteTransform(point);
    if (!(hasTarget_ && !arrived_ && RequestDestination(requestedTarget_)))
        system_->crowd()->requestMoveVelocity(crowdIndex_, kZero);
    return true;
}

bool NavMeshAgent::TryAttach() {
    return Place(feet());
}

void NavMeshAgent::Detach() {
    if (crowdIndex_ >= 0 && system_) system_->RemoveFromCrowd(crowdIndex_);
    crowdIndex_ = -1;
}

// Place returns early while crowdIndex_ is set, so an index from the old crowd must be cleared
// before this call for the agent to join the new one.
void NavMeshAgent::OnCrowdReset() {
    warnedOffMesh_ = false;
    TryAttach();
}

void NavMeshAgent::WriteTransform(const Vector3& surfacePoint) {
    transform().set_position(surfacePoint + Vec3::up * baseOffset_);
    // Read back rather than computed, so SyncFromTransform compares with what the transform really
    // reports. The stamp is taken last, after the write; otherwise the agent would take its own
    // move for a script's.
    writtenPosition_ = transform().position();
    seenStamp_ = transform().changeStamp();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NBA_REFUSE_IF_RETURN(!IsFinite(position), false, "Warp needs a finite point.");
    if (!system_) {
        Debug::LogWarningf("{} the agent is not enabled; ignored.", RefusalPrefix(*this, __func__));
        return false;
    }
    const NavMeshInstance* mesh = system_->mesh();
    if (!mesh || !system_->crowd()) return false;
    dtPolyRef ref = 0;
    Vector3 point;
    if (!mesh->FindNearest(position, PlacementExtents(*mesh), ref, point)) return false;
    Detach();
    hasTarget_ = false;
    arrived_ = false;
    lastStatus_ = NavMeshPathStatus::PathComplete;
    return Place(point);
}

// ---------------------------------------------------------------- per frame

void NavMeshAgent::SyncFromTransform() {
    const uint64_t stamp = transform().changeStamp();
    if (stamp == seenStamp_) return;
    seenStamp_ = stamp;
    if (crowdIndex_ < 0) {
        TryAttach();
        return;
    }
    if (Distance(transform().position(), writtenPosition_) <= kMovedDistance)
        return;  // only turned
    // Moved by a script: carry on from the new place (toward the same destination).
    Detach();
    // Place plans the way again only if the agent had not arrived, so one moved away after
    // arriving stays where it was put.
    TryAttach();
}

void NavMeshAgent::ApplyCrowdState(float deltaTime) {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag) return;
    const Vector3 surface = V(ag->npos);
    if (Distance(surface + Vec3::up * baseOffset_, transform().position()) > 1e-6f)
        WriteTransform(surface);
    const Vector3 flat(ag->vel[0], 0.0f, ag->vel[2]);
    const float speed = Magnitude(flat);
    if (updateRotation_ && angularSpeed_ > 0.0f && speed > kTurnMinSpeed) {
        // Walking straight on, already turned that way: nothing to turn (most frames).
        const Vector3 heading = flat / speed;
        const Quaternion now = transform().rotation();
        if (Dot(heading, facedHeading_) < 1.0f - 1e-7f || now != facedRotation_) {
            const Quaternion goal = LookRotation(flat);
            const Quaternion turned = RotateTowards(now, goal, angularSpeed_ * deltaTime);
            transform().set_rotation(turned);
            const bool facing = turned == goal;
            facedHeading_ = facing ? heading : Vector3(0.0f);
            facedRotation_ = transform().rotation();
        }
    }
    seenStamp_ = transform().changeStamp();
    UpdatePathState(*ag, deltaTime);
}

void NavMeshAgent::UpdatePathState(const dtCrowdAgent& ag, float deltaTime) {
    if (!hasTarget_ || arrived_) return;
    if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
        lastStatus_ = NavMeshPathStatus::PathInvalid;
        return;
    }
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
    const bool partial = ag.partial || ag.corridor.getLastPoly() != ag.targetRef;
    lastStatus_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    if (isStopped_) return;
    // The crowd gives just the next few corners, so their length can decide arrival only when the
    // last of them is the path's end. No corners count as a distance of 0.
    const bool endInSight =
        ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!endInSight) return;
    const float left = CornerDistance(ag);
    // An end on the mesh's edge cannot be reached quite: the crowd keeps agents a radius off the
    // edge. Within a radius and no longer getting closer counts as there too.
    // Judged over windows of kStallTime: coming nearer by less than kStallProgress is stalling.
    bool stalled = false;
    windowTime_ += deltaTime;
    if (windowTime_ >= kStallTime) {
        // With radius 0.5, having 0.42 m left at the end of one window and 0.38 m at the next is
        // 0.04 m of progress, below 0.1, so the agent has stalled. The first window cannot stall,
        // because it starts from infinity.
        stalled = left <= radius_ && windowStartLeft_ - left < kStallProgress;
        windowStartLeft_ = left;
        windowTime_ = 0.0f;
    }
    // The floor of 0.05 m lets an agent with stopping distance 0 arrive.
    if (left <= std::max(stoppingDistance_, kArriveDistance) || stalled) {
        arrived_ = true;
        // Kept for remainingDistance, since the velocity request below ends path following and the
        // crowd's corridor then no longer leads to the target.
        pathEnd_ = V(ag.corridor.getTarget());
        system_->crowd()->requestMoveVelocity(crowdIndex_, kZero);
    }
}

// ---------------------------------------------------------------- destination

bool NavMeshAgent::RequestDestination(const Vector3& target) {
    const NavMeshInstance* mesh = system_ ? system_->currentMesh() : nullptr;
    if (!mesh || crowdIndex_ < 0) return false;
    dtPolyRef ref = 0;
    Vector3 point;
    if (!mesh->FindNearestGrowing(target, mesh->placementExtents(), kDestinationSearch, ref,
                                  point)) {
        Debug::LogWarningf(
            "{} no part of the navigation mesh is within {} m of the destination ({:.2f}, "
            "{:.2f}, {:.2f}); it is ignored.",
            RefusalPrefix(*this, "SetDestination"), kDestinationSearch, target.x, target.y,
            target.z);
        return false;
    }
    // Asked again for where it is already going (scripts often do so every frame): keep the plan.
    const dtCrowdAgent* ag = crowdAgent();
    const bool planned =
        ag && (ag->targetState == DT_CROWDAGENT_TARGET_VALID || Pending(ag->targetState));
    const float moved = Distance(point, destination_);
    const bool same = ag && destinationRef_ == ref && moved < kSameDestination;
    if (same && (arrived_ || planned)) return true;
    // Far from the focus, a place near the planned end (nearer than the slack, and than a
    // quarter of the way left) moves the end over the surface instead of planning again.
    const float slack = std::min(replanSlack_, 0.25f * Distance(feet(), destination_));
    if (ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !arrived_ && moved < slack &&
        MoveEndTo(ref, point))
        return true;
    destination_ = point;
    destinationRef_ = ref;
    arrived_ = false;
    windowStartLeft_ = Mathf::Infinity;
    windowTime_ = 0.0f;
    NBA_REFUSE_IF_RETURN(!system_->crowd()->requestMoveTarget(crowdIndex_, ref, &point.x), false,
                         "the crowd refused the destination.");
    return true;
}

bool NavMeshAgent::MoveEndTo(uint64_t ref, const Vector3& point) {
    dtCrowdAgent& ag = *system_->crowd()->getEditableAgent(crowdIndex_);
    const dtQueryFilter& filter = *system_->crowd()->getFilter(ag.params.queryFilterType);
    dtNavMeshQuery& query = system_->currentMesh()->corridorQuery();
    ag.corridor.moveTargetPosition(&point.x, &query, &filter);
    if (Distance(V(ag.corridor.getTarget()), point) >= kSameDestination) return false;
    dtVcopy(ag.targetPos, ag.corridor.getTarget());
    ag.targetRef = ag.corridor.getLastPoly();
    nav_path_follower::FindCorners(ag, query, filter);  // the last one was the old end
    destination_ = point;
    destinationRef_ = ref;
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NBA_REFUSE_IF_RETURN(!IsFinite(target), false, "SetDestination needs a finite point.");
    if (!system_) {
        Debug::LogWarningf("{} the agent is not enabled; ignored.", RefusalPrefix(*this, __func__));
        return false;
    }
    system_->mesh();  // the scene is baked now if it has not been yet
    SyncFromTransform();
    if (!hasTarget_) arrived_ = false;
    requestedTarget_ = target;
    hasTarget_ = true;
    if (crowdIndex_ < 0) {
        // Kept: the agent goes there once it is placed on a mesh.
        if (!warnedOffMesh_) {
            Debug::LogWarningf("{} the agent is not on a navigation mesh yet.",
                               RefusalPrefix(*this, __func__));
            warnedOffMesh_ = true;
        }
        return false;
    }
    if (!RequestDestination(target)) {
        hasTarget_ = false;
        system_->crowd()->requestMoveVelocity(crowdIndex_, kZero);
        return false;
    }
    return true;
}

// In the crowd this is the point snapped to the mesh, off it the point as asked for, and without a
// target the feet, which differ from the object's origin by the base offset.
Vector3 NavMeshAgent::destination() const {
    if (!hasTarget_) return feet();
    return crowdIndex_ >= 0 ? destination_ : requestedTarget_;
}

void NavMeshAgent::ResetPath() {
    hasTarget_ = false;
    arrived_ = false;
    lastStatus_ = NavMeshPathStatus::PathComplete;
    if (crowdIndex_ >= 0 && system_ && system_->crowd())
        system_->crowd()->requestMoveVelocity(crowdIndex_, kZero);
}

void NavMeshAgent::set_isStopped(bool stopped) {
    // Reaches the crowd as a top speed of 0. Arrival is not judged while stopped, and releasing
    // the agent brings back speed_ on the same path.
    isStopped_ = stopped;
    PushParams();
}

// ---------------------------------------------------------------- state

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag && hasTarget_ && !arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag && hasTarget_ && !arrived_ && Pending(ag->targetState);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag) return NavMeshPathStatus::PathInvalid;
    // Read from the crowd directly, as lastStatus_ hears of a failure only at the next
    // UpdatePathState. While a new path is pending, the last recorded status is returned.
    if (hasTarget_ && !arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return NavMeshPathStatus::PathInvalid;
    return lastStatus_;
}

float NavMeshAgent::remainingDistance() const {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag || !hasTarget_) return 0.0f;
    if (arrived_) return Distance(V(ag->npos), pathEnd_);
    if (Pending(ag->targetState)) return Mathf::Infinity;
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
    const dtPathCorridor& corridor = ag->corridor;
    // Measured along the whole corridor, not just the visible corners, so it holds far from the
    // end too.
    return system_->currentMesh()->StraightPathLength(V(ag->npos), V(corridor.getTarget()),
                                                      corridor.getPath(), corridor.getPathCount());
}

Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag ? V(ag->vel) : Vector3(0.0f);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    path = NavMeshPath{};
    NBA_REFUSE_IF_RETURN(!IsFinite(target), false, "CalculatePath needs a finite point.");
    const NavMeshInstance* mesh = system_ ? system_->mesh() : nullptr;
    return mesh && mesh->CalculatePath(feet(), target, path);
}

}  // namespace engine
