#include "platform/core/application.h"

#include "platform/core/world.h"

namespace engine {

namespace {
std::string& PlatformName() {
    static std::string name = "headless";
    return name;
}
}  // namespace

void Application::Quit() {
    if (World* w = World::currentOrNull()) w->RequestQuit();
}
bool Application::isPlaying() {
    return World::currentOrNull() != nullptr;
}
const std::string& Application::platform() {
    return PlatformName();
}
void Application::SetPlatform(std::string name) {
    PlatformName() = std::move(name);
}

}  // namespace engine
