#pragma once
// The world's navigation: the mesh of the loaded scene (baked on load, through the cache), the
// crowd that moves every agent, and the per-scene bake settings.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/subsystem.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_build_settings.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_geometry.h"
#include "platform/nav/nav_mesh_types.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace engine {

class GameObject;
class NavMeshAgent;
class NavMeshInstance;
class World;

class NavigationSystem : public Subsystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    void Navigation(float deltaTime) override;
    void OnSceneLoaded(const Scene& scene) override;
    void OnSceneUnloaded(const Scene& scene) override;

    // ---- the mesh
    // Bakes the loaded scene's static colliders (through the cache) and puts the result in place
    // of the current mesh. False when there is no mesh afterwards.
    bool BakeScene(const NavMeshBuildSettings& settings);
    bool BakeFromGeometry(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    void ClearMesh();
    // The mesh of the loaded scene, baked now if the scene has not been baked yet; null when the
    // scene has nothing walkable.
    const NavMeshInstance* mesh();
    // The mesh in place, without baking.
    const NavMeshInstance* currentMesh() const { return mesh_.get(); }

    // ---- bake settings: a NavMeshSettings component in the scene wins, then the settings
    // registered under the scene's name, then the defaults.
    void SetSceneSettings(std::string sceneName, const NavMeshBuildSettings& settings);
    NavMeshBuildSettings SettingsForActiveScene() const;

    // ---- the focus: where the player is, set by the player every frame. Agents near it take
    // the care their settings say (NavMeshAgent::obstacleAvoidanceType); farther ones at most
    // low quality, and the farthest none: they walk their paths alone, plan again less often,
    // and cost what path-following costs. Without a focus the main camera's object (the one
    // tagged "MainCamera") is the focus; with neither, nothing sees or hears the agents and all
    // of them count as far.
    void SetFocus(const Vector3& point) { focus_ = point; }
    void ClearFocus() { focus_.reset(); }
    static constexpr float kFineSteeringDistance = 20.0f;
    static constexpr float kCoarseSteeringDistance = 40.0f;
    // The most care an agent at `distance` from the focus takes.
    static ObstacleAvoidanceType CareAt(float distance);
    // Metres a far agent's new destination may lie from its planned one and keep the plan: 0
    // within kFineSteeringDistance, then a tenth of the distance beyond, up to kMostReplanSlack.
    static float ReplanSlackAt(float distance);
    static constexpr float kMostReplanSlack = 8.0f;
    // Off (default on): every agent takes the care its settings say and moves every frame,
    // wherever the focus is, for tools and benchmarks that study the crowd itself.
    void set_levelOfDetail(bool on) { levelOfDetail_ = on; }
    bool levelOfDetail() const { return levelOfDetail_; }
    // The crowd's sampling preset for a quality above None.
    static unsigned char AvoidancePreset(ObstacleAvoidanceType quality);

    // ---- update rate: agents within kEveryFrameDistance of the focus move every frame; farther
    // ones every second frame, then every fourth, doubling with each doubling of the distance up
    // to kLongestUpdatePeriod frames, and make up the time they skipped when they move. So a far
    // agent's step looks no larger from the focus than a near one's, and the crowd costs little
    // more where it is dense far away. Agents walking alone move every frame (it costs little).
    static constexpr float kEveryFrameDistance = 12.0f;
    static constexpr int kLongestUpdatePeriod = 8;
    // Frames between an agent's updates at `distance` from the focus.
    static int UpdatePeriodAt(float distance);
    // Which of its `period` frames an agent updates on, by its direction from the focus: those
    // in one direction update together and so still keep clear of each other. The turns nest: a
    // farther agent updates only on frames when the nearer ones in its direction do too.
    static int UpdatePhaseAt(const Vector3& fromFocus, int period);

    // ---- used by NavMeshAgent
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    dtCrowd* crowd() const { return crowd_.get(); }
    // The crowd slot of a new agent (the crowd grows when full), or -1.
    int AddToCrowd(const Vector3& position, const dtCrowdAgentParams& params);
    void RemoveFromCrowd(int index);
    size_t agentCount() const { return agents_.size(); }
    int crowdCapacity() const { return capacity_; }

    static constexpr int kInitialCrowdCapacity = 64;

private:
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };

    void Install(std::shared_ptr<const NavMeshData> data);
    // Rebuilds the crowd on the current mesh with room for `capacity` agents and places the
    // enabled agents in it again (only those that were in it, when it merely grows).
    void ResetCrowd(int capacity, bool attachedOnly);
    void MarkBakedForActiveScene();
    // Steering quality and update rate of every agent by its distance to the focus.
    void UpdateLevelOfDetail();
    // Where the player is, or failing that the main camera; none without either.
    std::optional<Vector3> Focus();
    // Leaves out of this frame's crowd update the agents that walk alone (listed in alone_)
    // and those whose turn it is not (they count the frame as skipped), and lists the others
    // in due_.
    void RestAgentsNotDue(float deltaTime);
    // Walks the agents of alone_ along their paths.
    void WalkAlone(float deltaTime);
    void WakeRestingAgents();
    // Moves an agent that skipped frames on along its path by the time it skipped, at the
    // velocity it had.
    void CatchUp(NavMeshAgent& agent);

    World& world_;
    std::unique_ptr<NavMeshInstance> mesh_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int capacity_ = kInitialCrowdCapacity;
    std::vector<NavMeshAgent*> agents_;
    int bakedScene_ = 0;  // handle of the scene whose bake (or explicit mesh) is in place
    std::optional<Vector3> focus_;
    uint32_t frame_ = 0;  // counts the frames the crowd moved in
    bool levelOfDetail_ = true;
    Ref<GameObject> viewer_;  // the main camera's object, the focus without a player
    bool viewerSearched_ = false;
    uint32_t viewerSearchFrame_ = 0;    // when it was last looked for
    std::vector<NavMeshAgent*> due_;    // this frame's agents to update (kept to reuse its memory)
    std::vector<NavMeshAgent*> alone_;  // this frame's agents that walk alone
    std::vector<int> resting_;          // crowd slots left out of this frame's update
    std::unordered_map<std::string, NavMeshBuildSettings> sceneSettings_;
};

}  // namespace engine
