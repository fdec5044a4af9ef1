#pragma once
// The benchmark map: a 100 x 100 m floor with 200 box obstacles at fixed random places.
#include <random>
#include <vector>

#include "platform/nav/nav_mesh_geometry.h"

namespace nav_bench {

inline constexpr float kMapHalf = 50.0f;

struct Box {
    engine::Vector3 center, half;
    engine::Quaternion rotation;
};

// The floor first, then the obstacles.
inline std::vector<Box> ArenaBoxes(int obstacles = 200) {
    std::vector<Box> boxes{
        {{0.0f, -0.25f, 0.0f}, {kMapHalf, 0.25f, kMapHalf}, engine::QuaternionIdentity()}};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-kMapHalf + 3.0f, kMapHalf - 3.0f);
    std::uniform_real_distribution<float> size(0.5f, 2.0f);
    std::uniform_real_distribution<float> turn(0.0f, 90.0f);
    for (int i = 0; i < obstacles; ++i) {
        const engine::Vector3 half(size(rng), size(rng), size(rng));
        boxes.push_back(
            {{place(rng), half.y, place(rng)}, half, engine::Euler(0.0f, turn(rng), 0.0f)});
    }
    return boxes;
}

inline engine::NavMeshGeometry ArenaWithBoxes() {
    engine::NavMeshGeometry g;
    for (const Box& b : ArenaBoxes()) g.AddBox(b.center, b.half, b.rotation);
    return g;
}

}  // namespace nav_bench
