// OpenAL Soft behind the audio device interface: one source per voice, one buffer per clip. The
// loopback variant has no sound card behind it and mixes exactly a frame's worth of samples in
// each update, which makes the real mixing path testable and measurable.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#if NBA_QUIET_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/voice_clock.h"
#include "platform/core/log.h"

namespace engine {

namespace {

#if NBA_QUIET_ALSA
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Probing for an output must not print a screenful: without a sound card ALSA reports every
// step of its search on stderr and OpenAL its own failure. Both are silenced (a user's own
// ALSOFT_LOGLEVEL is kept); the audio system says in one line that sounds stay silent.
void QuietProbe() {
    // The static initializer makes the setup run once per process, however many devices are
    // opened.
    static const bool once = [] {
#if NBA_QUIET_ALSA
        snd_lib_error_set_handler(IgnoreAlsaError);
#endif
        ::setenv("ALSOFT_LOGLEVEL", "0", 0);
        return true;
    }();
    (void)once;
}

constexpr int kMaxVoices = 255;  // OpenAL Soft's default number of mono sources
// Sample frames per second. The loopback context is created at this rate and Update converts time
// to frames with it, so the two must agree.
constexpr int kLoopbackFrequency = 48000;

// Each voice pairs an OpenAL source, which makes the sound, with a VoiceClock, which answers State
// and Position. Calls that change a voice must update both or the game and the output drift apart.
// Sources are recycled through free_, and voices of the same clip share one buffer.
class OpenAlAudioDevice final : public AudioDevice {
public:
    // The order matters: OpenAL refuses to delete a buffer that is still attached to a source, so
    // sources go first, and the context must stop being current before it is destroyed. Without a
    // context there are no sources or buffers, only perhaps a device left by a failed Open.
    ~OpenAlAudioDevice() override {
        if (!context_) {
            if (device_) alcCloseDevice(device_);
            return;
        }
        Use();
        for (auto& [id, v] : voices_) alDeleteSources(1, &v.source);
        if (!free_.empty()) alDeleteSources(ALsizei(free_.size()), free_.data());
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    // On failure this returns at once and leaves whatever was opened in the members; the
    // destructor closes it.
    bool Open(const std::string& requested, std::string& error) {
        loopback_ = requested == "loopback";
        if (loopback_) {
            // These are extension functions, so they are looked up by name at run time and may be
            // absent.
            auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
                alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
                alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
            if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !openLoopback || !render_) {
                error = "this OpenAL has no loopback devices";
                return false;
            }
            device_ = openLoopback(nullptr);
            // Key and value pairs ended by a zero. Stereo floats are what Update's mix_ buffer is
            // sized and typed for, so changing the format here means changing it there.
            const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY,
                                         kLoopbackFrequency,
                                         0};
            if (device_) context_ = alcCreateContext(device_, attributes);
        } else {
            // This has to come before the open call, since that is when the outputs are probed and
            // the messages would appear.
            QuietProbe();
            device_ = alcOpenDevice(requested.empty() ? nullptr : requested.c_str());
            if (device_) context_ = alcCreateContext(device_, nullptr);
        }
        if (!device_) {
            error = requested.empty() ? "the default output cannot be opened"
                                      : "output '" + requested + "' cannot be opened";
            return false;
        }
        if (!context_) {
            error = "OpenAL could not create a context";
            return false;
        }
        // The al calls below act on the current context, so it has to be made current before
        // extensions are queried or the listener is set up.
        Use();
        const ALCchar* deviceName =
            loopback_ ? "loopback" : alcGetString(device_, ALC_DEVICE_SPECIFIER);
        name_ = deviceName ? deviceName : "OpenAL";
        floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32");
        airAbsorption_ = alcIsExtensionPresent(device_, "ALC_EXT_EFX");
        sourceRadius_ = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS");
        // AudioSource::DistanceGain computes this same model by hand, so a different model here
        // would make its answers wrong.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        // The listener stays at the origin because voice positions arrive already relative to it.
        alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
        return true;
    }

    const std::string& name() const override { return name_; }

    // Returns 0 without creating a voice when the clip is null or empty, its buffer cannot be
    // made, or no source is available.
    VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offset,
                  const VoiceParams& params) override {
        if (!clip || clip->samples() == 0) return 0;
        Use();
        const ALuint buffer = BufferFor(clip);
        if (!buffer) return 0;
        ALuint source = 0;
        // Every source is either in voices_ or in free_. New ones are generated only when free_ is
        // empty, so the limit on live voices also bounds the number of sources ever generated.
        if (!free_.empty()) {
            source = free_.back();
            free_.pop_back();
        } else if (int(voices_.size()) < kMaxVoices) {
            // OpenAL keeps an error until it is read; clearing it first makes the check below
            // speak for alGenSources alone.
            alGetError();
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) return 0;
        } else {
            return 0;
        }
        // The buffer is attached before the offset is set, because the offset is a position within
        // that buffer.
        alSourcei(source, AL_BUFFER, ALint(buffer));
        Apply(source, params, airAbsorption_, sourceRadius_);
        alSourcef(source, AL_SEC_OFFSET, float(std::clamp(offset, 0.0, double(clip->length()))));
        alSourcePlay(source);
        // Ids count up from 1, leaving 0 to mean no voice. A recycled source gets a new id, so an
        // old id held by a caller does not reach the sound that now uses its source.
        const VoiceId id = nextId_++;
        // The voice holds a shared pointer to the clip, which keeps the clip's buffer from
        // counting as expired while a source uses it.
        voices_[id] = Voice{source, clip, {}};
        voices_[id].clock.Start(double(clip->length()), offset, params);
        return id;
    }

    void SetParams(VoiceId id, const VoiceParams& params) override {
        if (Voice* v = Find(id)) {
            Use();
            Apply(v->source, params, airAbsorption_, sourceRadius_);
            v->clock.params = params;
        }
    }
    void Pause(VoiceId id) override {
        if (Voice* v = Find(id)) {
            Use();
            alSourcePause(v->source);
            v->clock.Pause();
        }
    }
    void Resume(VoiceId id) override {
        // Only a paused voice is resumed: alSourcePlay on a source that is already playing would
        // restart it from the beginning.
        if (Voice* v = Find(id); v && v->clock.state == VoiceState::Paused) {
            Use();
            alSourcePlay(v->source);
            v->clock.Resume();
        }
    }
    // An unknown or already released id is ignored, so releasing twice does not put a source into
    // free_ twice.
    void Release(VoiceId id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        Use();
        alSourceStop(it->second.source);
        // Detaching the buffer lets it be deleted later; a source waiting in free_ would otherwise
        // keep it in use.
        alSourcei(it->second.source, AL_BUFFER, 0);
        free_.push_back(it->second.source);
        voices_.erase(it);
    }
    // What the game sees of a voice is its clock, not the card's: the same in a replay.
    VoiceState State(VoiceId id) const override {
        const Voice* v = Find(id);
        return v ? v->clock.state : VoiceState::Stopped;
    }
    double Position(VoiceId id) const override {
        const Voice* v = Find(id);
        return v ? v->clock.position : 0.0;
    }
    void Seek(VoiceId id, double seconds) override {
        if (Voice* v = Find(id)) {
            Use();
            alSourcef(v->source, AL_SEC_OFFSET,
                      float(std::clamp(seconds, 0.0, double(v->clip->length()))));
            v->clock.Seek(seconds);
        }
    }

    void Update(float dt) override {
        Use();
        if (loopback_) {
            // Render exactly the frame's share of samples; the fraction carries to the next frame.
            carry_ += double(std::max(0.0f, dt)) * kLoopbackFrequency;
            // At most one second is rendered per update. A step of 0.0111 s is 532.8 frames: 532
            // are rendered and 0.8 carries over, so the next equal step has 533.6 and renders 533.
            const int frames = std::min(int(carry_), kLoopbackFrequency);
            // After a step longer than the limit, the unrendered rest is dropped except for one
            // frame, so a long stall does not cause a run of oversized mixes.
            carry_ = std::min(carry_ - frames, 1.0);
            // Two floats for each frame, left and right; a step too short for a whole frame leaves
            // the mix empty.
            mix_.resize(size_t(frames) * 2);
            if (frames > 0) render_(device_, mix_.data(), frames);
        }
        // A voice whose clock ended stops at the card too, where it was still sounding.
        for (auto& [id, v] : voices_)
            if (v.clock.Advance(double(dt))) alSourceStop(v.source);
        // Sweeping the buffers on one update in 256 keeps the cost low; an unused buffer may
        // linger until then.
        if (++frame_ % 256 == 0) CollectBuffers();
    }

    std::span<const float> lastMix() const override { return mix_; }

private:
    struct Voice {
        ALuint source;
        std::shared_ptr<AudioClip> clip;
        VoiceClock clock;
    };
    // The weak pointer lets the cache notice that a clip is gone without keeping its samples
    // alive.
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        ALuint buffer;
    };

    // The current context is shared by the whole process, so another device may have taken it;
    // methods that touch OpenAL call this first.
    void Use() const {
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    }
    const Voice* Find(VoiceId id) const {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }
    Voice* Find(VoiceId id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }

    // Returns the clip's cached buffer or uploads its samples on first use; 0 means OpenAL refused
    // them.
    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
        auto it = buffers_.find(clip.get());
        // The map is keyed by address, and a new clip can be allocated where a destroyed one was.
        // The expired test stops it from playing the old clip's samples.
        if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
        if (it != buffers_.end()) {
            alDeleteBuffers(1, &it->second.buffer);
            buffers_.erase(it);
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const bool stereo = clip->channels() == 2;
        const auto& data = clip->data();
        if (floatBuffers_) {
            alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32,
                         data.data(), ALsizei(data.size() * sizeof(float)), clip->frequency());
        } else {
            // Without float support the samples become 16-bit integers: 0.5 turns into 16384, and
            // clamping to -1 and 1 first keeps the result within range.
            std::vector<int16_t> pcm(data.size());
            for (size_t i = 0; i < data.size(); ++i)
                pcm[i] = int16_t(std::lround(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f));
            alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                         ALsizei(pcm.size() * sizeof(int16_t)), clip->frequency());
        }
        if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
            Debug::LogErrorf("Audio: OpenAL refused the samples of clip '{}' (error 0x{:x}).",
                             clip->name(), e);
            // A refused buffer is not cached, so a later start of the same clip tries the upload
            // again.
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_[clip.get()] = Buffer{clip, buffer};
        return buffer;
    }

    // Buffers of clips nobody holds any more.
    void CollectBuffers() {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                // Erasing invalidates the iterator, so the loop continues from the one that erase
                // returns.
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Sets every parameter on each call, so a recycled source keeps nothing from its previous
    // voice. The two flags skip properties whose extension is not present. A spread of 0.3 at
    // distance 10 becomes a source radius of 3.
    static void Apply(ALuint source, const VoiceParams& p, bool airAbsorption, bool radius) {
        alSourcef(source, AL_GAIN, std::max(0.0f, p.gain));
        // OpenAL needs a positive pitch; a frozen voice plays imperceptibly slowly instead.
        alSourcef(source, AL_PITCH, std::clamp(p.pitch, 1e-3f, 3.0f));
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        // Positions are read as offsets from the listener, matching the listener-relative position
        // in VoiceParams.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        // OpenAL looks down -z; the engine looks down +z.
        alSource3f(source, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        alSourcef(source, AL_ROLLOFF_FACTOR, std::max(0.0f, p.rolloff));
        alSourcef(source, AL_REFERENCE_DISTANCE, std::max(1e-3f, p.minDistance));
        // The maximum is raised to the minimum when it is smaller, so the clamped distance range
        // stays in order.
        alSourcef(source, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
        if (airAbsorption)
            alSourcef(source, AL_AIR_ABSORPTION_FACTOR, std::clamp(p.airAbsorption, 0.0f, 10.0f));
        // A source of this radius at this distance fills the asked share of the space around
        // the listener (OpenAL spreads a sound over the angle its sphere covers).
        if (radius)
            alSourcef(source, AL_SOURCE_RADIUS,
                      Magnitude(p.position) * std::clamp(p.spread, 0.0f, 1.0f));
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    bool floatBuffers_ = false;
    bool airAbsorption_ = false;
    bool sourceRadius_ = false;
    // Set only for a loopback device; Update calls it only in that mode.
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    std::string name_;
    std::unordered_map<VoiceId, Voice> voices_;
    // Sources without a voice, stopped and with no buffer attached, ready for the next Start.
    std::vector<ALuint> free_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    VoiceId nextId_ = 1;
    // The part of a sample frame not yet rendered, which keeps the loopback output in step with
    // game time over many updates.
    double carry_ = 0.0;
    std::vector<float> mix_;
    uint64_t frame_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenOpenAlDevice(const std::string& name, std::string& error) {
    auto device = std::make_unique<OpenAlAudioDevice>();
    // When opening fails, the partly opened device is destroyed on return, and its destructor
    // closes what Open had acquired.
    if (!device->Open(name, error)) return nullptr;
    return device;
}

}  // namespace engine
