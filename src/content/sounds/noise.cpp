#include "content/sounds/noise.h"

#include <limits>

namespace content::sounds {

float Noise::Next() {
    // xorshift32: a zero state would stay zero, which the seeding above never yields.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / float(std::numeric_limits<uint32_t>::max()) * 2.0f - 1.0f;
}

}  // namespace content::sounds
