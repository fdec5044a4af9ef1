/*
 * Stores named builder functions and turns them into object trees in the current world. Both
 * Instantiate overloads go through the static Build, which creates the root, runs the builder,
 * then parents and places it inside a construction scope. Copies of a Prefab share one immutable
 * Data.
 */
#include "platform/core/prefab.h"

#include <map>
#include <stdexcept>

#include "platform/core/world.h"

namespace engine {

namespace {
// The transparent comparator lets Find search with a string_view without making a string.
std::map<std::string, Prefab, std::less<>>& Library() {
    static std::map<std::string, Prefab, std::less<>> library;
    return library;
}
}  // namespace

Prefab::Prefab(std::string name, Builder build)
    : data_(std::make_shared<const Data>(Data{std::move(name), std::move(build)})) {}

const std::string& Prefab::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}

void Prefab::Build(GameObject& root) const {
    if (data_ && data_->build) data_->build(root);
}

void Prefab::Register(const Prefab& prefab) {
    // Registering a name again replaces the earlier template.
    if (prefab.valid()) Library()[prefab.name()] = prefab;
}

Prefab Prefab::Find(std::string_view name) {
    auto it = Library().find(name);
    return it == Library().end() ? Prefab() : it->second;
}

// position and rotation must be both set or both null, because only position is tested before both
// are dereferenced.
static GameObject& Build(const Prefab& prefab, Transform* parent, const Vector3* position,
                         const Quaternion* rotation) {
    if (!prefab.valid())
        throw std::invalid_argument("The template you want to instantiate is empty.");
    World& world = World::current();
    world.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = &world.CreateGameObject(prefab.name());
        prefab.Build(*root);
        if (parent) root->transform().SetParent(parent, false);
        if (position) root->transform().SetPositionAndRotation(*position, *rotation);
    } catch (...) {
        // root is still null if CreateGameObject threw. EndConstruction must run on this path too,
        // or the world would stay in construction.
        if (root) world.DestroyImmediate(root);
        world.EndConstruction();
        throw;
    }
    world.EndConstruction();
    return *root;
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab, parent, nullptr, nullptr);
}

}  // namespace engine
