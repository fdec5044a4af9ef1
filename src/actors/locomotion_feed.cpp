/*
 * Turns an actor's movement and weapon into the animator parameters Speed and Armed on each frame.
 * Awake looks up only the references left unset. A missing or disabled agent counts as standing
 * still, and a missing actor or weapon as unarmed.
 */
#include "actors/locomotion_feed.h"

#include "actors/ai.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"

using namespace engine;

namespace {
// Hashed at compile time, so Update passes integers instead of hashing strings each frame.
constexpr int kSpeed = Animator::StringToHash("Speed");
constexpr int kArmed = Animator::StringToHash("Armed");
}  // namespace

void LocomotionFeed::Awake() {
    if (!agent) agent = GetComponent<NavMeshAgent>();
    if (!animator) animator = GetComponent<Animator>();
    if (!actor) actor = GetComponent<AI>();
}

void LocomotionFeed::Update() {
    Animator* a = animator.get();
    if (!a || !a->isActiveAndEnabled()) return;
    const NavMeshAgent* nav = agent.get();
    const float speed = nav && nav->isActiveAndEnabled() ? Magnitude(nav->velocity()) : 0.0f;
    a->SetFloat(kSpeed, speed, kSpeedDampTime, Time::deltaTime());
    const AI* ai = actor.get();
    const GameObject* weapon = ai ? ai->Weapon.get() : nullptr;
    a->SetBool(kArmed, weapon && weapon->activeSelf());
}
