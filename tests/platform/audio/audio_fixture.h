#pragma once
// Audio tests never need a sound card: every world in this program uses the silent device unless
// a test opens another one on purpose.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/world_fixture.h"

namespace audio_test {

using namespace engine;

class AudioFixture : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        ::setenv(AudioSystem::kEnvironmentVariable, AudioSystem::kSilentDevice, 1);
        WorldFixture::SetUp();
        LoadScene([](World&) {});
    }

    AudioSystem& audio() { return world().GetSubsystem<AudioSystem>(); }

    AudioSource& MakeSource(const std::string& name = "Speaker") {
        GameObject& go = world().CreateGameObject(name);
        return go.AddComponent<AudioSource>();
    }

    // A sine tone: `seconds` long, mono unless `channels` is 2.
    static std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds,
                                           int frequency = 8000, float hz = 440.0f,
                                           int channels = 1) {
        const int frames = int(std::lround(seconds * float(frequency)));
        std::vector<float> s(size_t(frames) * size_t(channels));
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                s[size_t(i * channels + c)] =
                    0.5f * std::sin(6.2831853f * hz * float(i) / float(frequency));
        return AudioClip::Create(name, std::move(s), channels, frequency);
    }

    // Frames of `dt` until `seconds` have passed.
    void run(float seconds, float dt = kFrame) { advance(seconds, dt); }
};

}  // namespace audio_test
