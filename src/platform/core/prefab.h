#pragma once
// Templates: named builder functions. Instantiating one builds a fresh object tree, then places it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/math.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder build);

    bool valid() const { return bool(data_); }
    explicit operator bool() const { return valid(); }
    const std::string& name() const;
    void Build(GameObject& root) const;

    // Process-wide library of named templates, for lookups by name (tools, debug spawns).
    static void Register(const Prefab& prefab);
    static Prefab Find(std::string_view name);

private:
    struct Data {
        std::string name;
        Builder build;
    };
    std::shared_ptr<const Data> data_;
};

// Builds the template's tree under construction (all components exist before any Awake), places
// it, then runs Awake and OnEnable. An empty template throws (the hook guard logs it).
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Keeps the local pose the builder gave the root.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
