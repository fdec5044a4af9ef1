#pragma once
// The GPU-side copy of an asset (texture, mesh), made by the active device on first use and
// destroyed with the asset. Headless, assets never get one.
#include <cstdint>
#include <memory>

namespace engine {

struct GpuResource {
    virtual ~GpuResource() = default;
    uint64_t uploadedVersion = 0;  // the asset version the GPU copy holds
    uint64_t device = 0;           // the device (context) that made it; others treat it as absent
};

// A slot on an asset for its GPU copy.
struct GpuSlot {
    std::unique_ptr<GpuResource> resource;
};

}  // namespace engine
