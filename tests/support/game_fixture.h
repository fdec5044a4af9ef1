#pragma once
// A world started the way the game starts one: the recording native host, the kit's services
// (on the silent audio device), no reward waiting, default compliance settings, and the profile
// saved in the test's data folder. Header only: link the game libraries the test uses (bridge
// brings the rest).
#include "kit/bootstraper.h"
#include "platform/audio/audio_system.h"
#include "platform/core/run_state.h"
#include "platform/native/recording_native_host.h"
#include "progression/profile_persistence.h"
#include "support/world_fixture.h"

namespace nba::testing {

class GameFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        StartGame();
    }
    void TearDown() override {
        engine::RunState::Reset();
        WorldFixture::TearDown();
    }

    engine::RecordingNativeHost& native() { return native_; }

    // A restart of the process: a new world started the same way; what was only in memory
    // (the waiting rewards, the native calls) is gone.
    void RestartGame() {
        RestartWorld();
        StartGame();
    }

private:
    void StartGame() {
        // What a previous run left outside the world, in one call.
        engine::RunState::Reset();
        engine::AudioSystem::SetDefaultDevice(engine::AudioSystem::kSilentDevice);
        engine::NativeHost::Use(&native_);
        native_.ClearCalls();
        ProfilePersistence::Configure(dataDir());
        Velmora::Brackfield::Bootstraper::Initialize();
    }

    engine::RecordingNativeHost native_;
};

}  // namespace nba::testing
