// Volume groups: the master and group volumes scale what the real OpenAL mix hears (loopback
// device), a change is heard in the next frame, and bad volumes are refused or clamped.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_fixture.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/run_state.h"

namespace audio_test {
namespace {

class AudioMixerTest : public AudioFixture {
protected:
    void TearDown() override {
        AudioMixer::Reset();
        AudioFixture::TearDown();
    }
    static float Rms(std::span<const float> mix) {
        double sum = 0.0;
        for (float s : mix) sum += double(s) * s;
        return mix.empty() ? 0.0f : float(std::sqrt(sum / double(mix.size())));
    }
    // A flat looping tone in `group`, already playing.
    AudioSource& Playing(AudioGroup group) {
        AudioSource& s = MakeSource(ToString(group));
        s.group = group;
        s.loop = true;
        s.set_clip(Tone(ToString(group), 1.0f, 48000));
        s.Play();
        return s;
    }
    float Heard() {
        run(0.05f);
        return Rms(audio().lastMix());
    }
};

TEST_F(AudioMixerTest, GroupAndMasterVolumesScaleWhatIsHeard) {
    if (!audio().OpenDevice(AudioSystem::kLoopbackDevice))
        GTEST_SKIP() << "this OpenAL has no loopback devices";
    struct Case {
        AudioGroup playing;
        float master, music, effects;
        float expected;  // of the full-volume loudness
    };
    const Case cases[] = {
        {AudioGroup::Effects, 1.0f, 1.0f, 0.5f, 0.5f},
        {AudioGroup::Effects, 0.5f, 1.0f, 0.5f, 0.25f},
        {AudioGroup::Effects, 1.0f, 0.0f, 1.0f, 1.0f},  // music muted: effects go on
        {AudioGroup::Music, 1.0f, 0.25f, 1.0f, 0.25f},
        {AudioGroup::Music, 0.0f, 1.0f, 1.0f, 0.0f},  // master muted: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.playing)) + " master " + std::to_string(c.master) +
                     " music " + std::to_string(c.music) + " effects " + std::to_string(c.effects));
        AudioSource& s = Playing(c.playing);
        const float full = Heard();
        ASSERT_GT(full, 0.05f);
        AudioMixer::set_masterVolume(c.master);
        AudioMixer::set_musicVolume(c.music);
        AudioMixer::set_effectsVolume(c.effects);
        // Heard in the frame after the change, on a voice that was already playing.
        EXPECT_NEAR(Heard() / full, c.expected, 0.02f);
        AudioMixer::Reset();
        DestroyImmediate(&s.gameObject());
    }
}

TEST_F(AudioMixerTest, OneShotsPlayInTheirSourcesGroup) {
    if (!audio().OpenDevice(AudioSystem::kLoopbackDevice))
        GTEST_SKIP() << "this OpenAL has no loopback devices";
    AudioSource& s = MakeSource();
    s.group = AudioGroup::Music;
    AudioMixer::set_musicVolume(0.0f);
    s.PlayOneShot(Tone("sting", 1.0f, 48000));
    EXPECT_LT(Heard(), 1e-6f);
    AudioMixer::set_musicVolume(1.0f);
    EXPECT_GT(Heard(), 0.05f);
}

TEST_F(AudioMixerTest, VolumesOutsideTheRangeAreClampedAndNaNIsRefused) {
    AudioMixer::set_masterVolume(1.5f);
    EXPECT_EQ(AudioMixer::masterVolume(), 1.0f);
    AudioMixer::set_effectsVolume(-0.2f);
    EXPECT_EQ(AudioMixer::effectsVolume(), 0.0f);
    AudioMixer::set_musicVolume(0.3f);
    AudioMixer::set_musicVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(AudioMixer::musicVolume(), 0.3f);
    EXPECT_TRUE(logged(LogType::Error, "music volume cannot be NaN"));
    EXPECT_FLOAT_EQ(AudioMixer::Gain(AudioGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(AudioMixer::Gain(AudioGroup::Effects), 0.0f);
    // A new run starts at full volume.
    RunState::Reset();
    EXPECT_EQ(AudioMixer::Gain(AudioGroup::Music), 1.0f);
    EXPECT_EQ(AudioMixer::Gain(AudioGroup::Effects), 1.0f);
}

}  // namespace
}  // namespace audio_test
