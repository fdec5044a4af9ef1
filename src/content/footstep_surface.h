#pragma once
// Footsteps that sound like the ground underfoot: a few times a second it looks below the
// player's feet and hands the footstep player the steps of that ground, told by the collider's
// tag ("Metal", "Dirt", "Grass", "Wood", "Tiles", "Concrete"); untagged ground is the map's own.
#include "content/sounds/footstep_sounds.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {
class FootstepPlayer;
}

namespace content {

class FootstepSurface final : public engine::Component {
public:
    engine::Ref<Velmora::Brackfield::FootstepPlayer> footsteps;
    // The map's ground, heard where the ground says nothing else.
    sounds::Surface ground = sounds::Surface::Concrete;
    float probeInterval = 0.2f;
    // How far below the feet a ground still counts.
    float reach = 1.5f;

    sounds::Surface current() const { return current_; }

    void Start() override;
    void Update() override;

private:
    sounds::Surface Probe() const;
    void Use(sounds::Surface surface);

    sounds::Surface current_ = sounds::Surface::Concrete;
    float nextProbe_ = 0.0f;
};

}  // namespace content
