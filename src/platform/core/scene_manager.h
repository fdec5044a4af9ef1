#pragma once
// Scenes are builder functions registered under a build index and a name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class World;

struct Scene {
    int buildIndex = -1;
    std::string name;
    int handle = 0;  // changes with every load, also of the same scene
    bool IsValid() const { return handle != 0; }
};

// An asynchronous load. While allowSceneActivation is false it stays at 0.9 and not done.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    int target_ = -1;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    // A build index of 0 or more; registering one again replaces its scene.
    void Register(int buildIndex, std::string name, Builder builder);
    int sceneCountInBuildSettings() const { return int(entries_.size()); }
    // Every registered scene as (build index, name), by build index.
    std::vector<std::pair<int, std::string>> registered() const;
    // -1 when unknown.
    int BuildIndexOf(std::string_view name) const;
    std::string NameOf(int buildIndex) const;

    // Replace the loaded scene at the end of this frame. Unknown scenes are logged and ignored.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    const Scene& GetActiveScene() const { return active_; }

    // Called by the world at the end of a frame.
    void ProcessPendingLoad();
    // Builds a scene now (the host's first scene, tests).
    void LoadNow(int buildIndex);

    static SceneManager& Current();

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder build;
    };
    const Entry* FindEntry(int buildIndex) const;

    World& world_;
    std::vector<Entry> entries_;
    Scene active_;
    int pendingSync_ = -1;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    int nextHandle_ = 1;
};

}  // namespace engine
