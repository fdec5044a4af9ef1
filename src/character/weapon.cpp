/*
 * Turns each shot into projectiles launched from the player camera and keeps the round count.
 * Awake finds the animator, the attachment manager and the camera; Start then reads the equipped
 * parts from that manager and fills the count from the magazine. Fire spends a round and calls
 * Launch once per projectile, while Reload plays only sound and animation, leaving the count to
 * FillAmmunition.
 */
#include "character/weapon.h"

#include <algorithm>

#include "character/character_behaviour.h"
#include "character/grip_behaviour.h"
#include "character/laser_behaviour.h"
#include "character/magazine_behaviour.h"
#include "character/muzzle_behaviour.h"
#include "character/scope_behaviour.h"
#include "character/weapon_attachment_manager_behaviour.h"
#include "kit/i_audio_manager_service.h"
#include "kit/log.h"
#include "kit/service_locator.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace Velmora::Brackfield {

void Weapon::Awake() {
    animator = GetComponent<engine::Animator>();
    attachmentManager = GetComponent<WeaponAttachmentManagerBehaviour>();
    characterBehaviour = CharacterBehaviour::FromGameModeService();
    engine::Camera* camera = characterBehaviour ? characterBehaviour->GetCameraWorld() : nullptr;
    playerCamera = camera ? &camera->transform() : nullptr;
    if (!playerCamera)
        Log::kill("Weapon " + gameObject().name() + " has no player camera to fire from.");
}

void Weapon::Start() {
    if (attachmentManager) {
        scopeBehaviour = attachmentManager->GetEquippedScope();
        magazineBehaviour = attachmentManager->GetEquippedMagazine();
        muzzleBehaviour = attachmentManager->GetEquippedMuzzle();
        laserBehaviour = attachmentManager->GetEquippedLaser();
        gripBehaviour = attachmentManager->GetEquippedGrip();
    }
    if (!magazineBehaviour) Log::kill("Weapon " + gameObject().name() + " has no magazine.");
    // Must follow the attachment lookup above, since the capacity comes from the magazine; with no
    // magazine the count starts at 0.
    ammunitionCurrent = GetAmmunitionTotal();
}

Weapon::Clip Weapon::GetAudioClipFire() const {
    return muzzleBehaviour ? muzzleBehaviour->GetAudioClipFire() : nullptr;
}

engine::Animator* Weapon::GetAnimator() const {
    return animator.get();
}

int Weapon::GetAmmunitionTotal() const {
    // Before Start, the attachment manager already knows the magazine.
    MagazineBehaviour* magazine = magazineBehaviour.get();
    if (!magazine && attachmentManager) magazine = attachmentManager->GetEquippedMagazine();
    return magazine ? magazine->GetAmmunitionTotal() : 0;
}

float Weapon::GetFieldOfViewMultiplierAim() const {
    // Without a scope the factor is 1, which leaves the field of view as it is.
    return scopeBehaviour ? scopeBehaviour->GetFieldOfViewMultiplierAim() : 1.0f;
}

float Weapon::GetFieldOfViewMultiplierAimWeapon() const {
    return scopeBehaviour ? scopeBehaviour->GetFieldOfViewMultiplierAimWeapon() : 1.0f;
}

void Weapon::Fire(float spreadMultiplier) {
    // The physics gun leaves here, so it spends no round and needs neither muzzle nor camera on
    // this path.
    if (GravityGun) {
        OtherFire();
        return;
    }
    if (!muzzleBehaviour || !playerCamera) return;
    // Starting at time 0 replays the clip from its beginning for each shot, even when shots follow
    // faster than the clip lasts.
    if (animator) animator->Play("Fire", 0, 0.0f);
    // The last round takes the count from 1 to 0, which also locks the slide back; the clamp keeps
    // it from going below 0.
    ammunitionCurrent = std::clamp(ammunitionCurrent - 1, 0, GetAmmunitionTotal());
    if (ammunitionCurrent == 0) SetSlideBack(1);
    muzzleBehaviour->Effect();
    // One round covers the whole burst: with shotCount 8 the count drops by one and eight
    // projectiles leave, each with its own random turn.
    for (int i = 0; i < shotCount; ++i) Launch(*playerCamera, spread * spreadMultiplier);
}

void Weapon::Launch(const engine::Transform& camera, float spreadScale) {
    // The spread turns the shot about the camera's own axes, so the pattern keeps its shape
    // whichever way the player faces (added to the world angles, it would go into the roll when
    // facing sideways and flatten to a line).
    const engine::Vector3 r = engine::Random::insideUnitSphere();
    // Each component of r lies within -1 to 1, so a spreadScale of 2 turns the shot by at most 2
    // either way in pitch and in yaw; r.z is dropped.
    const engine::Quaternion rotation =
        camera.rotation() * engine::Euler(r.x * spreadScale, r.y * spreadScale, 0.0f);
    if (!projectileTemplate) {
        // Launch runs once per projectile, so the flag limits the message to one per weapon.
        if (!reportedNoTemplate_) {
            Log::kill("Weapon " + gameObject().name() +
                      " has no projectile template; it fires nothing.");
            reportedNoTemplate_ = true;
        }
        return;
    }
    engine::GameObject& projectile =
        engine::Instantiate(projectileTemplate, camera.position(), rotation);
    if (auto* body = projectile.GetComponent<engine::Rigidbody>()) {
        // Setting the velocity directly makes projectileImpulse the launch speed, whatever the
        // body's mass; forward already includes the spread.
        body->set_velocity(projectile.transform().forward() * projectileImpulse);
    }
}

void Weapon::Reload() {
    if (animator) animator->SetBool("Reloading", true);
    ServiceLocator::Current().Get<IAudioManagerService>().PlayOneShot(
        HasAmmunition() ? audioClipReload : audioClipReloadEmpty, AudioSettings(1.0f, 0.0f, false));
    if (animator) {
        // A cycled reload opens the same way whether or not rounds remain, though the sound above
        // still depends on them.
        const char* state = cycledReload      ? "Reload Open"
                            : HasAmmunition() ? "Reload"
                                              : "Reload Empty";
        animator->Play(state, 0, 0.0f);
    }
}

void Weapon::FillAmmunition(int amount) {
    const int capacity = GetAmmunitionTotal();
    // With 28 of 30 rounds, adding 5 gives 30, not 33. The capacity must not be negative, because
    // std::clamp needs its lower bound no greater than its upper.
    ammunitionCurrent =
        amount == 0 ? capacity : std::clamp(ammunitionCurrent + amount, 0, capacity);
}

void Weapon::SetSlideBack(int back) {
    if (animator) animator->SetBool("Slide Back", back != 0);
}

}  // namespace Velmora::Brackfield
