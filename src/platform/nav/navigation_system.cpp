#include "platform/nav/navigation_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_mesh_instance.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/nav_path_follower.h"
#include "platform/nav/scene_geometry.h"

namespace engine {

namespace {

// Velocity-obstacle sampling presets of the qualities Low, Medium and High.
const dtObstacleAvoidanceParams kAvoidancePresets[] = {
    // velBias, weightDesVel, weightCurVel, weightSide, weightToi, horizTime, gridSize,
    // adaptiveDivs, adaptiveRings, adaptiveDepth
    {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 5, 2, 1},
    {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 5, 2, 2},
    {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 7, 2, 2},
};

// Frames between looks for the main camera while there is none to be the focus.
constexpr uint32_t kViewerSearchPeriod = 30;

}  // namespace

void NavigationSystem::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

NavigationSystem::~NavigationSystem() {
    // Agents outlive the system only while the world tears down; they must not reach back.
    for (NavMeshAgent* agent : agents_) {
        agent->crowdIndex_ = -1;
        agent->system_ = nullptr;
    }
}

// ---------------------------------------------------------------- mesh

void NavigationSystem::MarkBakedForActiveScene() {
    bakedScene_ = world_.scenes().GetActiveScene().handle;
}

bool NavigationSystem::BakeScene(const NavMeshBuildSettings& settings) {
    MarkBakedForActiveScene();
    if (std::string fault = settings.Validate(); !fault.empty()) {
        Debug::LogErrorf("NavMesh bake of scene '{}': invalid settings: {}.",
                         world_.scenes().GetActiveScene().name, fault);
        Install(nullptr);
        return false;
    }
    NavMeshGeometry geometry;
    CollectSceneGeometry(world_, settings.layerMask, geometry);
    Install(NavMeshCache::GetOrBake(geometry, settings));
    return mesh_ != nullptr;
}

bool NavigationSystem::BakeFromGeometry(const NavMeshGeometry& geometry,
                                        const NavMeshBuildSettings& settings) {
    MarkBakedForActiveScene();
    Install(NavMeshCache::GetOrBake(geometry, settings));
    return mesh_ != nullptr;
}

void NavigationSystem::ClearMesh() {
    MarkBakedForActiveScene();
    Install(nullptr);
}

const NavMeshInstance* NavigationSystem::mesh() {
    const Scene& scene = world_.scenes().GetActiveScene();
    if (scene.IsValid() && bakedScene_ != scene.handle) BakeScene(SettingsForActiveScene());
    return mesh_.get();
}

void NavigationSystem::Install(std::shared_ptr<const NavMeshData> data) {
    if (mesh_ && data && mesh_->sharedData() == data) return;  // the same mesh again
    crowd_.reset();                                            // before the mesh it walks on
    mesh_ = NavMeshInstance::Create(std::move(data));
    ResetCrowd(capacity_, false);
}

void NavigationSystem::ResetCrowd(int capacity, bool attachedOnly) {
    std::vector<NavMeshAgent*> replace;
    for (NavMeshAgent* agent : agents_) {
        if (!attachedOnly || agent->crowdIndex_ >= 0) replace.push_back(agent);
        agent->crowdIndex_ = -1;
    }
    crowd_.reset();
    capacity_ = capacity;
    if (mesh_) {
        crowd_.reset(dtAllocCrowd());
        const float maxRadius = std::max(2.0f * mesh_->data().settings.agentRadius, 1.0f);
        if (!crowd_ || !crowd_->init(capacity_, maxRadius, mesh_->detourMesh())) {
            Debug::LogError("NavMesh: cannot create the agent crowd.");
            crowd_.reset();
        } else {
            for (int i = 0; i < int(std::size(kAvoidancePresets)); ++i)
                crowd_->setObstacleAvoidanceParams(i, &kAvoidancePresets[i]);
        }
    }
    for (NavMeshAgent* agent : replace) agent->OnCrowdReset();
}

// ---------------------------------------------------------------- settings

void NavigationSystem::SetSceneSettings(std::string sceneName,
                                        const NavMeshBuildSettings& settings) {
    if (std::string fault = settings.Validate(); !fault.empty()) {
        Debug::LogErrorf("NavMesh settings for scene '{}' rejected: {}.", sceneName, fault);
        return;
    }
    sceneSettings_[std::move(sceneName)] = settings;
}

NavMeshBuildSettings NavigationSystem::SettingsForActiveScene() const {
    if (const auto* component = world_.FindObjectOfType<NavMeshSettings>(true))
        return component->settings;
    const auto it = sceneSettings_.find(world_.scenes().GetActiveScene().name);
    return it != sceneSettings_.end() ? it->second : NavMeshBuildSettings{};
}

// ---------------------------------------------------------------- scenes

void NavigationSystem::OnSceneUnloaded(const Scene&) {
    // Agents that survive the load wait for the next scene's mesh.
    Install(nullptr);
    bakedScene_ = 0;
}

void NavigationSystem::OnSceneLoaded(const Scene& scene) {
    viewerSearched_ = false;  // the new scene's camera, at once
    if (bakedScene_ != scene.handle) BakeScene(SettingsForActiveScene());
}

// ---------------------------------------------------------------- agents

void NavigationSystem::Register(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
}

int NavigationSystem::AddToCrowd(const Vector3& position, const dtCrowdAgentParams& params) {
    if (!crowd_) return -1;
    int index = crowd_->addAgent(&position.x, &params);
    if (index < 0) {  // every slot is taken
        ResetCrowd(capacity_ * 2, true);
        if (crowd_) index = crowd_->addAgent(&position.x, &params);
    }
    return index;
}

void NavigationSystem::RemoveFromCrowd(int index) {
    if (crowd_ && index >= 0) crowd_->removeAgent(index);
}

int NavigationSystem::UpdatePeriodAt(float distance) {
    int period = 1;
    for (float edge = kEveryFrameDistance; distance >= edge && period < kLongestUpdatePeriod;
         edge *= 2.0f)
        period *= 2;
    return period;
}

int NavigationSystem::UpdatePhaseAt(const Vector3& fromFocus, int period) {
    if (period <= 1) return 0;
    // The sector of the direction, then its bits reversed: the sector of a ring of period 2p
    // halves the sector of ring p, and the reversal puts the extra bit on top, so a phase of
    // period 2p taken modulo p is the phase of the ring inside it in that direction.
    const float turn = (std::atan2(fromFocus.z, fromFocus.x) + Mathf::PI) / (2.0f * Mathf::PI);
    const int sector = std::clamp(int(turn * float(period)), 0, period - 1);
    int phase = 0;
    for (int bit = 1, mirror = period >> 1; bit < period; bit <<= 1, mirror >>= 1)
        if (sector & bit) phase |= mirror;
    return phase;
}

unsigned char NavigationSystem::AvoidancePreset(ObstacleAvoidanceType quality) {
    return static_cast<unsigned char>(std::max(0, int(quality) - int(ObstacleAvoidanceType::Low)));
}

ObstacleAvoidanceType NavigationSystem::CareAt(float distance) {
    if (distance > kCoarseSteeringDistance) return ObstacleAvoidanceType::None;
    if (distance > kFineSteeringDistance) return ObstacleAvoidanceType::Low;
    return ObstacleAvoidanceType::High;
}

float NavigationSystem::ReplanSlackAt(float distance) {
    return std::clamp(0.1f * (distance - kFineSteeringDistance), 0.0f, kMostReplanSlack);
}

std::optional<Vector3> NavigationSystem::Focus() {
    if (focus_) return focus_;
    if (!viewer_ && (!viewerSearched_ || frame_ - viewerSearchFrame_ >= kViewerSearchPeriod)) {
        viewerSearched_ = true;
        viewerSearchFrame_ = frame_;
        world_.ForEachObject([&](GameObject& go) {
            if (!viewer_ && go.activeInHierarchy() && go.CompareTag("MainCamera")) viewer_ = go;
        });
    }
    if (GameObject* camera = viewer_.get(); camera && camera->activeInHierarchy())
        return camera->transform().position();
    return std::nullopt;
}

void NavigationSystem::UpdateLevelOfDetail() {
    // A little hysteresis, so that an agent on a boundary does not switch every frame.
    constexpr float kMargin = 2.0f;
    const std::optional<Vector3> focus = levelOfDetail_ ? Focus() : std::nullopt;
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) continue;
        ObstacleAvoidanceType care = ObstacleAvoidanceType::High;
        int period = 1;
        int phase = 0;
        float distance = 0.0f;
        if (focus) {
            const Vector3 offset = agent->transform().position() - *focus;
            distance = Magnitude(offset);
            // The care changes once the distance is a margin past a boundary: up when even a
            // margin farther allows more, down when even a margin nearer allows less.
            const ObstacleAvoidanceType farther = CareAt(distance + kMargin),
                                        nearer = CareAt(distance - kMargin);
            care = farther > agent->care_ ? farther : nearer < agent->care_ ? nearer : agent->care_;
            // Nearer than the current ring's inner edge by the margin, or beyond its outer
            // edge by it, before the period changes.
            period = agent->updatePeriod_;
            if (UpdatePeriodAt(distance + kMargin) < period ||
                UpdatePeriodAt(distance - kMargin) > period)
                period = UpdatePeriodAt(distance);
            phase = UpdatePhaseAt(offset, period);
        } else if (levelOfDetail_) {
            // Nobody sees or hears them: all as far as can be, in turns by their slots.
            care = ObstacleAvoidanceType::None;
            distance = Mathf::Infinity;
            period = kLongestUpdatePeriod;
            phase = agent->crowdIndex_ % period;
        }
        const ObstacleAvoidanceType steering = std::min(care, agent->avoidance_);
        agent->care_ = care;
        agent->updatePhase_ = phase;
        agent->replanSlack_ = ReplanSlackAt(distance);
        if (steering == agent->steering_ && period == agent->updatePeriod_) continue;
        agent->steering_ = steering;
        agent->updatePeriod_ = period;
        agent->PushParams();
    }
}

void NavigationSystem::RestAgentsNotDue(float deltaTime) {
    due_.clear();
    alone_.clear();
    resting_.clear();
    dtNavMeshQuery& query = mesh_->corridorQuery();
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(agent->crowdIndex_);
        const dtQueryFilter& filter = *crowd_->getFilter(ag->params.queryFilterType);
        const int period = agent->updatePeriod_;
        const bool turn = period <= 1 || int(frame_ % uint32_t(period)) == agent->updatePhase_ ||
                          agent->skippedFrames_ + 1 >= period;
        if (agent->steering_ == ObstacleAvoidanceType::None && nav_path_follower::CanFollow(*ag)) {
            ag->active = false;
            resting_.push_back(agent->crowdIndex_);
            agent->walkedAlone_ = true;
            if (turn) {
                alone_.push_back(agent);
            } else {
                agent->skippedFrames_ += 1;
                agent->skippedTime_ += deltaTime;
            }
            continue;
        }
        if (agent->walkedAlone_) nav_path_follower::SyncCorridor(*ag, query, filter);
        agent->walkedAlone_ = false;
        // An agent waiting for its path is always updated: the crowd's path queue keeps an
        // answer only for a few updates. So is one crossing a link between polygons.
        const bool due = turn || ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH ||
                         ag->state == DT_CROWDAGENT_STATE_OFFMESH;
        if (due) {
            due_.push_back(agent);
        } else {
            ag->active = false;
            resting_.push_back(agent->crowdIndex_);
            agent->skippedFrames_ += 1;
            agent->skippedTime_ += deltaTime;
        }
    }
}

void NavigationSystem::WalkAlone(float deltaTime) {
    dtNavMeshQuery& query = mesh_->corridorQuery();
    for (NavMeshAgent* agent : alone_) {
        dtCrowdAgent& ag = *crowd_->getEditableAgent(agent->crowdIndex_);
        nav_path_follower::Follow(ag, deltaTime + agent->skippedTime_, deltaTime,
                                  agent->acceleration(), query,
                                  *crowd_->getFilter(ag.params.queryFilterType));
    }
}

void NavigationSystem::WakeRestingAgents() {
    for (int index : resting_) crowd_->getEditableAgent(index)->active = true;
}

void NavigationSystem::CatchUp(NavMeshAgent& agent) {
    dtCrowdAgent& ag = *crowd_->getEditableAgent(agent.crowdIndex_);
    if (ag.state != DT_CROWDAGENT_STATE_WALKING) return;
    Vector3 step = Vector3(ag.vel[0], ag.vel[1], ag.vel[2]) * agent.skippedTime_;
    const float length = Magnitude(step);
    if (length < 1e-6f) return;
    // Not past the end of the path when it is in sight.
    if (ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        const float* end = ag.cornerVerts + 3 * (ag.ncorners - 1);
        const float left =
            Distance(Vector3(ag.npos[0], ag.npos[1], ag.npos[2]), Vector3(end[0], end[1], end[2]));
        if (length > left) step *= left / length;
    }
    const Vector3 to = Vector3(ag.npos[0], ag.npos[1], ag.npos[2]) + step;
    const dtQueryFilter* filter = crowd_->getFilter(ag.params.queryFilterType);
    ag.corridor.movePosition(&to.x, &mesh_->corridorQuery(), filter);
    dtVcopy(ag.npos, ag.corridor.getPos());
    // As the crowd does: an agent steered by velocity alone keeps a corridor of one polygon.
    if (ag.targetState == DT_CROWDAGENT_TARGET_NONE ||
        ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY)
        ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
}

void NavigationSystem::Navigation(float deltaTime) {
    mesh();
    if (!crowd_) return;
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->SyncFromTransform();
    if (deltaTime <= 0.0f) return;  // paused: agents hold still
    UpdateLevelOfDetail();
    RestAgentsNotDue(deltaTime);
    // Before the update, so that its steering and its pushing apart start from where the
    // agents would be had they moved in the frames they skipped.
    for (NavMeshAgent* agent : due_)
        if (agent->skippedFrames_ > 0) CatchUp(*agent);
    crowd_->update(deltaTime, nullptr);
    WakeRestingAgents();
    WalkAlone(deltaTime);
    ++frame_;
    for (NavMeshAgent* agent : due_) {
        agent->ApplyCrowdState(deltaTime + agent->skippedTime_);
        agent->skippedFrames_ = 0;
        agent->skippedTime_ = 0.0f;
    }
    for (NavMeshAgent* agent : alone_) {
        agent->ApplyCrowdState(deltaTime + agent->skippedTime_);
        agent->skippedFrames_ = 0;
        agent->skippedTime_ = 0.0f;
    }
}

}  // namespace engine
