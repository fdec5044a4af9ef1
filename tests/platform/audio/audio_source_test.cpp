// Sources on the silent device: playing state and time follow the clip's length, the pitch and
// the frame's unscaled time, so the game sees its sounds end.
#include <gtest/gtest.h>

#include "audio_fixture.h"

namespace audio_test {
namespace {

// Time passes here only through step() and run(), so each expected position is the sum of the
// frames run since play began, times the pitch and less any paused time.
class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, TestsRunOnTheSilentDeviceWithoutASoundCard) {
    AudioSource& s = MakeSource();
    EXPECT_TRUE(audio().silent());
    EXPECT_EQ(audio().deviceName(), "silent");
    EXPECT_EQ(Log::Count(LogType::Warning), 0) << "chosen on purpose: nothing to warn about";
    s.set_clip(Tone("beep", 0.2f));
    s.Play();
    EXPECT_TRUE(s.isPlaying());
}

struct LengthCase {
    const char* what;
    float clipSeconds;
    float pitch;
    float frameSeconds;
    float heardFor;  // clip length over pitch
};

TEST_F(AudioSourceTest, ASourceStopsPlayingAfterItsClipsLength) {
    // The expected time is length over pitch: 0.5 s at pitch 0.5 is heard for 1 s.
    const LengthCase cases[] = {
        {"1 s at 60 frames a second", 1.0f, 1.0f, 1.0f / 60.0f, 1.0f},
        {"1 s at double pitch", 1.0f, 2.0f, 1.0f / 60.0f, 0.5f},
        {"0.5 s at half pitch, 30 frames a second", 0.5f, 0.5f, 1.0f / 30.0f, 1.0f},
        {"a clip shorter than a frame", 0.01f, 1.0f, 1.0f / 30.0f, 0.01f},
    };
    for (const LengthCase& c : cases) {
        AudioSource& s = MakeSource(c.what);
        s.set_clip(Tone("tone", c.clipSeconds));
        s.set_pitch(c.pitch);
        s.Play();
        float t = 0.0f;
        // Checks only frames that end before the clip does. The small margin keeps rounding from
        // admitting a frame that lands on the end itself: at 60 frames a second the last one
        // checked ends at 59/60 s. For the clip shorter than a frame the loop never runs.
        while (t + c.frameSeconds < c.heardFor - 1e-4f) {
            step(c.frameSeconds);
            t += c.frameSeconds;
            ASSERT_TRUE(s.isPlaying()) << c.what << " at " << t;
            // The position is in clip time, not heard time: 0.25 s at double pitch is 0.5 s into
            // the clip.
            EXPECT_NEAR(s.time(), t * c.pitch, 1e-3f) << c.what;
        }
        // The first step may land exactly on the clip's end, where rounding could go either way;
        // the second is clearly past it.
        step(c.frameSeconds);
        step(c.frameSeconds);
        EXPECT_FALSE(s.isPlaying()) << c.what;
        EXPECT_EQ(s.time(), 0.0f) << c.what;
    }
}

TEST_F(AudioSourceTest, AudioIgnoresTheTimeScale) {
    AudioSource& s = MakeSource();
    s.set_clip(Tone("tone", 1.0f));
    s.Play();
    Time::set_timeScale(0.0f);
    run(0.5f);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    // 1.1 s in all, past the end of the 1 s clip although game time stood still.
    run(0.6f);
    EXPECT_FALSE(s.isPlaying());
    // The scale is set through a static call and not on this test's source, so it is put back.
    Time::set_timeScale(1.0f);
}

TEST_F(AudioSourceTest, APausedSourceResumesWhereItPaused) {
    AudioSource& s = MakeSource();
    s.set_clip(Tone("steps", 1.0f));
    s.Play();
    run(0.3f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // Longer than the whole clip, so a position that kept moving would show.
    run(2.0f);
    EXPECT_NEAR(s.time(), 0.3f, 1e-3f);
    s.UnPause();
    run(0.3f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.6f, 1e-3f);
    // Play on a paused source resumes too (footsteps pause and play again).
    s.Pause();
    run(0.5f);
    // 0.6 s before the pause plus 0.2 s gives 0.8 s; a restart would give 0.2 s.
    s.Play();
    run(0.2f);
    EXPECT_NEAR(s.time(), 0.8f, 1e-3f);
    // Play on a playing source starts over.
    s.Play();
    EXPECT_NEAR(s.time(), 0.0f, 1e-6f);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSource) {
    AudioSource& s = MakeSource();
    auto longShot = Tone("explosion", 1.0f);
    auto shortShot = Tone("click", 0.1f);
    s.PlayOneShot(longShot);
    run(0.2f);
    s.PlayOneShot(shortShot, 0.5f);
    s.PlayOneShot(shortShot);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f) << "one-shots do not move the clip's position";
    // The clicks started at 0.2 s and last 0.1 s; the time is now 0.5 s, and the explosion runs to
    // 1 s.
    run(0.3f);  // the clicks are over; the explosion, started first, still sounds
    EXPECT_TRUE(s.isPlaying());
    // This brings the total to 1.05 s, just past the explosion's end.
    run(0.55f);
    EXPECT_FALSE(s.isPlaying());

    // One-shots do not disturb the clip, and Stop ends everything.
    s.set_clip(Tone("music", 5.0f));
    s.set_loop(true);
    s.Play();
    s.PlayOneShot(shortShot);
    run(1.0f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 1.0f, 1e-3f);
    // A fresh one-shot, as the earlier one ended long ago: Stop must now silence both it and the
    // loop.
    s.PlayOneShot(shortShot);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    run(0.1f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipPlaysOnAndWraps) {
    AudioSource& s = MakeSource();
    s.set_clip(Tone("loop", 0.5f));
    s.set_loop(true);
    s.Play();
    run(1.2f);
    EXPECT_TRUE(s.isPlaying());
    // 1.2 s is two whole passes of 0.5 s and 0.2 s into the third.
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
    s.set_loop(false);
    step();  // the setting reaches the voice at the end of the frame
    // The third pass stood just past 0.2 s, so another 0.4 s crosses the end at 0.5 s, and this
    // time it does not wrap.
    run(0.4f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& s = MakeSource();
    auto walk = Tone("walk", 1.0f);
    s.set_clip(walk);
    s.Play();
    run(0.3f);
    s.set_clip(walk);
    EXPECT_TRUE(s.isPlaying()) << "the same clip goes on";
    // As long as the old clip, but a different object, and that is enough to stop play.
    s.set_clip(Tone("run", 1.0f));
    EXPECT_FALSE(s.isPlaying());
    s.set_time(0.25f);
    s.Play();
    EXPECT_NEAR(s.time(), 0.25f, 1e-6f) << "a time set while stopped is where play starts";
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject& go = world().CreateGameObject("Radio");
    // Inactive while the source is added and given its clip, so that activation is what starts it.
    go.SetActive(false);
    AudioSource& s = go.AddComponent<AudioSource>();
    s.set_clip(Tone("song", 3.0f));
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying()) << "playOnAwake";
    // Far short of the 3 s clip, so only the deactivation can explain the stop.
    run(0.5f);
    go.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(logged(LogType::Warning, "disabled or inactive"));
    s.set_playOnAwake(false);
    go.SetActive(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, MissingAndEmptyClipsAreLoggedAndPlayNothing) {
    AudioSource& s = MakeSource();
    s.Play();
    EXPECT_TRUE(logged(LogType::Warning, "Play without a clip"));
    s.PlayOneShot(nullptr);
    EXPECT_TRUE(logged(LogType::Warning, "PlayOneShot without a clip"));
    // Unlike a bad channel count or rate, an empty sample list still yields a clip, though an
    // error is logged. Sources must therefore cope with zero length themselves.
    auto empty = AudioClip::Create("silence", {}, 1, 8000);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(logged(LogType::Error, "'silence': the clip has no samples"));
    EXPECT_EQ(empty->length(), 0.0f);
    s.set_clip(empty);
    s.Play();
    s.PlayOneShot(empty);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(logged(LogType::Error, "clip 'silence' has zero length"));
    // A frame must not start either request late.
    step();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceFreesItsVoices) {
    AudioSource& s = MakeSource();
    // Both sounds last 10 s, so they cannot end by themselves within the single frame below.
    s.set_clip(Tone("long", 10.0f));
    s.Play();
    s.PlayOneShot(Tone("shot", 10.0f));
    // Counts the source once, though its clip and a one-shot are both playing.
    EXPECT_EQ(audio().sourceCount(), 1);
    // Destroy is deferred, so the count is read only after a frame has run.
    Destroy(&s.gameObject());
    step();
    EXPECT_EQ(audio().sourceCount(), 0);
}

TEST_F(AudioSourceTest, TheLastEnabledListenerIsTheActiveOne) {
    GameObject& a = world().CreateGameObject("Main Camera");
    AudioListener& first = a.AddComponent<AudioListener>();
    GameObject& b = world().CreateGameObject("Portal Camera");
    AudioListener& second = b.AddComponent<AudioListener>();
    EXPECT_EQ(audio().activeListener(), &second);
    b.SetActive(false);
    // Disabling the newer listener hands the role back to the one still enabled.
    EXPECT_EQ(audio().activeListener(), &first);
    b.SetActive(true);
    EXPECT_EQ(audio().activeListener(), &second);
    // Sources are heard relative to it: 3 m ahead of a listener turned to face +x.
    b.transform().SetPositionAndRotation(Vector3(1, 0, 0), Euler(0, 90, 0));
    // The offset from the listener is (4,0,0) - (1,0,0) = (3,0,0). Turned 90 degrees its forward
    // axis is world +x, so this becomes z = 3 with x near 0.
    const Vector3 heard = audio().ListenerSpace(Vector3(4, 0, 0));
    EXPECT_NEAR(heard.x, 0.0f, 1e-5f);
    EXPECT_NEAR(heard.z, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace audio_test
