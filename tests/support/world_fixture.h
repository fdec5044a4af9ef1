#pragma once
// The fixture every engine and game test builds on: a fresh current world, a scene builder,
// the log capture cleared, a temporary data folder with its own store, a fixed seed, and
// frames stepped at a fixed delta.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/persistent_store.h"

namespace nba::testing {

class WorldFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr uint64_t kSeed = 12345;

    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return *world_; }
    engine::PersistentStore& store() { return *store_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Registers `build` as scene 0 ("Test") and loads it now.
    void LoadScene(std::function<void(engine::World&)> build, std::string name = "Test");
    // One frame of `dt` seconds (default: the fixed frame).
    void step(float dt = kFrame);
    void step(int frames, float dt = kFrame);
    // Frames of the fixed delta until `seconds` of real time have passed.
    void advance(float seconds, float dt = kFrame);
    // A key pressed (down) or let go, as the window host reports it: seen in the next frame.
    void PushKey(const std::string& key, bool down);
    // A key pressed and let go, a frame each.
    void PressKey(const std::string& key);

    bool logged(engine::LogType type, std::string_view fragment) const {
        return engine::Log::Contains(type, fragment);
    }

    // Destroys the world and makes a new one (a restart of the process, for persistence).
    void RestartWorld();

private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::PersistentStore> store_;
    std::filesystem::path dataDir_;
};

}  // namespace nba::testing
