#pragma once
// Sits on an actor's "HitZone" body collider and names the actor, so whatever touches the
// collider can ask whether its owner is dangerous.
#include "platform/core/component.h"
#include "platform/core/ref.h"

class AI;

class HitZoneTrigger : public engine::Component {
public:
    engine::Ref<AI> aI;
};
