#pragma once
// The audio phase: owns the output device, advances every voice by the frame's unscaled time
// (audio does not slow down with the time scale; pausing is explicit), notices sounds that ended,
// and keeps voices where their sources are, relative to the active listener.
//
// The device is OpenAL Soft on the system's default output unless another is chosen: by the
// environment variable NEXTBOT_ARENA_AUDIO or SetDefaultDevice ("silent", "loopback" or an output
// name). When no output can be opened, a silent device takes over after one logged warning; it
// keeps playing state and position by clip length, so game logic sees the same sounds end.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/subsystem.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

class AudioSystem final : public Subsystem {
public:
    static constexpr const char* kSilentDevice = "silent";
    static constexpr const char* kLoopbackDevice = "loopback";
    static constexpr const char* kEnvironmentVariable = "NEXTBOT_ARENA_AUDIO";

    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // The device for audio systems created from now on ("" for the system's default output).
    static void SetDefaultDevice(std::string name);
    static std::string defaultDevice();

    // Switches this world to another device; what plays stops. False when it cannot be opened,
    // which is logged as a warning and leaves the silent device in use.
    bool OpenDevice(const std::string& name);
    const std::string& deviceName() const { return device_->name(); }
    bool silent() const { return device_->silent(); }
    AudioDevice& device() { return *device_; }
    // What the loopback device mixed in the last frame (interleaved stereo); empty otherwise.
    std::span<const float> lastMix() const { return device_->lastMix(); }

    // The listener the mix follows: the one enabled last. nullptr when none is enabled.
    AudioListener* activeListener() const;
    int sourceCount() const { return int(sources_.size()); }
    // Every enabled source of the world, in the order they were enabled.
    std::span<AudioSource* const> sources() const { return sources_; }

    void Input() override;
    void EndOfFrame() override;

    // Where a source at `worldPosition` is heard, relative to the active listener.
    Vector3 ListenerSpace(const Vector3& worldPosition) const;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    void UseDevice(std::unique_ptr<AudioDevice> device);

    World& world_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace engine
