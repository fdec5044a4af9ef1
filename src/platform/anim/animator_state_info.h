#pragma once
// What an animator reports about the state a layer plays.
#include <string_view>

#include "platform/anim/animator_hash.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;  // hash of the state's name, "Reload"
    int fullPathHash = 0;   // hash of "<layer name>.<state name>", "Layer Actions.Reload"
    int tagHash = 0;
    // Time in the state in clip lengths: 0.5 is half-way through the first pass; a looping state
    // counts on past 1 (2.25 is a quarter into the third loop), and so does a finished one.
    float normalizedTime = 0.0f;
    float length = 0.0f;           // the clip's length in seconds
    float speed = 1.0f;            // the state's own speed
    float speedMultiplier = 1.0f;  // the value of the state's speed parameter, 1 without one
    bool loop = false;
    bool valid = false;  // false when the layer has no state (no controller, bad layer index)

    // True for the state's short name or its "<layer>.<state>" path.
    bool IsName(std::string_view name) const {
        const int h = AnimatorStringToHash(name);
        return valid && (h == shortNameHash || h == fullPathHash);
    }
    bool IsTag(std::string_view tag) const { return valid && AnimatorStringToHash(tag) == tagHash; }
};

}  // namespace engine
