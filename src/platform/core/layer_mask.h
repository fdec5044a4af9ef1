#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layers 0..31 with names; a mask has bit n set for layer n.
class LayerMask {
public:
    static constexpr int kEverything = ~0;
    static void Define(int layer, std::string name);
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < 32 && (mask & (1 << layer));
    }
};

}  // namespace engine
