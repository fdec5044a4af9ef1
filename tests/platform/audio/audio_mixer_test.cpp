// Volume groups: the master and group volumes scale what the real OpenAL mix hears (loopback
// device), a change is heard in the next frame, and bad volumes are refused or clamped. And the
// distance settings of a source: its rolloff past the full-volume distance, its air absorption.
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
        s.set_group(group);
        s.set_loop(true);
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
    s.set_group(AudioGroup::Music);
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

namespace audio_test {
namespace {

class DistanceTest : public AudioFixture {
protected:
    // Loudness of the last frame's mix, and the share of it in its highs (first differences).
    std::pair<float, float> Heard() {
        run(0.1f);
        const auto mix = audio().lastMix();
        double all = 0.0, highs = 0.0;
        for (size_t i = 2; i < mix.size(); i += 2) {
            all += double(mix[i]) * mix[i];
            highs += double(mix[i] - mix[i - 2]) * (mix[i] - mix[i - 2]);
        }
        return {float(std::sqrt(all / double(mix.size() / 2))), float(std::sqrt(highs / all))};
    }
};

TEST_F(DistanceTest, PastTheFullVolumeDistanceLoudnessFallsWithTheRolloffAndAirTakesTheHighs) {
    if (!audio().OpenDevice(AudioSystem::kLoopbackDevice))
        GTEST_SKIP() << "this OpenAL has no loopback devices";
    GameObject& ears = world().CreateGameObject("Main Camera");
    ears.AddComponent<AudioListener>();
    std::vector<float> noise(48000);
    uint32_t state = 1;
    for (float& s : noise) {
        state = state * 1664525u + 1013904223u;  // white noise: every frequency, highs included
        s = float(int32_t(state)) / 4.2949673e9f;
    }
    AudioSource& s = MakeSource();
    s.set_clip(AudioClip::Create("hiss", noise, 1, 48000));
    s.set_spatialBlend(1.0f);
    s.set_loop(true);
    s.set_minDistance(2.0f);
    s.Play();
    struct Case {
        float distance, rolloff;
        float expected;  // of the loudness at the full-volume distance
    };
    const Case cases[] = {{1.0f, 1.0f, 1.0f},
                          {4.0f, 1.0f, 0.5f},
                          {8.0f, 1.0f, 0.25f},
                          {4.0f, 2.0f, 1.0f / 3.0f},
                          {8.0f, 0.0f, 1.0f}};
    s.transform().set_position(Vector3(0, 0, 2.0f));
    const float full = Heard().first;
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.distance) + " m, rolloff " +
                     std::to_string(c.rolloff));
        s.set_rolloff(c.rolloff);
        s.transform().set_position(Vector3(0, 0, c.distance));
        EXPECT_NEAR(Heard().first / full, c.expected, 0.05f);
        // What the game reads of a source's reach is what the device mixes.
        EXPECT_NEAR(s.DistanceGain(c.distance), c.expected, 1e-4f);
    }
    s.set_rolloff(1.0f);
    s.transform().set_position(Vector3(0, 0, 40.0f));
    const float clear = Heard().second;
    s.set_airAbsorption(10.0f);
    const float muffled = Heard().second;
    EXPECT_LT(muffled, 0.8f * clear);
}

TEST_F(DistanceTest, TheGainByDistanceStopsFallingAtTheMaximumAndAFlatSourceKeepsItsVolume) {
    AudioSource& s = MakeSource();
    s.set_spatialBlend(1.0f);
    s.set_minDistance(3.0f);
    s.set_rolloff(1.0f);
    s.set_maxDistance(60.0f);
    EXPECT_FLOAT_EQ(s.DistanceGain(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(s.DistanceGain(30.0f), 0.1f);
    EXPECT_FLOAT_EQ(s.DistanceGain(60.0f), 0.05f);
    EXPECT_FLOAT_EQ(s.DistanceGain(600.0f), 0.05f);
    s.set_spatialBlend(0.0f);
    EXPECT_FLOAT_EQ(s.DistanceGain(30.0f), 1.0f);
}

TEST_F(DistanceTest, AFarSpreadBlursTheDirectionOfDistantSoundsOnly) {
    if (!audio().OpenDevice(AudioSystem::kLoopbackDevice))
        GTEST_SKIP() << "this OpenAL has no loopback devices";
    GameObject& ears = world().CreateGameObject("Main Camera");
    ears.AddComponent<AudioListener>();
    AudioSource& s = MakeSource();
    s.set_clip(Tone("hum", 1.0f, 48000));
    s.set_spatialBlend(1.0f);
    s.set_loop(true);
    s.set_rolloff(0.0f);  // the same loudness everywhere: only the direction changes
    s.set_minDistance(2.0f);
    s.set_maxDistance(50.0f);
    s.Play();
    // Louder side over quieter side, for a source on the listener's right.
    auto balance = [&](float distance) {
        s.transform().set_position(Vector3(distance, 0.0f, 0.0f));
        run(0.1f);
        double l = 0.0, r = 0.0;
        const auto mix = audio().lastMix();
        for (size_t i = 0; i + 1 < mix.size(); i += 2) {
            l += double(mix[i]) * mix[i];
            r += double(mix[i + 1]) * mix[i + 1];
        }
        return float(std::sqrt(r / std::max(l, 1e-12)));
    };
    const float pointNear = balance(2.0f), pointFar = balance(50.0f);
    EXPECT_GT(pointNear, 2.0f);
    EXPECT_NEAR(pointFar, pointNear, 0.1f * pointNear) << "a point keeps its side at any distance";
    s.set_farSpread(1.0f);
    const float near = balance(2.0f), middle = balance(26.0f), far = balance(50.0f);
    EXPECT_NEAR(near, pointNear, 0.1f * pointNear) << "no spread at the full-volume distance";
    EXPECT_LT(middle, 0.8f * near);
    EXPECT_LT(far, 0.8f * middle);
    EXPECT_LT(far, 0.6f * near) << "spread all around, only a hint of a side is left";
}

}  // namespace
}  // namespace audio_test
