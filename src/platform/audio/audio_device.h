#pragma once
// The output behind the audio system: voices that play clips. Implemented by OpenAL Soft (a sound
// card, or a loopback device that mixes only when asked) and by a silent device that keeps each
// voice's state and position by the clock alone.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/math/vector.h"

namespace engine {

class AudioClip;

using VoiceId = uint32_t;  // 0 is no voice

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Where the sound is, relative to the listener (x right, y up, z ahead), already scaled by
    // how positional the source is; and how strongly distance attenuates it (0: not at all).
    Vector3 position{0.0f};
    float rolloff = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // High frequencies lost with distance (OpenAL's air absorption factor, 0 to 10).
    float airAbsorption = 0.0f;
    // How much of the space around the listener the sound fills, 0 (a point: all direction) to 1
    // (all around: no direction).
    float spread = 0.0f;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const std::string& name() const = 0;
    virtual bool silent() const { return false; }

    // Starts `clip` on a new voice `offset` seconds in; 0 when no voice is free.
    virtual VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offset,
                          const VoiceParams& params) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Stops the voice and frees it.
    virtual void Release(VoiceId voice) = 0;
    // A voice that reached the end of its clip reads Stopped until it is released.
    virtual VoiceState State(VoiceId voice) const = 0;
    virtual double Position(VoiceId voice) const = 0;
    virtual void Seek(VoiceId voice, double seconds) = 0;

    // Once per frame, with the frame's unscaled time.
    virtual void Update(float unscaledDeltaTime) = 0;
    // What the last update mixed (interleaved stereo); empty unless the device mixes on request.
    virtual std::span<const float> lastMix() const { return {}; }
};

// "" opens the system's default output, "loopback" a device that mixes in Update; any other name
// a named output. nullptr when it cannot be opened, with the reason in `error`.
std::unique_ptr<AudioDevice> OpenOpenAlDevice(const std::string& name, std::string& error);
std::unique_ptr<AudioDevice> MakeSilentAudioDevice();

}  // namespace engine
