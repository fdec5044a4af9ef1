#pragma once
// Asks the native layer for its timed interstitial every TargetTime seconds of game time, for
// as long as the process runs. The first timer created stays; any later one removes itself.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/world_ref.h"

class TimeGame : public engine::Component {
public:
    // One for each world (see WorldRef).
    static inline engine::WorldRef<TimeGame> instance;

    // Seconds of game time between two requests (authored; must be positive).
    float TargetTime = 120.0f;
    // Game time of the last request, or of the start.
    float time = 0.0f;
    // Game time at the last physics step.
    float timee = 0.0f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};
