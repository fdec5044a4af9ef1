#pragma once
// Emits one burst of particles from the particle system on its object when it appears: the puff
// of an impact, the fireball of an explosion.
#include "platform/core/component.h"

namespace content {

class ParticleBurst : public engine::Component {
public:
    int count = 20;
    void Start() override;
};

}  // namespace content
