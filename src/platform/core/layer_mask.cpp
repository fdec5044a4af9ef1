/*
 * Maps layer numbers to names and builds bit masks from names. Define, NameToLayer and LayerToName
 * share one table of 32 strings, and GetMask resolves its names through NameToLayer.
 */
#include "platform/core/layer_mask.h"

#include <array>

#include "platform/core/log.h"

namespace engine {

namespace {
// Built on the first call, so it is ready even for static initialisers in other files.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void LayerMask::Define(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("LayerMask::Define: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    Names()[size_t(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots such as 3 are skipped, and the lowest layer wins when two share a name.
    for (size_t i = 0; i < 32; ++i)
        if (!Names()[i].empty() && Names()[i] == name) return int(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[size_t(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        const int layer = NameToLayer(n);
        // Unknown names add no bit. "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace engine
