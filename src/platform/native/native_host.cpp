/*
 * Routes named native calls to whichever host is current and carries messages back to the world.
 * Each Call overload packs its arguments for Dispatch, which checks them against Provides before
 * the host's own Handle runs. The installed host is one process-wide pointer that is not owned;
 * while it is null, Current supplies a logging fallback. Once EnsureTicking has been called for a
 * world, a subsystem there advances the current host every frame.
 */
#include "platform/native/native_host.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/core/world.h"

namespace engine {

namespace {

// Accepts the standard methods and only writes them to the log: the stand-in where no native
// layer exists and nobody installed a simulator.
class LoggingNativeHost final : public NativeHost {
public:
    std::string_view hostName() const override { return "no native layer"; }

protected:
    void Handle(const std::string& method, const std::vector<std::string>& arguments) override {
        Debug::Logf("Native call '{}' with {} argument(s) ignored: no native layer.", method,
                    arguments.size());
    }
};

// Returns a reference so that callers can assign through it. As a local static it is set up on
// first use, which makes it usable during static initialization too.
NativeHost*& InstalledHost() {
    static NativeHost* host = nullptr;
    return host;
}

// Ticks the current host in the input phase, so its answers are posted before the frame's game
// code runs and arrive at the next frame start.
class NativeHostPump final : public Subsystem {
public:
    explicit NativeHostPump(World& world) : world_(world) {}
    // Looks the host up every frame instead of storing it, so a newly installed host is ticked
    // from then on and a removed one is no longer touched.
    void Input() override { NativeHost::Current().Tick(world_.time().unscaledDeltaTime); }

private:
    World& world_;
};

}  // namespace

const std::vector<NativeMethod>& StandardNativeMethods() {
    static const std::vector<NativeMethod> methods = {
        {"ShowYS", 0},        {"ShowVideo", 0},   {"ShowCtrl", 0},         {"ShowPause", 0},
        {"ShowStartGame", 0}, {"ShowDie", 0},     {"CleanPackageData", 0}, {"Exit", 0},
        {"Time", 0},          {"MoreGame", 0},    {"Policy", 0},           {"Zhuxiao", 0},
        {"SetEmail", 3},      {"SetMoreGame", 3}, {"SetPolicy", 3},        {"SetZhuxiao", 3},
    };
    return methods;
}

NativeHost::~NativeHost() {
    // Clears the pointer only if it still refers to this host; destroying a host that was already
    // replaced leaves its successor installed.
    if (InstalledHost() == this) InstalledHost() = nullptr;
}

bool NativeHost::Provides(std::string_view method, size_t argumentCount) const {
    const auto& table = StandardNativeMethods();
    return std::any_of(table.begin(), table.end(), [&](const NativeMethod& m) {
        // Name and count must both match: SetEmail with three arguments is found, SetEmail with
        // none is not.
        return m.name == method && m.argumentCount == argumentCount;
    });
}

void NativeHost::Call(std::string_view method) {
    Dispatch(method, {});
}

void NativeHost::Call(std::string_view method, const std::string& argument) {
    // No entry of the standard table takes one argument, so this form throws unless the host
    // overrides Provides.
    Dispatch(method, {argument});
}

void NativeHost::Call(std::string_view method, const std::string& first, const std::string& second,
                      const std::string& third) {
    Dispatch(method, {first, second, third});
}

void NativeHost::Dispatch(std::string_view method, std::vector<std::string> arguments) {
    // Checked before Handle, so a host that keeps the standard table can index the three arguments
    // of a query without testing again.
    if (!Provides(method, arguments.size())) {
        const std::string text =
            fmt::format("Native method '{}' with {} string argument(s) is not provided by {}.",
                        method, arguments.size(), hostName());
        Debug::LogError(text);
        throw NativeMethodNotFound(text);
    }
    Handle(std::string(method), arguments);
}

namespace {
// The constant exists for its initializer, which registers the callback during static
// initialization. The callback uninstalls the host but does not destroy it.
const bool kForgottenWithTheRun = RunState::Register([] { NativeHost::Use(nullptr); });
}  // namespace

NativeHost& NativeHost::Current() {
    // Built on the first call and shared afterwards, so a caller gets a usable host even when none
    // is installed.
    static LoggingNativeHost fallback;
    NativeHost* host = InstalledHost();
    return host ? *host : fallback;
}

void NativeHost::EnsureTicking() {
    // Called for its effect on the world; the returned subsystem is not needed. Without a world
    // nothing happens, and the host has to ask again later.
    if (World* world = World::currentOrNull()) world->GetSubsystem<NativeHostPump>();
}

void NativeHost::Use(NativeHost* host) {
    InstalledHost() = host;
}
NativeHost* NativeHost::Installed() {
    return InstalledHost();
}

void NativeHost::SendMessage(std::string objectName, std::string method,
                             std::optional<std::string> argument) {
    World* world = World::currentOrNull();
    if (!world) {
        // The strings are still intact here, as they are moved only in the call that posts them.
        Debug::LogWarning("Native message '" + method + "' for '" + objectName +
                          "' dropped: no world is running.");
        return;
    }
    // An absent argument is passed on as absent, which keeps it distinct from an empty string.
    world->PostMessage(std::move(objectName), std::move(method), std::move(argument));
}

}  // namespace engine
