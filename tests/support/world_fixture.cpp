/*
 * Gives each test its own world and on-disk store, then drives that world by hand, frame by frame.
 * SetUp installs the store and the seed before it builds the world; TearDown undoes this in
 * reverse. Key helpers queue input events, which take a later step to be processed.
 */
#include "support/world_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>

namespace nba::testing {

namespace fs = std::filesystem;

void WorldFixture::PushKey(const std::string& key, bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
    e.control = key;
    world().PushInputEvent(e);
}

void WorldFixture::PressKey(const std::string& key) {
    for (bool down : {true, false}) {
        PushKey(key, down);
        step();
    }
}

void WorldFixture::SetUp() {
    // Tests never open a sound card: sounds end in frame time on every machine.
    ::setenv("NEXTBOT_ARENA_AUDIO", "silent", 0);
    engine::Log::ClearCapture();
    // Tests read the capture; the console stays readable with warnings and worse only.
    engine::Log::SetConsoleLevel(engine::LogType::Warning);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running in parallel out of each other's folders.
    dataDir_ = fs::temp_directory_path() / ("nba-test-" + std::to_string(::getpid()) + "-" +
                                            info->test_suite_name() + "-" + info->name());
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    store_ =
        std::make_unique<engine::PersistentStore>(dataDir_ / engine::PersistentStore::kFileName);
    engine::PlayerPrefs::Use(store_.get());
    engine::Random::InitState(kSeed);
    world_ = std::make_unique<engine::World>();
    world_->MakeCurrent();
}

void WorldFixture::TearDown() {
    // The world goes first, while its store still exists; PlayerPrefs then drops its raw pointer
    // before the store is freed.
    world_.reset();
    engine::PlayerPrefs::Use(nullptr);
    store_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

// The data folder stays, so the new store opens the same file. The random seed is not reset.
void WorldFixture::RestartWorld() {
    world_.reset();
    store_ =
        std::make_unique<engine::PersistentStore>(dataDir_ / engine::PersistentStore::kFileName);
    engine::PlayerPrefs::Use(store_.get());
    world_ = std::make_unique<engine::World>();
    world_->MakeCurrent();
}

void WorldFixture::LoadScene(std::function<void(engine::World&)> build, std::string name) {
    world_->scenes().Register(0, std::move(name), std::move(build));
    world_->scenes().LoadNow(0);
}

void WorldFixture::step(float dt) {
    world_->Frame(dt);
}

void WorldFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Frame(dt);
}

void WorldFixture::advance(float seconds, float dt) {
    // A partial frame counts as whole: 0.02 s at 1/60 is 1.2, so 2 frames. The small subtraction
    // stops a quotient rounded just above 60 from becoming 61.
    const int frames = int(std::ceil(seconds / dt - 1e-4f));
    step(frames, dt);
}

}  // namespace nba::testing
