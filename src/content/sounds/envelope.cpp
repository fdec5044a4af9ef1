/*
 * Gives the loudness factor for a moment of a sound, either computed directly from the time or
 * stepped along one sample at a time.
 */
#include "content/sounds/envelope.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/signal.h"

namespace content::sounds {

float Percussive(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (attack > 0.0f && t < attack) return t / attack;
    return std::exp(-(t - std::max(attack, 0.0f)) / std::max(decay, 1e-4f));
}

// `fall_` is the ratio of one sample to the one before, e^(-1 / (decay * rate)), so repeated
// multiplication traces the same curve as exp().
PercussiveEnvelope::PercussiveEnvelope(float attack, float decay)
    : attackFrames_(attack > 0.0f ? Frames(attack) : 0),
      fall_(std::exp(-1.0f / (std::max(decay, 1e-4f) * float(kSampleRate)))) {}

float PercussiveEnvelope::Next() {
    if (frame_ < attackFrames_) return float(frame_++) / float(attackFrames_);
    const float out = level_;
    level_ *= fall_;
    return out;
}

float Adsr::At(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    auto holding = [this](float u) {
        if (u < attack) return u / attack;
        const float d = u - attack;
        if (d < decay) return 1.0f + (sustain - 1.0f) * d / decay;
        return sustain;
    };
    if (t < held) return holding(t);
    // The release starts from the level reached, so a short note does not jump: with attack 0.01
    // and held 0.005 it falls from 0.5.
    const float from = holding(held);
    const float r = t - held;
    return r < release ? from * (1.0f - r / release) : 0.0f;
}

}  // namespace content::sounds
