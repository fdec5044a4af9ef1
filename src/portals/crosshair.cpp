/*
 * Start tints the markers from the pair and hides them, and SetPortalPlaced later switches one by
 * index.
 */
#include "portals/crosshair.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "portals/portal.h"
#include "portals/portal_pair.h"

void Crosshair::Start() {
    // The pair fills its list in Awake, so its portals can be read by the time Start runs.
    const PortalPair* pair = portalPair.get();
    engine::Image* images[] = {inPortalImg.get(), outPortalImg.get()};
    for (int i = 0; i < 2; ++i) {
        if (!images[i]) continue;
        if (const Portal* p = pair ? pair->At(i) : nullptr) images[i]->set_color(p->GetColour());
        images[i]->gameObject().SetActive(false);
    }
}

void Crosshair::SetPortalPlaced(int portalID, bool isPlaced) {
    engine::Image* image = portalID == 0 ? inPortalImg.get() : outPortalImg.get();
    if (image) image->gameObject().SetActive(isPlaced);
}
