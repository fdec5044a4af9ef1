#pragma once
// The base of every actor (nextbot, armed human, ally, the player's body): the state shared by
// all of them and the two callbacks through which the scene's controller revives them and hands
// them targets. The base decides nothing; each actor class overrides the operations it needs.
#include <cstdint>

#include "actors/actor_action.h"
#include "actors/role_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace engine {
class NavMeshAgent;
}
class MatchWaypoints;

class AI : public engine::Component {
public:
    // Run from the actor's own Dead entry action; the controller appends its handler on spawn.
    ActorAction<AI&> CallReviveNextBot;
    // Run by fighting actors that have no target; the handler sets Tager (or leaves it empty).
    ActorAction<AI&> CallPickEnemy;
    RoleState roleState = RoleState::SandboxNone;
    int32_t CurrDamg = 0;
    // The scene's Level, seen through its waypoints.
    engine::Ref<MatchWaypoints> MapLevel;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::GameObject> NextPos;
    engine::Ref<engine::GameObject> Tager;
    bool IsAttack = false;
    float GameStartTime = 0.0f;
    engine::Ref<engine::GameObject> Weapon;
    engine::Prefab BoolObj;
    bool IsDead = false;

    // The creation hook: finds the scene's match controller and the actor's own agent.
    void Awake() override;

    // The entry action of the state just stored in roleState.
    virtual void UpdateState() {}
    // The per-frame transition test of the current state.
    virtual void UpdateCheckup() {}
    virtual void Dead() {}
    virtual void GetHit(int /*i*/) {}

    // Stores the state, then runs its entry action (also when the state does not change).
    void ChangeState(RoleState role);

protected:
    // Straight-line distance between this actor's object and `other`.
    float DistanceTo(const engine::GameObject& other) const;
    // The AI component on the target's object, or null.
    AI* TargetAI() const;
    // Points the agent at a uniformly drawn waypoint of the match controller and remembers it
    // in NextPos; a scene without waypoints is logged and leaves both unchanged.
    void WalkToRandomWaypoint();
    // Sets the agent's destination (nothing without an agent).
    void MoveTo(const engine::Vector3& position);
    // Turns about the vertical only, towards `point` at this actor's own height.
    void FaceFlat(const engine::Vector3& point);
    // One kill for the player, on the game manager's counter.
    void CountKill() const;
    // Instantiates the limp body at `at` with no rotation; one with a LimpBody falls the way
    // this actor faced, at the speed it had. Returns what it left.
    engine::GameObject& LeaveLimpBody(const engine::Prefab& limpBody, const engine::Vector3& at);
};
