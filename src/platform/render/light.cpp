/*
 * Registers a light with its world's render system when it is enabled, and takes it out on disable
 * and again on destruction.
 */
#include "platform/render/light.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace engine {

Light::~Light() {
    if (system_) system_->Unregister(*this);
}

void Light::OnEnable() {
    system_ = &gameObject().world().GetSubsystem<RenderSystem>();
    system_->Register(*this);
}

void Light::OnDisable() {
    if (system_) system_->Unregister(*this);
}

}  // namespace engine
