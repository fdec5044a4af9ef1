#pragma once
// Baked meshes by the geometry and settings they come from, for the whole process: loading the
// same scene again reuses its mesh instead of baking it again. Optionally also kept on disk, so
// that the next launch skips the bake too.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_geometry.h"

namespace engine {

class NavMeshCache {
public:
    struct Stats {
        int bakes = 0;       // real bakes run by Recast
        int memoryHits = 0;  // meshes handed out again from memory
        int diskHits = 0;    // meshes read back from the disk folder
    };

    // The cached mesh for this input, or a fresh bake (nullptr when the input cannot be baked).
    static std::shared_ptr<const NavMeshData> GetOrBake(const NavMeshGeometry& geometry,
                                                        const NavMeshBuildSettings& settings);
    static uint64_t KeyOf(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    static Stats stats();
    // Forgets the meshes held in memory (files on disk stay) and zeroes the counters.
    static void Clear();
    // Where baked meshes are also written and looked for; empty (the default) keeps them in
    // memory only.
    static void SetDiskFolder(std::filesystem::path folder);
    static std::filesystem::path diskFolder();
    // Meshes kept in memory; the oldest goes first beyond this.
    static constexpr size_t kMemoryEntries = 16;
};

}  // namespace engine
