#include "platform/nav/navigation_system.h"

#include <DetourCrowd.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_mesh_instance.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/scene_geometry.h"

namespace engine {

namespace {

// Velocity-obstacle sampling presets, from coarse (cheap) to fine; agents use kAvoidanceType.
const dtObstacleAvoidanceParams kAvoidancePresets[] = {
    // velBias, weightDesVel, weightCurVel, weightSide, weightToi, horizTime, gridSize,
    // adaptiveDivs, adaptiveRings, adaptiveDepth
    {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 5, 2, 1},
    {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 5, 2, 2},
    {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 7, 2, 2},
    {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 7, 3, 3},
};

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

void NavigationSystem::UpdateSteeringQuality() {
    // A little hysteresis, so that an agent on a boundary does not switch every frame.
    constexpr float kMargin = 2.0f;
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) continue;
        int wanted = NavMeshAgent::kFineSteering;
        if (focus_) {
            const float d = Distance(agent->transform().position(), *focus_);
            const float shift =
                agent->steering_ == NavMeshAgent::kFineSteering ? kMargin : -kMargin;
            const float coarseShift =
                agent->steering_ == NavMeshAgent::kNoSampling ? -kMargin : kMargin;
            if (d > kCoarseSteeringDistance + coarseShift)
                wanted = NavMeshAgent::kNoSampling;
            else if (d > kFineSteeringDistance + shift)
                wanted = NavMeshAgent::kCoarseSteering;
        }
        if (wanted == agent->steering_) continue;
        agent->steering_ = wanted;
        agent->PushParams();
    }
}

void NavigationSystem::Navigation(float deltaTime) {
    mesh();
    if (!crowd_) return;
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->SyncFromTransform();
    if (deltaTime <= 0.0f) return;  // paused: agents hold still
    UpdateSteeringQuality();
    crowd_->update(deltaTime, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->ApplyCrowdState(deltaTime);
}

}  // namespace engine
