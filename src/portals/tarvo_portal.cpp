/*
 * Detects a passage by the player's side of the local z plane: OnTriggerEnter takes the first
 * sample, Update compares each new one with the last while the player stays inside, and a change
 * of side calls EnterPortal.
 */
#include "portals/tarvo_portal.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "portals/tarvo_camera.h"

using namespace engine;

namespace {
// On the plane counts as in front.
float Side(float z) {
    return z >= 0.0f ? 1.0f : -1.0f;
}
}  // namespace

void TarvoPortal::Awake() {
    renderer = GetComponent<MeshRenderer>();
}

Vector3 TarvoPortal::PlayerPosition() const {
    return transform().InverseTransformPoint(player->transform().position());
}

void TarvoPortal::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || !player) return;
    isInPortal = true;
    lastPlayerPos = PlayerPosition();
}

void TarvoPortal::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) isInPortal = false;
}

void TarvoPortal::Update() {
    if (!isInPortal || !player) return;
    const Vector3 p = PlayerPosition();
    // From z 0.2 to -0.1 the sides are 1 and -1, a crossing; from 0.2 to 0.0 both are 1.
    if (Side(p.z) != Side(lastPlayerPos.z)) EnterPortal();
    lastPlayerPos = p;
}

void TarvoPortal::EnterPortal() {
    if (MeshRenderer* own = renderer.get()) own->set_sharedMaterial(portalMaterials[1]);
    if (TarvoCamera* camera = TarvoCamera::instance()) camera->SetSkybox(portalMaterials[0]);
    // After the swap the next crossing hands the two materials out the other way round.
    std::swap(portalMaterials[0], portalMaterials[1]);
}
