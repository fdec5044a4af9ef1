#pragma once
// Holds the two linked portals found on its object and below it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Portal;

class PortalPair : public engine::Component {
public:
    std::vector<engine::Ref<Portal>> Portals;

    void Awake() override;
    // The portal at `index`; null when the pair does not hold one there.
    Portal* At(int index) const;
};
