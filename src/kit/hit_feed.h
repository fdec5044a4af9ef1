#pragma once
// What the player's bullets and blasts struck: a count of strikes on actors that only rises, one
// per world, for whoever shows them (the display's hit marker compares it with what it saw).
#include "platform/core/subsystem.h"

namespace engine {
class World;
}

namespace Velmora::Brackfield {

class HitFeed final : public engine::Subsystem {
public:
    explicit HitFeed(engine::World&) {}
    // The current world's feed.
    static HitFeed& Current();

    void Report() { ++hits_; }
    int hits() const { return hits_; }

private:
    int hits_ = 0;
};

}  // namespace Velmora::Brackfield
