/*
 * Runs a nextbot as a state machine: each frame UpdateCheckup tests whether the current state
 * should end, and ChangeState runs the entry action of the next one through UpdateState. Tager
 * links the nextbot to its prey and decides between wandering and chasing. Hits arrive through
 * GetHit, which leads to Dead and from there to the death and revive handlers. GameStartTime
 * serves first as the start of the activation delay and later as the time of the last strike.
 */
#include "actors/nextbot.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

using namespace engine;

void Nextbot::Awake() {
    AI::Awake();
    GameStartTime = Time::time();
}

void Nextbot::Update() {
    UpdateCheckup();
    // Comes after the state test, so an agent found off the mesh is put back in the same frame,
    // whatever the state.
    RepairNavigation();
}

void Nextbot::UpdateCheckup() {
    switch (roleState) {
        case RoleState::None:
            if (Time::time() - GameStartTime >= kActivationDelay) {
                IsAttack = true;
                ChangeState(RoleState::Idle);
                gameObject().SetActive(true);
            }
            break;
        case RoleState::Idle:
            // Idle lasts until the next check only, then the presence of a target picks the chase
            // or the walk.
            ChangeState(Tager ? RoleState::Sick : RoleState::Walk);
            break;
        case RoleState::Walk:
            CheckWalk();
            break;
        case RoleState::Sick:
            CheckSick();
            break;
        case RoleState::Attack:
            CheckAttack();
            break;
        default:
            break;
    }
}

void Nextbot::CheckWalk() {
    if (Tager) ChangeState(RoleState::Sick);
    // Tested whatever happened above: a target gained beside the waypoint costs one frame.
    if (GameObject* point = NextPos.get(); point && DistanceTo(*point) <= kWaypointReached)
        ChangeState(RoleState::Walk);
}

void Nextbot::CheckSick() {
    GameObject* target = Tager.get();
    if (!target) {
        ChangeState(RoleState::Walk);
        return;
    }
    // Fetched before any reset below, because TargetAI reads Tager and would return null
    // afterwards.
    AI* targetAI = TargetAI();
    if (DistanceTo(*target) >= kGiveUpDistance) {
        // Giving up clears both ends of the link that OnTriggerEnter made, so the prey no longer
        // holds this nextbot as its target. When the prey is dead, only this end is cleared.
        if (targetAI) targetAI->Tager.reset();
        Tager.reset();
        ChangeState(RoleState::Walk);
    } else if (targetAI && targetAI->IsDead) {
        Tager.reset();
        ChangeState(RoleState::Walk);
    } else {
        transform().LookAt(target->transform().position());
    }
}

void Nextbot::CheckAttack() {
    // The handler may leave Tager empty, so it is asked again on each check until a target is
    // found; the target is therefore read only after this call.
    if (CallPickEnemy && !Tager) CallPickEnemy.Invoke(*this);
    // Between strikes the nextbot neither hits nor gets a new destination. The clock restarts only
    // on a strike that lands, so a target out of reach is followed every frame once the cooldown
    // is over.
    if (Time::time() - GameStartTime < kStrikeCooldown) return;
    GameObject* target = Tager.get();
    if (!target) return;
    if (DistanceTo(*target) <= kStrikeReach) {
        if (Animator* a = animator.get()) a->Play("Attack");
        if (AI* targetAI = TargetAI()) targetAI->GetHit(1);
        GameStartTime = Time::time();
    } else {
        MoveTo(target->transform().position());
    }
}

void Nextbot::UpdateState() {
    switch (roleState) {
        case RoleState::Idle:
            IsAttack = true;
            break;
        case RoleState::Walk:
            // Entered again from Walk itself on reaching a waypoint, which draws the next one.
            WalkToRandomWaypoint();
            break;
        case RoleState::Sick:
            if (GameObject* target = Tager.get()) MoveTo(target->transform().position());
            break;
        case RoleState::Dead:
            IsAttack = false;
            // Placed before the handlers run, since a revive handler may move this actor and the
            // effect belongs where it died.
            if (BoolObj) Instantiate(BoolObj, transform().position(), QuaternionIdentity());
            if (CallShowDeath) CallShowDeath.Invoke(*this);
            if (CallReviveNextBot) CallReviveNextBot.Invoke(*this);
            break;
        case RoleState::Attack:
            IsAttack = true;
            if (CallPickEnemy) CallPickEnemy.Invoke(*this);
            break;
        default:
            break;
    }
}

void Nextbot::Dead() {
    ChangeState(RoleState::Dead);
    // After the revive handler on purpose: a nextbot revived inside this call leaves it dead.
    Tager.reset();
    IsDead = true;
}

void Nextbot::GetHit(int i) {
    CurrDamg += i;
    if (CurrDamg >= kHitsToKill) {
        // Dead runs the revive handler before it returns, so the kill is counted and the damage
        // cleared after that. Damage beyond the limit is dropped and does not carry over into the
        // next life.
        Dead();
        CountKill();
        CurrDamg = 0;
    }
}

void Nextbot::OnTriggerEnter(Collider& other) {
    // The first player touched is kept: later contacts change nothing until Tager is cleared.
    if (!other.CompareTag("Player") || Tager) return;
    GameObject& target = other.gameObject();
    Tager = target;
    // The link is made both ways, replacing whatever target the other actor had.
    if (AI* targetAI = target.GetComponent<AI>()) targetAI->Tager = gameObject();
}

void Nextbot::RepairNavigation() {
    NavMeshAgent* a = agent.get();
    if (!a || a->isOnNavMesh()) return;
    // Back onto the nearest point of the mesh; with none within reach it waits where it is.
    NavMeshHit hit;
    // SamplePosition fills hit only when it finds a point within kRepairReach, so the warp depends
    // on its result. A failed search is simply tried again next frame.
    if (NavMesh::SamplePosition(transform().position(), hit, kRepairReach)) a->Warp(hit.position);
}

Routine Nextbot::IdleToWalk() {
    co_await WaitForSeconds(1.0f);
    ChangeState(RoleState::Walk);
}
