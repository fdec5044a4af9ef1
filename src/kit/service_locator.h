#pragma once
// The process-wide locator of the kit's services, keyed by the short name of the service type
// they are registered as (e.g. "IAudioManagerService").
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "kit/i_game_service.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {

// A request the locator cannot serve; the calling operation stops there.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
concept GameService = std::derived_from<T, IGameService>;

class ServiceLocator {
public:
    // A new locator with no services becomes Current().
    static void Initialize();
    // Logs and throws InvalidOperationException before the first Initialize.
    static ServiceLocator& Current();

    // Owned by the locator.
    template <GameService T>
    void Register(std::shared_ptr<T> service) {
        IGameService* raw = service.get();
        Add(KeyOf<T>(), Entry{std::move(service), {}, raw});
    }
    // A scene component (owned by its world): held by weak handle.
    template <GameService T>
    void Register(T& service) {
        AddComponent(KeyOf<T>(), &service, dynamic_cast<engine::Object*>(&service));
    }

    // The service registered as T. An unregistered one is logged and throws
    // InvalidOperationException; one whose object was destroyed throws MissingReferenceException.
    template <GameService T>
    T& Get() const {
        const std::string key = KeyOf<T>();
        T* service = dynamic_cast<T*>(&Find(key));
        if (!service) ThrowWrongType(key);
        return *service;
    }

    template <GameService T>
    void Unregister() {
        services.erase(KeyOf<T>());
    }
    template <GameService T>
    bool IsRegistered() const {
        return services.contains(KeyOf<T>());
    }

private:
    struct Entry {
        std::shared_ptr<IGameService> owned;
        engine::Ref<engine::Object> object;  // set for scene components
        IGameService* service = nullptr;
    };

    template <class T>
    static std::string KeyOf() {
        return ShortName(typeid(T));
    }
    static std::string ShortName(const std::type_info& type);
    std::string typeName() const;

    void Add(const std::string& key, Entry entry);
    void AddComponent(const std::string& key, IGameService* service, engine::Object* object);
    IGameService& Find(const std::string& key) const;
    [[noreturn]] void ThrowWrongType(const std::string& key) const;

    std::unordered_map<std::string, Entry> services;
};

}  // namespace Velmora::Brackfield
