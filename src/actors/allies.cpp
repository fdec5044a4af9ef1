/*
 * Fights for an ally while it is in the Attack state. UpdateCheckup makes sure there is a target,
 * then strikes it within reach or walks towards it, while UpdateState does the work that belongs
 * to a state. GameStartTime holds the time of the last strike, Tager the current target, and
 * CurrDamg adds up hits until Dead is called.
 */
#include "actors/allies.h"

#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

using namespace engine;

void Allies::Update() {
    UpdateCheckup();
}

void Allies::UpdateCheckup() {
    if (roleState != RoleState::Attack) return;
    // Asked again on each frame without a target, even during the cooldown; Tager is read just
    // after, so a target picked here counts in the same frame.
    if (CallPickEnemy && !Tager) CallPickEnemy.Invoke(*this);
    // GameStartTime starts at 0, so the first move waits for the engine's fifth second.
    GameObject* target = Tager.get();
    // The cooldown holds back walking as well as striking: after a strike at 12 s, the next move
    // or strike is ordered at 17 s at the earliest.
    if (Time::time() - GameStartTime < kStrikeCooldown || !target) return;
    Animator* a = animator.get();
    if (DistanceTo(*target) <= kStrikeReach) {
        // The strike may kill the target and its controller move it away: face where it stood.
        const Vector3 stood = target->transform().position();
        if (a) a->SetBool("Attack", true);
        if (AI* victim = TargetAI()) victim->GetHit(1);
        transform().LookAt(stood);
        GameStartTime = Time::time();
    } else {
        MoveTo(target->transform().position());
        if (a) {
            a->SetFloat("Move", 1.0f);
            a->SetBool("Attack", false);
        }
    }
}

void Allies::UpdateState() {
    switch (roleState) {
        case RoleState::Attack:
            if (CallPickEnemy) CallPickEnemy.Invoke(*this);
            break;
        case RoleState::Dead:
            if (Ragdoll)
                LeaveLimpBody(Ragdoll,
                              transform().position() + Vector3(0.0f, kRagdollHeight, 0.0f));
            if (CallReviveNextBot) CallReviveNextBot.Invoke(*this);
            break;
        case RoleState::SandboxNone:
            if (Animator* a = animator.get()) a->SetFloat("Move", 0.0f);
            break;
        default:
            break;
    }
}

void Allies::Dead() {
    ChangeState(RoleState::Dead);
    Tager.reset();
    IsDead = true;
}

void Allies::GetHit(int i) {
    CurrDamg += i;
    // Hits of 1 bring CurrDamg to 3 on the third, which kills.
    if (CurrDamg >= kHitsToKill) Dead();
}
