#pragma once
#include <string>

namespace engine {
class SceneManager;
}

namespace app {

// The first scene named on the command line: a build index or a scene name (empty: build index
// 0); -1 when no registered scene has that index or name.
int ResolveScene(const engine::SceneManager& scenes, const std::string& value);

}  // namespace app
