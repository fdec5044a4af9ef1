// The silent device: no output, but every voice keeps its state and position by the clock, so a
// sound that ends is seen to end in tests and on machines without a sound card.
#include <unordered_map>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/voice_clock.h"

namespace engine {

namespace {

// Voices live in a map from id to clip and clock: the calls look up the id and pass the work to
// its clock. An id not in the map is harmless: controls do nothing, and queries answer Stopped and
// 0.
class SilentAudioDevice final : public AudioDevice {
public:
    const std::string& name() const override { return name_; }
    bool silent() const override { return true; }

    VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offset,
                  const VoiceParams& params) override {
        // Ids count up and are not handed out again after Release, so an old id does not reach a
        // newer voice.
        const VoiceId id = nextId_++;
        Voice& v = voices_[id];
        v.clip = clip;
        // A null clip gets length 0: the voice starts as Playing, and the next Update ends it even
        // if it loops, since wrapping needs a positive length.
        v.clock.Start(clip ? double(clip->length()) : 0.0, offset, params);
        return id;
    }

    void SetParams(VoiceId id, const VoiceParams& params) override {
        if (Voice* v = Find(id)) v->clock.params = params;
    }
    void Pause(VoiceId id) override {
        if (Voice* v = Find(id)) v->clock.Pause();
    }
    void Resume(VoiceId id) override {
        if (Voice* v = Find(id)) v->clock.Resume();
    }
    void Release(VoiceId id) override { voices_.erase(id); }
    VoiceState State(VoiceId id) const override {
        auto it = voices_.find(id);
        return it == voices_.end() ? VoiceState::Stopped : it->second.clock.state;
    }
    double Position(VoiceId id) const override {
        auto it = voices_.find(id);
        return it == voices_.end() ? 0.0 : it->second.clock.position;
    }
    void Seek(VoiceId id, double seconds) override {
        if (Voice* v = Find(id)) v->clock.Seek(seconds);
    }

    void Update(float dt) override {
        // A voice that ends here stays in the map as Stopped until Release erases it.
        for (auto& [id, v] : voices_) v.clock.Advance(double(dt));
    }

private:
    struct Voice {
        // Shared ownership keeps the clip alive until Release; the clock holds only its length.
        std::shared_ptr<AudioClip> clip;
        VoiceClock clock;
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
