/*
 * Looks the feed up on each call, following the current world.
 */
#include "kit/hit_feed.h"

#include "platform/core/world.h"

namespace Velmora::Brackfield {

HitFeed& HitFeed::Current() {
    return engine::World::current().GetSubsystem<HitFeed>();
}

}  // namespace Velmora::Brackfield
