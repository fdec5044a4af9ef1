/*
 * Holds the base steps the actor classes build on: storing a state and running its entry action,
 * measuring and turning, sending the navigation agent somewhere, and leaving a body behind. Awake
 * finds the waypoints and the agent that the movement helpers use later. It also adds each actor's
 * role, damage and death flag to the run's state digest.
 */
#include "actors/ai.h"

#include <cmath>

#include "actors/limp_body.h"
#include "actors/match_waypoints.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/refusal.h"
#include "platform/core/state_hash.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "progression/game_manager.h"
#include "progression/saturating_sum.h"

using namespace engine;

namespace {

// An actor's role is part of the run's state, beside its transform.
const bool kInTheRunState = AddObjectStateDigest([](const GameObject& go, StateHash& hash) {
    for (const AI* actor : go.GetComponents<AI>()) {
        hash.Add(actor->roleState);
        hash.Add(actor->CurrDamg);
        hash.Add(actor->IsDead);
    }
});

}  // namespace

void AI::Awake() {
    MapLevel = FindObjectOfType<MatchWaypoints>();
    agent = GetComponent<NavMeshAgent>();
}

void AI::ChangeState(RoleState role) {
    // Stored before the call because entry actions switch on roleState. Passing the current state
    // runs its entry action again, which is how a walking nextbot draws its next waypoint.
    roleState = role;
    UpdateState();
}

float AI::DistanceTo(const GameObject& other) const {
    // Height counts too: a target 3 metres along the ground and 4 metres up is 5 metres away.
    const Vector3 d = other.transform().position() - transform().position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

AI* AI::TargetAI() const {
    GameObject* target = Tager.get();
    return target ? target->GetComponent<AI>() : nullptr;
}

void AI::WalkToRandomWaypoint() {
    MatchWaypoints* level = MapLevel.get();
    NBA_REFUSE_IF(!level || level->MovePos.empty(),
                  "no waypoints to walk to (no Level, or an empty MovePos)");
    // The upper bound must stay exclusive, since k is used as an index unchecked: with 4 waypoints
    // it may be 0 to 3.
    const int k = Random::Range(0, int(level->MovePos.size()));
    Transform* point = level->MovePos[size_t(k)].get();
    NBA_REFUSE_IF(!point, "waypoint {} of MovePos is missing", k);
    NextPos = point->gameObject();
    MoveTo(point->position());
}

void AI::MoveTo(const Vector3& position) {
    // An agent not yet on the mesh keeps the destination and goes there once placed.
    if (NavMeshAgent* a = agent.get()) a->SetDestination(position);
}

void AI::FaceFlat(const Vector3& point) {
    const Vector3 own = transform().position();
    // Taking the actor's own height keeps the look direction level, so an actor at height 0 facing
    // (3, 2, 4) looks at (3, 0, 4) and doesn't tilt.
    transform().LookAt(Vector3(point.x, own.y, point.z));
}

void AI::CountKill() const {
    GameManager* manager = GameManager::instance.get();
    NBA_REFUSE_IF(!manager, "a kill was made but there is no GameManager to count it");
    AddSaturating(manager->CurrKill, 1);
}

GameObject& AI::LeaveLimpBody(const Prefab& limpBody, const Vector3& at) {
    GameObject& left = Instantiate(limpBody, at, QuaternionIdentity());
    if (LimpBody* body = left.GetComponent<LimpBody>()) {
        // Bots walk by their agent, the player by its character controller.
        Vector3 velocity(0.0f);
        // The agent wins when both are present; with neither, the body falls from rest.
        if (const NavMeshAgent* nav = agent.get())
            velocity = nav->velocity();
        else if (const auto* controller = GetComponent<CharacterController>())
            velocity = controller->velocity();
        body->Fall(transform().rotation(), velocity);
    }
    return left;
}
