#pragma once
// The benchmark map: a 100 x 100 m floor with 200 box obstacles at fixed random places.
#include <random>

#include "platform/nav/nav_mesh_geometry.h"

namespace nav_bench {

inline constexpr float kMapHalf = 50.0f;

inline engine::NavMeshGeometry ArenaWithBoxes(int boxes = 200) {
    engine::NavMeshGeometry g;
    g.AddBox({0.0f, -0.25f, 0.0f}, {kMapHalf, 0.25f, kMapHalf});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-kMapHalf + 3.0f, kMapHalf - 3.0f);
    std::uniform_real_distribution<float> size(0.5f, 2.0f);
    std::uniform_real_distribution<float> turn(0.0f, 90.0f);
    for (int i = 0; i < boxes; ++i) {
        const engine::Vector3 half(size(rng), size(rng), size(rng));
        g.AddBox({place(rng), half.y, place(rng)}, half, engine::Euler(0.0f, turn(rng), 0.0f));
    }
    return g;
}

}  // namespace nav_bench
