#include "app/scene_choice.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/core/scene_manager.h"

namespace app {

int ResolveScene(const engine::SceneManager& scenes, const std::string& value) {
    if (value.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    const long index = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str() || *end != '\0') return scenes.BuildIndexOf(value);
    // A number beyond an int names no scene (it must not wrap round onto one).
    if (errno == ERANGE || index < INT_MIN || index > INT_MAX) return -1;
    return scenes.NameOf(int(index)).empty() ? -1 : int(index);
}

}  // namespace app
