/*
 * Lets a fallen figure play its animation for limpAfter seconds, then hands its bones to the
 * physics. Awake switches off contact with character controllers, and Start schedules GoLimp. Fall
 * stores the speed that GoLimp gives to each body, so it has to be called first for that speed to
 * count.
 */
#include "actors/limp_body.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

LimpBody::LimpBody() {
    // Invoke and CancelInvoke find the method by this name, so the strings must stay the same.
    RegisterMethod("GoLimp", [this] { GoLimp(); });
}

void LimpBody::Awake() {
    IgnoreCharacters();
}

void LimpBody::Start() {
    Invoke("GoLimp", limpAfter);
}

void LimpBody::IgnoreCharacters() {
    // The player's controller (and any other) walks through the fallen.
    PhysicsWorld& physics = gameObject().world().GetSubsystem<PhysicsWorld>();
    // Gathered once, so this covers the controllers that exist when the body awakes.
    const std::vector<CharacterController*> characters =
        gameObject().world().FindObjectsOfType<CharacterController>();
    for (const Ref<Rigidbody>& part : parts) {
        if (!part) continue;
        for (Collider* c : part->GetComponents<Collider>())
            for (CharacterController* character : characters)
                physics.IgnoreCollision(*c, *character);
    }
}

void LimpBody::Fall(const Quaternion& facing, const Vector3& velocity) {
    if (Transform* f = figure.get()) {
        Vector3 ahead = facing * Vector3(0.0f, 0.0f, 1.0f);
        ahead.y = 0.0f;
        // A facing straight up or down leaves no horizontal direction to normalise; the figure
        // then keeps its rotation.
        if (SqrMagnitude(ahead) > 1e-6f) f->set_rotation(LookRotation(Normalize(ahead)));
    }
    velocity_ = IsFinite(velocity) ? velocity : Vector3(0.0f);
}

void LimpBody::GoLimp() {
    if (limp_) return;
    limp_ = true;
    // A direct call may come before the scheduled one, which is then dropped.
    CancelInvoke("GoLimp");
    if (Animator* a = animator.get()) a->set_enabled(false);
    // A dynamic body writes its own pose: none may ride on another's transform.
    for (const Ref<Rigidbody>& part : parts)
        if (part) part->transform().SetParent(&transform(), true);
    // A second pass, so that every bone is detached before the first body starts to move.
    for (const Ref<Rigidbody>& part : parts) {
        if (!part) continue;
        part->set_enabled(true);
        for (Collider* c : part->GetComponents<Collider>()) c->set_enabled(true);
        part->set_velocity(velocity_);
    }
}
