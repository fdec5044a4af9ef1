/*
 * Schedules its object's destruction `seconds` after Start runs.
 */
#include "content/lifetime.h"

#include "platform/core/world.h"

namespace content {

void Lifetime::Start() {
    engine::Destroy(&gameObject(), seconds);
}

}  // namespace content
