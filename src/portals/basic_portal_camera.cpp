/*
 * Draws the views through two linked portals over the main camera's finished picture. Awake
 * creates the picture and points the portal camera at it, Start hands out the mask ids, and
 * OnRenderImage adds each visible portal's view to the source before copying that to the
 * destination. Both portals share one picture, so each view must be copied out before the next is
 * rendered.
 */
#include "portals/basic_portal_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "portals/portal.h"
#include "portals/portal_view.h"

using namespace engine;

void BasicPortalCamera::Awake() {
    mainCamera = GetComponent<Camera>();
    tempTexture = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24);
    tempTexture->set_name("Portal View");
    textureUsable_ = tempTexture->Create();
    if (!textureUsable_)
        Debug::LogError(
            "BasicPortalCamera: the portal view texture cannot be made; portals show no view.");
    if (Camera* camera = portalCamera.get()) camera->set_targetTexture(tempTexture);
}

void BasicPortalCamera::Start() {
    // The pairing of portal and id must match the RenderPortal calls in OnRenderImage, or a view
    // would land on the other portal's surface.
    if (Portal* p = portals[0].get()) p->SetMaskID(maskID1);
    if (Portal* p = portals[1].get()) p->SetMaskID(maskID2);
}

void BasicPortalCamera::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    Portal* first = portals[0].get();
    Portal* second = portals[1].get();
    // Both portals must be placed, since the view through one is taken from the other. Otherwise
    // the frame is passed on unchanged.
    if (first && second && first->isPlaced && second->isPlaced && textureUsable_ && portalCamera &&
        mainCamera) {
        if (first->IsRendererVisible()) RenderPortal(*first, *second, maskID1, source);
        if (second->IsRendererVisible()) RenderPortal(*second, *first, maskID2, source);
    }
    Graphics::Blit(source, destination);
}

void BasicPortalCamera::RenderPortal(Portal& in, Portal& out, int maskID, RenderTexture& source) {
    Camera& camera = *portalCamera;
    Camera& main = *mainCamera;
    // Only the part of the picture that the portal covers is ever copied.
    const Rect covered = portal_view::CoveredRect(main, in);
    if (portal_view::BelowAPixel(covered, tempTexture->width(), tempTexture->height())) return;
    // Starts again from the main camera's pose for each portal; otherwise the second view would
    // build on the first one's moved camera.
    camera.transform().SetPositionAndRotation(main.transform().position(),
                                              main.transform().rotation());
    portal_view::PlaceVirtualCamera(camera.transform(), in.transform(), out.transform());
    portal_view::SetObliqueNearPlane(camera, main, out.transform());
    camera.set_scissorRect(covered);
    camera.Render();
    if (portalMaterial) {
        portalMaterial->SetInt("_MaskID", maskID);
        Graphics::Blit(*tempTexture, source, portalMaterial);
    }
}
