#pragma once
// The GPU the windowed host made current (the GL backend). Null headless. Assets ask it for
// their GPU copies; nothing else in the engine talks to GL directly.
namespace engine {

class RenderTexture;
class Texture;

class GpuDevice {
public:
    virtual ~GpuDevice() = default;
    static GpuDevice* current();
    static void SetCurrent(GpuDevice* device);

    // The native texture object for `texture` (uploaded when stale), as a pointer-sized value.
    virtual void* NativeTexture(Texture& texture) = 0;
    // Makes the storage of `texture` now; false when the device cannot (it says why, once).
    virtual bool MakeRenderTarget(RenderTexture& texture) = 0;
};

}  // namespace engine
