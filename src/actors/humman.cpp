/*
 * Takes a human through Walk, Flee and Attack: UpdateCheckup decides each frame whether to leave
 * the current state, and UpdateState does what entering the new one involves. Either Tager or
 * NextPlayer within kAlarmRadius counts as a threat and turns a walk into a flight. After enough
 * seconds of flight, an armed human may enter Attack, where Shoot deals with one target and goes
 * back to Idle. Touching a dangerous hit zone ends in Die.
 */
#include "actors/humman.h"

#include "actors/hit_zone_trigger.h"
#include "actors/player.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collision.h"

using namespace engine;

void Humman::Awake() {
    animator = GetComponent<Animator>();
    if (GameObject* weapon = Weapon.get()) weapon->SetActive(false);
    AI::Awake();
}

void Humman::Update() {
    UpdateCheckup();
}

Player* Humman::NearNextPlayer() const {
    Player* p = NextPlayer.get();
    return p && DistanceTo(p->gameObject()) <= kAlarmRadius ? p : nullptr;
}

bool Humman::MayShoot(const AI* victim) const {
    // Both sides need IsAttack: an unarmed human keeps running, and a pursuer that is not
    // dangerous is not shot. A flight begun at 40 s allows the shot from 43 s on; a null victim
    // never does.
    return Time::time() - FleeTime >= kFleeBeforeShot && IsAttack && victim && victim->IsAttack;
}

void Humman::UpdateCheckup() {
    switch (roleState) {
        case RoleState::None:
            ChangeState(RoleState::Idle);
            break;
        case RoleState::Walk:
            CheckWalk();
            break;
        case RoleState::Flee:
            CheckFlee();
            break;
        default:
            break;
    }
}

void Humman::CheckWalk() {
    if (Tager || NearNextPlayer()) {
        ChangeState(RoleState::Flee);
    } else if (GameObject* point = NextPos.get(); point && DistanceTo(*point) <= kWaypointReached) {
        // Entering Walk again is how the next waypoint gets picked, so ChangeState has to run
        // UpdateState even when the state stays the same.
        ChangeState(RoleState::Walk);
    }
}

void Humman::CheckFlee() {
    if (Player* near = NearNextPlayer()) {
        // While the player's body is close the human keeps this flight, standing once it arrives.
        if (MayShoot(near)) ChangeState(RoleState::Attack);
        return;
    }
    // With the player out of the radius, only Tager keeps the flight going.
    if (!Tager) {
        ChangeState(RoleState::Walk);
    } else if (GameObject* point = NextPos.get(); point && DistanceTo(*point) <= kWaypointReached) {
        // Arriving ends this flight even with Tager still set. The next CheckWalk then starts
        // another one with a new FleeTime, so the wait before a shot has to pass within a single
        // flight.
        ChangeState(RoleState::Walk);
    } else if (MayShoot(TargetAI())) {
        ChangeState(RoleState::Attack);
    }
}

void Humman::UpdateState() {
    switch (roleState) {
        case RoleState::None:
        case RoleState::Idle:
            // Idle is only passed through: handling it asks for Walk at once, and UpdateCheckup
            // has no case for it.
            ChangeState(RoleState::Walk);
            break;
        case RoleState::Walk:
            if (Animator* a = animator.get()) a->set_speed(kWalkAnimationSpeed);
            if (NavMeshAgent* a = agent.get()) a->set_speed(kWalkSpeed);
            WalkToRandomWaypoint();
            break;
        case RoleState::Flee:
            if (Animator* a = animator.get()) a->set_speed(kFleeAnimationSpeed);
            // A flight runs to a random waypoint, not away from the pursuer.
            WalkToRandomWaypoint();
            if (NavMeshAgent* a = agent.get()) a->set_speed(kFleeSpeed);
            // MayShoot counts from here, so each new flight starts the wait again.
            FleeTime = Time::time();
            break;
        case RoleState::Dead: {
            // Read before the revive handler below runs, as that may move this actor elsewhere.
            const Vector3 above = transform().position() + Vector3(0.0f, kDeathEffectHeight, 0.0f);
            if (Ragdoll) LeaveLimpBody(Ragdoll, above);
            if (BoolObj) Instantiate(BoolObj, above, QuaternionIdentity());
            IsAttack = false;
            if (GameObject* weapon = Weapon.get()) weapon->SetActive(false);
            if (CallReviveNextBot) CallReviveNextBot.Invoke(*this);
            break;
        }
        case RoleState::Attack:
            Shoot();
            break;
        default:
            break;
    }
}

void Humman::Shoot() {
    // Tager comes before NextPlayer, so one call shoots at one of them, not both.
    if (GameObject* target = Tager.get()) {
        if (Animator* a = animator.get()) a->Play("Fire");
        if (BoolObj) Instantiate(BoolObj, transform().position(), QuaternionIdentity());
        // Turned before the kill, because the victim's death may move or remove it.
        FaceFlat(target->transform().position());
        // The shot is always fatal and is not the player's kill.
        if (AI* victim = TargetAI()) victim->Dead();
        // A target left set here would send the human straight back into flight at the next walk
        // check.
        Tager.reset();
        ChangeState(RoleState::Idle);
    } else if (Player* p = NextPlayer.get()) {
        if (DistanceTo(p->gameObject()) > kAlarmRadius) return;  // out of reach: stay in Attack
        Debug::Log("被AI击中");
        FaceFlat(p->transform().position());
        p->NextBotPlayerDead();
        ChangeState(RoleState::Idle);
    } else {
        ChangeState(RoleState::Idle);
    }
}

void Humman::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("HitZone")) {
        HitZoneTrigger* zone = other->GetComponent<HitZoneTrigger>();
        if (!zone) {
            Debug::LogErrorf("'{}' is tagged HitZone but has no HitZoneTrigger", other->name());
            return;
        }
        if (AI* owner = zone->aI.get(); owner && owner->IsAttack) Die();
    } else if (other->CompareTag("PlyaerHitZone")) {
        AI* owner = other->GetComponent<AI>();
        // Here the touched object carries the AI itself rather than a HitZoneTrigger, and the
        // death counts as a kill, which a HitZone contact does not.
        if (owner && owner->IsAttack) {
            CountKill();
            Die();
        }
    }
}

void Humman::Die() {
    // No look at the current state: every dangerous contact kills again.
    ChangeState(RoleState::Dead);
    IsDead = true;
}
