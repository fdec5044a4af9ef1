#pragma once
// A digest of what a run's simulation is at one moment, to prove that a replay reproduces it:
// one 64-bit hash per scene object (its name, whether it is active, its local transform, and
// what each library adds for it: a body's velocities, an actor's role) and per part of the run
// outside the objects (the profile's numbers), in creation order. Two runs fed the same input
// from the same start give equal states frame by frame; where they do not, the entries that
// differ name the objects.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace engine {

class GameObject;
class World;

// FNV-1a over the bytes given, in order. Floats are hashed by their bits: equal means equal.
class StateHash {
public:
    void Add(const void* bytes, size_t size);
    void Add(std::string_view text) {
        Add(text.size());
        Add(text.data(), text.size());
    }
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void Add(const T& value) { Add(&value, sizeof value); }
    void Add(const Vector3& v) {
        for (float f : {v.x, v.y, v.z}) Add(f);
    }
    void Add(const Quaternion& q) {
        for (float f : {q.x, q.y, q.z, q.w}) Add(f);
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

struct StateEntry {
    std::string name;  // the object's name, or the part's
    uint64_t hash = 0;
    bool operator==(const StateEntry&) const = default;
};

struct WorldState {
    std::vector<StateEntry> entries;  // objects in creation order, then the parts
    uint64_t total() const;
};

// What a library adds to an object's entry (the physics: its body) and a part of the run of its
// own (the game: the profile). Registered once, from a namespace-scope initializer in a source
// the program links anyway; the order of registration is the order of hashing.
using ObjectStateDigest = void (*)(const GameObject& object, StateHash& hash);
using RunStateDigest = void (*)(StateHash& hash);
bool AddObjectStateDigest(ObjectStateDigest digest);
bool AddRunStateDigest(const char* name, RunStateDigest digest);

// An object that watches the run without being part of it (the autoplay bot): left out of the
// state, so that a replay without it has the same one.
void LeaveOutOfState(const GameObject& object);

WorldState TakeWorldState(const World& world);

// The entries that differ between `recorded` and `replayed`, in order, each named with what
// differs ("'Player' differs", "... is missing", "... is new"); empty when the states are equal.
std::vector<std::string> StateDifferences(const WorldState& recorded, const WorldState& replayed);

}  // namespace engine
