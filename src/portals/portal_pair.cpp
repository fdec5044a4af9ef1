/*
 * Awake collects the child portals, inactive ones included, and At reads them with a bounds check.
 * A count other than two is logged, but the list is kept as found.
 */
#include "portals/portal_pair.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "portals/portal.h"

void PortalPair::Awake() {
    Portals.clear();
    for (Portal* p : GetComponentsInChildren<Portal>(true)) Portals.emplace_back(p);
    if (Portals.size() != 2)
        engine::Debug::LogError(
            "PortalPair children must contain exactly two Portal components in total.");
}

Portal* PortalPair::At(int index) const {
    if (index < 0 || size_t(index) >= Portals.size()) return nullptr;
    return Portals[size_t(index)].get();
}
