/*
 * Keeps a table of scene builders sorted by build index and swaps the active scene on request. The
 * load calls only check that the scene is known and note the request; ProcessPendingLoad picks it
 * up later and passes it to LoadNow, which unloads the old scene, runs the builder and tells the
 * subsystems. A synchronous request is served before an asynchronous one, which stays pending
 * meanwhile.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

SceneManager& SceneManager::Current() {
    return World::current().scenes();
}

std::vector<std::pair<int, std::string>> SceneManager::registered() const {
    std::vector<std::pair<int, std::string>> out;
    for (const Entry& e : entries_) out.emplace_back(e.buildIndex, e.name);
    return out;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    if (buildIndex < 0) {  // -1 stands for "none" in the loading state, as in the build settings
        Debug::LogError("Scene '" + name +
                        "' cannot be registered: build indices start at 0, got " +
                        std::to_string(buildIndex) + ".");
        return;
    }
    // Removing the old entry first keeps build indices unique. Names may repeat: BuildIndexOf then
    // gives the lowest index, because the table is sorted.
    std::erase_if(entries_, [&](const Entry& e) { return e.buildIndex == buildIndex; });
    entries_.push_back({buildIndex, std::move(name), std::move(builder)});
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
}

// The pointer leads into entries_ and is good only until the next Register, which erases, appends
// and sorts.
const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
    for (const auto& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return e.buildIndex;
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
    const Entry* e = FindEntry(buildIndex);
    return e ? e->name : std::string();
}

static void LogUnknown(const std::string& what) {
    Debug::LogError("Scene " + what +
                    " couldn't be loaded because it has not been added to the scene list.");
}

void SceneManager::LoadScene(int buildIndex) {
    if (!FindEntry(buildIndex)) return LogUnknown("with build index " + std::to_string(buildIndex));
    // One slot holds the request, so the last of several calls in a frame wins.
    pendingSync_ = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) return LogUnknown("'" + std::string(name) + "'");
    pendingSync_ = index;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!FindEntry(buildIndex)) {
        LogUnknown("with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    if (pendingAsync_)
        Debug::LogWarning("LoadSceneAsync: an earlier asynchronous load is replaced.");
    // Only the pending operation is advanced, so a caller still holding a replaced one sees its
    // progress stand still.
    pendingAsync_ = std::make_shared<AsyncOperation>();
    pendingAsync_->target_ = buildIndex;
    return pendingAsync_;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        LogUnknown("'" + std::string(name) + "'");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

void SceneManager::ProcessPendingLoad() {
    if (pendingSync_ >= 0) {
        const int target = pendingSync_;
        // Cleared before loading, so that a LoadScene made by the builder is kept for the next
        // call and not wiped out.
        pendingSync_ = -1;
        LoadNow(target);
        return;
    }
    if (!pendingAsync_) return;
    AsyncOperation& op = *pendingAsync_;
    // The first call raises progress from 0 to 0.9 and returns; the next finds 0.9 and may
    // activate. An operation therefore needs at least two calls to finish.
    if (op.progress_ < 0.9f) {
        op.progress_ = 0.9f;  // builders are code: the "loading" is done after one frame
        return;
    }
    if (!op.allowSceneActivation) return;
    // This copy keeps the operation alive for the writes after LoadNow, even if the caller dropped
    // its own. The member is reset first so the builder can request another asynchronous load.
    auto keep = pendingAsync_;
    pendingAsync_.reset();
    LoadNow(op.target_);
    op.progress_ = 1.0f;
    op.done_ = true;
}

void SceneManager::LoadNow(int buildIndex) {
    const Entry* entry = FindEntry(buildIndex);
    if (!entry) return LogUnknown("with build index " + std::to_string(buildIndex));
    const Scene old = active_;
    // Before the first load the handle is 0, so there is nothing to unload.
    if (old.IsValid()) {
        world_.UnloadSceneObjects(old.handle);
        world_.ForEachSubsystem([&](Subsystem& s) { s.OnSceneUnloaded(old); });
    }
    // Set before the builder runs, so code called from it already sees the new scene as active.
    // The fresh handle tells two loads of the same scene apart.
    active_ = Scene{entry->buildIndex, entry->name, nextHandle_++};
    Builder build = entry->build;  // the builder may register scenes
    world_.BeginConstruction();
    // A builder that throws a std::exception is logged and construction still ends; whatever it
    // had built stays in the now active scene.
    try {
        build(world_);
    } catch (const std::exception& e) {
        Log::Write(LogType::Exception,
                   "Exception while building scene '" + active_.name + "': " + e.what());
    }
    world_.EndConstruction();
    world_.ForEachSubsystem([&](Subsystem& s) { s.OnSceneLoaded(active_); });
    Debug::Log("Loaded scene '" + active_.name + "' (build index " + std::to_string(buildIndex) +
               ")");
}

}  // namespace engine
