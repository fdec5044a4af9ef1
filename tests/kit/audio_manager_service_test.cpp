/*
 * Checks how the audio service turns requests to play a clip into scene objects with an audio
 * source, and when those objects go away again. The fixture starts the kit on a silent device and
 * then opens an empty scene. Tests act through the service interface and look up the results by
 * object name, stepping or advancing time in between where the outcome depends on it.
 */
#include <gtest/gtest.h>

#include "kit/audio_manager_service.h"
#include "kit/bootstraper.h"
#include "kit/service_locator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "support/world_fixture.h"

namespace {

using namespace Velmora::Brackfield;

class AudioManagerServiceTest : public nba::testing::WorldFixture {
protected:
    // The silent device is chosen before the kit starts, and the empty scene is loaded after it,
    // so the tests begin on the far side of a scene load.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::AudioSystem::SetDefaultDevice(engine::AudioSystem::kSilentDevice);
        Bootstraper::Initialize();
        LoadScene([](engine::World&) {});
    }
    IAudioManagerService& audio() { return ServiceLocator::Current().Get<IAudioManagerService>(); }
    // A clip of `seconds` of silence.
    static std::shared_ptr<engine::AudioClip> Clip(std::string name, float seconds) {
        // Mono at 8000 samples a second, so 0.2 seconds becomes 1600 zero samples.
        return engine::AudioClip::Create(std::move(name),
                                         std::vector<float>(size_t(8000 * seconds), 0.0f), 1, 8000);
    }
    // Null when no such object exists, which is how the tests see that a source is not made yet or
    // is already removed.
    engine::GameObject* Source(const std::string& clipName) {
        return engine::GameObject::Find(std::string(AudioManagerService::kSourcePrefix) + clipName);
    }
};

TEST_F(AudioManagerServiceTest, BootstrapMakesAPersistentSoundManager) {
    engine::GameObject* manager = engine::GameObject::Find(AudioManagerService::kObjectName);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(world().survivesLoads(*manager));
    EXPECT_EQ(&audio(), manager->GetComponent<AudioManagerService>());
    world().scenes().LoadScene(0);
    step();
    EXPECT_EQ(engine::GameObject::Find(AudioManagerService::kObjectName), manager);
}

TEST_F(AudioManagerServiceTest, OneShotPlaysOnItsOwnSourceAtTheOrigin) {
    audio().PlayOneShot(Clip("shot", 0.5f), AudioSettings(0.4f, 0.7f, false));
    engine::GameObject* go = Source("shot");
    ASSERT_NE(go, nullptr);
    auto* source = go->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.7f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(go->transform().position(), engine::Vector3(0.0f));
}

TEST_F(AudioManagerServiceTest, EmptyClipCreatesNothing) {
    const size_t before = world().objectCount();
    audio().PlayOneShot(nullptr, AudioSettings(1.0f, 0.0f, true));
    audio().PlayOneShotDelayed(nullptr, AudioSettings(1.0f, 0.0f, true), 0.0f);
    // Two steps let the zero delay run out, so an object made late would be counted too.
    step(2);
    EXPECT_EQ(world().objectCount(), before);
}

TEST_F(AudioManagerServiceTest, AutomaticCleanupRemovesTheSourceOnceItEnds) {
    audio().PlayOneShot(Clip("kept", 0.2f), AudioSettings(1.0f, 0.0f, false));
    audio().PlayOneShot(Clip("cleaned", 0.2f), AudioSettings(1.0f, 0.0f, true));
    // At 0.1 seconds the 0.2-second clips still play; at 0.4 both have ended, and only the one
    // that asked for cleanup may be gone.
    advance(0.1f);
    EXPECT_NE(Source("cleaned"), nullptr);
    advance(0.3f);
    EXPECT_EQ(Source("cleaned"), nullptr);
    ASSERT_NE(Source("kept"), nullptr);
    EXPECT_FALSE(Source("kept")->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(AudioManagerServiceTest, DelayedOneShotWaitsForGameTime) {
    audio().PlayOneShotDelayed(Clip("now", 0.5f), AudioSettings(1.0f, 0.0f, true), 0.0f);
    audio().PlayOneShotDelayed(Clip("later", 0.5f), AudioSettings(1.0f, 0.0f, true), 0.5f);
    // Delay 0 still waits for the next resumption of routines.
    EXPECT_EQ(Source("now"), nullptr);
    step();
    EXPECT_NE(Source("now"), nullptr);
    EXPECT_EQ(Source("later"), nullptr);
    // A full second passes here, twice the 0.5-second delay, but at time scale 0 none of it counts
    // as game time.
    engine::Time::set_timeScale(0.0f);
    advance(1.0f);
    EXPECT_EQ(Source("later"), nullptr);
    engine::Time::set_timeScale(1.0f);
    advance(0.5f);
    EXPECT_NE(Source("later"), nullptr);
}

}  // namespace
