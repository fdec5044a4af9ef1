/*
 * Keeps one current locator and looks its services up by key. Initialize must come before Current,
 * and a service must be registered before Get asks for it; breaking either order logs an error and
 * throws. An entry either owns its service or watches a scene object through a handle, and Find
 * checks this before handing out the raw pointer.
 */
#include "kit/service_locator.h"

#include "kit/log.h"
#include "platform/core/run_state.h"
#include "platform/core/type_name.h"

namespace Velmora::Brackfield {

namespace {
std::unique_ptr<ServiceLocator>& CurrentLocator() {
    static std::unique_ptr<ServiceLocator> locator;
    return locator;
}
// Initialized at static initialization to register the reset; once that callback has run, Current
// throws until Initialize is called again.
const bool kForgottenWithTheRun = engine::RunState::Register([] { CurrentLocator().reset(); });
}  // namespace

void ServiceLocator::Initialize() {
    // Replaces any earlier locator and its registrations, so references obtained from Current
    // before this are no longer valid.
    CurrentLocator() = std::make_unique<ServiceLocator>();
}

ServiceLocator& ServiceLocator::Current() {
    if (!CurrentLocator()) {
        const std::string text = "ServiceLocator used before ServiceLocator.Initialize.";
        Log::kill(text);
        throw InvalidOperationException(text);
    }
    return *CurrentLocator();
}

std::string ServiceLocator::ShortName(const std::type_info& type) {
    return engine::ShortTypeName(type);
}

std::string ServiceLocator::typeName() const {
    return engine::ShortTypeName(typeid(*this));
}

void ServiceLocator::Add(const std::string& key, Entry entry) {
    // The first registration stays; call Unregister before putting another service under the same
    // key.
    if (services.contains(key)) {
        engine::Debug::LogError("Attempted to register service of type " + key +
                                " which is already registered with the " + typeName() + ".");
        return;
    }
    services.emplace(key, std::move(entry));
}

void ServiceLocator::AddComponent(const std::string& key, IGameService* service,
                                  engine::Object* object) {
    if (!object) {
        // The locator cannot tell when a plain object dies; it has to own those.
        engine::Debug::LogError("Service " + key +
                                " is not an engine object; register it with "
                                "ownership (std::shared_ptr) instead.");
        return;
    }
    Add(key, Entry{nullptr, engine::Ref<engine::Object>(object), service});
}

IGameService& ServiceLocator::Find(const std::string& key) const {
    auto it = services.find(key);
    if (it == services.end()) {
        const std::string text = key + " not registered with " + typeName();
        Log::kill(text);
        throw InvalidOperationException(text);
    }
    const Entry& entry = it->second;
    // Without ownership the handle must still be live, or entry.service would dangle.
    if (!entry.owned && !entry.object) {
        throw engine::MissingReferenceException("The " + key + " registered with " + typeName() +
                                                " has been destroyed.");
    }
    return *entry.service;
}

// Get comes here when its cast fails, as it can when two types share a short name.
void ServiceLocator::ThrowWrongType(const std::string& key) const {
    const std::string text =
        "The service registered as " + key + " with " + typeName() + " is of another type.";
    Log::kill(text);
    throw InvalidOperationException(text);
}

}  // namespace Velmora::Brackfield
