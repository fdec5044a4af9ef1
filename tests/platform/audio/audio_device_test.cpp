// Devices: the fallback to silence, and the real OpenAL path through a loopback device that mixes
// exactly one frame of samples per frame (no sound card involved).
#include <gtest/gtest.h>

#include <cmath>

#include "audio_fixture.h"

namespace audio_test {
namespace {

class AudioDeviceTest : public AudioFixture {
protected:
    // Opens the loopback device, or skips where this OpenAL has none.
    bool Loopback() {
        if (audio().OpenDevice(AudioSystem::kLoopbackDevice)) return true;
        return false;
    }
    static float Rms(std::span<const float> mix, int channel) {
        double sum = 0.0;
        size_t n = 0;
        for (size_t i = size_t(channel); i < mix.size(); i += 2, ++n)
            sum += double(mix[i]) * mix[i];
        return n ? float(std::sqrt(sum / double(n))) : 0.0f;
    }
};

TEST_F(AudioDeviceTest, AnOutputThatCannotBeOpenedFallsBackToSilenceWithAWarning) {
    AudioSource& s = MakeSource();
    s.set_clip(Tone("alarm", 0.5f));
    s.set_loop(true);
    s.Play();
    EXPECT_FALSE(audio().OpenDevice("No Such Output 7f3a"));
    EXPECT_TRUE(logged(LogType::Warning, "output 'No Such Output 7f3a' cannot be opened"));
    EXPECT_EQ(Log::Count(LogType::Warning), 1);
    EXPECT_TRUE(audio().silent());
    EXPECT_FALSE(s.isPlaying()) << "switching devices stops what played";
    // The silent device then plays and ends sounds as usual.
    s.set_loop(false);
    s.Play();
    run(0.4f);
    EXPECT_TRUE(s.isPlaying());
    run(0.2f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioDeviceTest, TheChosenDefaultOutranksTheEnvironment) {
    AudioSystem::SetDefaultDevice(AudioSystem::kLoopbackDevice);
    RestartWorld();
    const bool loopback = !audio().silent();
    AudioSystem::SetDefaultDevice(AudioSystem::kSilentDevice);
    if (!loopback) GTEST_SKIP() << "this OpenAL has no loopback devices";
    EXPECT_EQ(audio().deviceName(), "loopback");
    RestartWorld();
    EXPECT_TRUE(audio().silent());
}

TEST_F(AudioDeviceTest, OpenAlMixesWhatPlaysAndReportsItsEnd) {
    if (!Loopback()) GTEST_SKIP() << "this OpenAL has no loopback devices";
    AudioSource& s = MakeSource();
    s.set_clip(Tone("tone", 0.25f, 48000));
    step();
    EXPECT_EQ(audio().lastMix().size(), 800u * 2) << "one 60th of a second at 48 kHz, stereo";
    EXPECT_LT(Rms(audio().lastMix(), 0), 1e-6f) << "nothing plays yet";
    s.Play();
    step();
    EXPECT_GT(Rms(audio().lastMix(), 0), 0.05f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 1.0f / 60.0f, 2e-3f);
    s.Pause();
    run(0.5f);
    EXPECT_LT(Rms(audio().lastMix(), 0), 1e-6f) << "paused means silent";
    s.UnPause();
    run(0.3f);
    EXPECT_FALSE(s.isPlaying()) << "0.25 s of tone has ended";
}

TEST_F(AudioDeviceTest, OpenAlPlacesPositionalSourcesAroundTheListener) {
    if (!Loopback()) GTEST_SKIP() << "this OpenAL has no loopback devices";
    GameObject& ears = world().CreateGameObject("Main Camera");
    ears.AddComponent<AudioListener>();
    AudioSource& s = MakeSource();
    s.transform().set_position(Vector3(3, 0, 0));  // to the right of a listener facing +z
    s.set_spatialBlend(1.0f);
    s.set_loop(true);
    s.set_clip(Tone("hum", 1.0f, 48000));
    s.Play();
    run(0.1f);
    const float left = Rms(audio().lastMix(), 0), right = Rms(audio().lastMix(), 1);
    EXPECT_GT(right, 2.0f * left) << "left " << left << " right " << right;
    // The listener turns around: the same source is now on its left.
    ears.transform().set_rotation(Euler(0, 180, 0));
    run(0.1f);
    EXPECT_GT(Rms(audio().lastMix(), 0), 2.0f * Rms(audio().lastMix(), 1));
    // Flat sources sound the same on both sides.
    s.set_spatialBlend(0.0f);
    run(0.1f);
    EXPECT_NEAR(Rms(audio().lastMix(), 0), Rms(audio().lastMix(), 1), 1e-3f);
}

TEST_F(AudioDeviceTest, OneShotsOverlapInTheMix) {
    if (!Loopback()) GTEST_SKIP() << "this OpenAL has no loopback devices";
    AudioSource& s = MakeSource();
    auto shot = Tone("shot", 1.0f, 48000);
    s.PlayOneShot(shot);
    run(0.1f);
    const float one = Rms(audio().lastMix(), 0);
    s.PlayOneShot(shot);  // the same tone, a tenth of a second out of phase
    run(0.1f);
    const float two = Rms(audio().lastMix(), 0);
    EXPECT_GT(one, 0.05f);
    // A whole number of periods apart, the two voices add up in phase.
    EXPECT_GT(two, 1.5f * one) << "one " << one << " two " << two;
}

}  // namespace
}  // namespace audio_test
