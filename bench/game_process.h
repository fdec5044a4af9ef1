#pragma once
// The game's benchmarks start worlds as the program does: the process-wide parts once (a store
// in a folder of its own, silent audio, the recording native host, the kit's services), then a
// fresh world with the game's scenes registered.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bridge/reward_call_back_scripts.h"
#include "content/scenes.h"
#include "kit/bootstraper.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/native/recording_native_host.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/profile_persistence.h"

namespace nba::bench {

struct Process {
    std::filesystem::path folder;
    std::unique_ptr<engine::PersistentStore> store;
    engine::RecordingNativeHost native;

    Process() {
        engine::Log::SetConsoleEnabled(false);
        // One folder per running benchmark, so two programs never share a store.
        folder = std::filesystem::temp_directory_path() /
                 ("nba-bench-game-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store =
            std::make_unique<engine::PersistentStore>(folder / engine::PersistentStore::kFileName);
        engine::PlayerPrefs::Use(store.get());
        engine::AudioSystem::SetDefaultDevice(engine::AudioSystem::kSilentDevice);
        engine::NativeHost::Use(&native);
        ProfilePersistence::Configure(folder);
    }
    ~Process() {
        engine::NativeHost::Use(nullptr);
        engine::PlayerPrefs::Use(nullptr);
        std::filesystem::remove_all(folder);
    }
};

inline Process& TheProcess() {
    static Process process;
    return process;
}

// A fresh world started as the program starts one.
inline std::unique_ptr<engine::World> StartWorld() {
    TheProcess();
    RewardCallBackScripts::MyRewardCallBack.clear();
    engine::Random::InitState(7);
    auto world = std::make_unique<engine::World>();
    world->MakeCurrent();
    content::RegisterScenes(*world);
    Velmora::Brackfield::Bootstraper::Initialize();
    world->GetSubsystem<engine::InputSystem>();
    return world;
}

// The menu is up and takes a tap on its start button.
inline bool MenuTakesTaps() {
    engine::GameObject* button = engine::GameObject::Find("Btn StartGame");
    if (!button) return false;
    engine::EventSystem& events = engine::EventSystem::current();
    events.UpdateLayout();
    const engine::Vector2 at =
        button->GetComponent<engine::RectTransform>()->GetScreenRect().center();
    engine::Graphic* top = events.Raycast(at);
    return top && top->transform().IsChildOf(button->transform());
}

// A fresh world from its start to a menu that takes a tap (at most 10 frames of `frame` seconds);
// returned so that the caller drops it outside the timing.
inline std::unique_ptr<engine::World> StartToInteractiveMenu(float frame) {
    auto world = StartWorld();
    world->scenes().LoadNow(0);
    int frames = 0;
    do {
        world->Frame(frame);
        ++frames;
    } while (!MenuTakesTaps() && frames < 10);
    return world;
}

}  // namespace nba::bench
