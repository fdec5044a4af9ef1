#pragma once
#include <string>

namespace engine {

class Application {
public:
    // Ends the host's loop after the current frame.
    static void Quit();
    static bool isPlaying();
    // "headless", "desktop" or "android".
    static const std::string& platform();
    static void SetPlatform(std::string name);
};

}  // namespace engine
