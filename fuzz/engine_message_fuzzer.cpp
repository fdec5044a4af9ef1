// Engine messages as the native layer sends them: an object name, a method and an optional
// argument, delivered at the next frame to the bridge's objects (the ad manager and the four
// compliance entries). Input: the three parts separated by line feeds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/ad_manager.h"
#include "bridge/email_manager.h"
#include "bridge/more_game_manager.h"
#include "bridge/policy_manager.h"
#include "bridge/zhuxiao_manager.h"
#include "fuzz_support.h"
#include "platform/core/engine.h"
#include "platform/native/recording_native_host.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

std::vector<engine::Ref<ComplianceEntry>>& Entries() {
    static std::vector<engine::Ref<ComplianceEntry>> entries;
    return entries;
}

engine::World& Menu() {
    static engine::RecordingNativeHost native;
    static std::unique_ptr<engine::World> world = [] {
        engine::NativeHost::Use(&native);
        auto w = std::make_unique<engine::World>();
        w->MakeCurrent();
        w->scenes().Register(0, "Menu", [](engine::World& m) {
            ADManager::Instance();
            auto entry = [&m]<class T>(const char* name) -> T& {
                auto& go = m.CreateGameObject(name);
                go.AddComponent<engine::Button>();
                T& e = go.AddComponent<T>();
                Entries().emplace_back(&e);
                return e;
            };
            auto& email = entry.operator()<EmailManager>("EmailBtn");
            email.EmailNum = m.CreateGameObject("EmailNum").AddComponent<engine::Text>();
            entry.operator()<MoreGameManager>("MoreGameBtn");
            entry.operator()<PolicyManager>("PolicyBtn");
            entry.operator()<ZhuxiaoManager>("ZhuxiaoBtn");
        });
        w->scenes().LoadNow(0);
        return w;
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nba::fuzz::QuietLog();
    const std::string text(nba::fuzz::AsText(data, size));
    const size_t first = text.find('\n');
    const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    std::string object = text.substr(0, first);
    std::string method =
        first == std::string::npos ? "" : text.substr(first + 1, second - first - 1);
    std::optional<std::string> argument;
    if (second != std::string::npos) argument = text.substr(second + 1);
    engine::World& world = Menu();
    world.PostMessage(std::move(object), std::move(method), std::move(argument));
    world.Frame(1.0f / 60.0f);
    // Entries the replies hid come back, so every input meets the same menu.
    for (const auto& e : Entries())
        if (e) e->gameObject().SetActive(true);
    nba::fuzz::ForgetLog();
    return 0;
}
