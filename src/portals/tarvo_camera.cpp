/*
 * Publishes the latest awakened camera component through a file-level reference, so other code can
 * reach SetSkybox without holding a link to it.
 */
#include "portals/tarvo_camera.h"

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace {
engine::Ref<TarvoCamera> g_instance;
}

TarvoCamera* TarvoCamera::instance() {
    return g_instance.get();
}

void TarvoCamera::set_instance(TarvoCamera* camera) {
    g_instance = camera;
}

void TarvoCamera::Awake() {
    set_instance(this);
}

void TarvoCamera::SetSkybox(std::shared_ptr<engine::Material> material) {
    // Without a sky renderer nothing happens.
    if (engine::MeshRenderer* sky = skyboxRenderer.get())
        sky->set_sharedMaterial(std::move(material));
}
