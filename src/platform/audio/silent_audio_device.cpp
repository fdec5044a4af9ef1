// The silent device: no output, but every voice keeps its state and position by the clock, so a
// sound that ends is seen to end in tests and on machines without a sound card.
#include <cmath>
#include <unordered_map>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"

namespace engine {

namespace {

// Voices are plain records: Update moves the playing ones, and the other methods read or change a
// single record. A voice that has ended stays in the map as stopped until Release. An unknown id
// is ignored, or reads as stopped at position 0.
class SilentAudioDevice final : public AudioDevice {
public:
    const std::string& name() const override { return name_; }
    bool silent() const override { return true; }

    VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offset,
                  const VoiceParams& params) override {
        const VoiceId id = nextId_++;
        Voice& v = voices_[id];
        v.clip = clip;
        // A null clip gets length 0, so its voice still has an id but stops in the next update.
        v.length = clip ? double(clip->length()) : 0.0;
        v.position = std::clamp(offset, 0.0, v.length);
        v.state = VoiceState::Playing;
        v.params = params;
        return id;
    }

    void SetParams(VoiceId id, const VoiceParams& params) override {
        if (Voice* v = Find(id)) v->params = params;
    }
    void Pause(VoiceId id) override {
        if (Voice* v = Find(id); v && v->state == VoiceState::Playing)
            v->state = VoiceState::Paused;
    }
    void Resume(VoiceId id) override {
        // A voice that has ended stays ended; only a paused one goes on.
        if (Voice* v = Find(id); v && v->state == VoiceState::Paused)
            v->state = VoiceState::Playing;
    }
    void Release(VoiceId id) override { voices_.erase(id); }
    VoiceState State(VoiceId id) const override {
        auto it = voices_.find(id);
        return it == voices_.end() ? VoiceState::Stopped : it->second.state;
    }
    double Position(VoiceId id) const override {
        auto it = voices_.find(id);
        return it == voices_.end() ? 0.0 : it->second.position;
    }
    void Seek(VoiceId id, double seconds) override {
        if (Voice* v = Find(id)) v->position = std::clamp(seconds, 0.0, v->length);
    }

    void Update(float dt) override {
        for (auto& [id, v] : voices_) {
            if (v.state != VoiceState::Playing) continue;
            // Pitch is the speed of the clock: at pitch 2 a frame of 0.5 s moves the voice by 1 s.
            // A negative pitch counts as 0 and holds it still.
            v.position += double(dt) * double(std::max(0.0f, v.params.pitch));
            if (v.position < v.length) continue;
            // The overrun is kept: a 2 s loop that reaches 2.3 s goes on at 0.3 s. A looping voice
            // of zero length is stopped instead, as fmod by zero gives NaN.
            if (v.params.loop && v.length > 0.0) {
                v.position = std::fmod(v.position, v.length);
            } else {
                v.state = VoiceState::Stopped;
                v.position = 0.0;
            }
        }
    }

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double length = 0.0;
        double position = 0.0;
        VoiceState state = VoiceState::Stopped;
        VoiceParams params;
    };
    Voice* Find(VoiceId id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }

    std::string name_ = "silent";
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSilentAudioDevice() {
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
