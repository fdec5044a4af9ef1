/*
 * Update watches isHit and starts KnockDown, which awaits Turn to fold the plate, waits, and
 * awaits Turn again to raise it. knockedDown_ keeps a single run going at a time.
 */
#include "effects/target_script.h"

#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace Velmora::Brackfield {

using namespace engine;

void TargetScript::Awake() {
    // Both turns use this stored rotation, so repeated hits add no drift.
    standing_ = transform().localRotation();
}

void TargetScript::Update() {
    if (isHit && !knockedDown_) StartCoroutine(KnockDown());
}

Routine TargetScript::KnockDown() {
    knockedDown_ = true;
    const Quaternion folded = standing_ * AngleAxis(downAngle, Vec3::right);
    Play(downSound);
    co_await Turn(standing_, folded);
    co_await WaitForSeconds(downTime);
    Play(upSound);
    co_await Turn(folded, standing_);
    // Cleared only when upright, so hits taken while down or rising are swallowed.
    isHit = false;
    knockedDown_ = false;
}

Routine TargetScript::Turn(Quaternion from, Quaternion to) {
    for (float t = 0.0f; t < animationTime; t += Time::deltaTime()) {
        transform().set_localRotation(Slerp(from, to, t / animationTime));
        co_await NextFrame();
    }
    // The loop stops short of the end: with 0.04 second frames and a time of 0.15, its last step
    // is 0.12, or 80 percent. An animationTime of 0 skips the loop and its division and lands here
    // directly.
    transform().set_localRotation(to);
}

void TargetScript::Play(const std::shared_ptr<AudioClip>& clip) {
    if (clip && audioSource) audioSource->PlayOneShot(clip);
}

}  // namespace Velmora::Brackfield
