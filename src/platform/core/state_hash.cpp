/*
 * Reduces a world to a list of named hashes, so that two runs can be compared entry by entry.
 * TakeWorldState writes one entry per object that is not left out, then one per registered run
 * digest; StateDifferences walks two such lists side by side. Registered digests stay for the
 * whole process, while the left-out ids are forgotten when the run state is reset.
 */
#include "platform/core/state_hash.h"

#include <optional>
#include <set>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace engine {

namespace {

// Function-local, so the list exists as soon as an initializer in another source file registers
// into it, whatever order they run in.
std::vector<ObjectStateDigest>& ObjectDigests() {
    static std::vector<ObjectStateDigest> digests;
    return digests;
}
std::vector<std::pair<const char*, RunStateDigest>>& RunDigests() {
    static std::vector<std::pair<const char*, RunStateDigest>> digests;
    return digests;
}
std::set<uint64_t>& LeftOut() {
    static std::set<uint64_t> ids;
    return ids;
}
const bool kForgottenWithTheRun = RunState::Register([] { LeftOut().clear(); });

uint64_t ObjectHash(const GameObject& go) {
    StateHash hash;
    hash.Add(std::string_view(go.name()));
    hash.Add(go.activeSelf());
    const Transform& t = go.transform();
    hash.Add(t.localPosition());
    hash.Add(t.localRotation());
    hash.Add(t.localScale());
    // The digests feed one running hash, so their registration order affects the result.
    for (ObjectStateDigest digest : ObjectDigests()) digest(go, hash);
    return hash.value();
}

// How far ahead a name is looked for before an entry counts as missing or new.
constexpr size_t kLookAhead = 32;

std::optional<size_t> FindAhead(const std::vector<StateEntry>& entries, size_t from,
                                const std::string& name) {
    for (size_t i = from; i < entries.size() && i < from + kLookAhead; ++i)
        if (entries[i].name == name) return i;
    return std::nullopt;
}

}  // namespace

void StateHash::Add(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        // FNV-1a: xor first, then multiply, so the order of the bytes matters.
        value_ ^= p[i];
        value_ *= 1099511628211ull;
    }
}

uint64_t WorldState::total() const {
    StateHash hash;
    // Entry names are not added here; an object's name is already part of its hash.
    for (const StateEntry& e : entries) hash.Add(e.hash);
    return hash.value();
}

bool AddObjectStateDigest(ObjectStateDigest digest) {
    ObjectDigests().push_back(digest);
    return true;
}

bool AddRunStateDigest(const char* name, RunStateDigest digest) {
    RunDigests().emplace_back(name, digest);
    return true;
}

void LeaveOutOfState(const GameObject& object) {
    LeftOut().insert(object.GetInstanceID());
}

WorldState TakeWorldState(const World& world) {
    WorldState state;
    state.entries.reserve(world.objectCount() + RunDigests().size());
    world.ForEachObject([&](const GameObject& go) {
        if (!LeftOut().contains(go.GetInstanceID()))
            state.entries.push_back({go.name(), ObjectHash(go)});
    });
    for (const auto& [name, digest] : RunDigests()) {
        StateHash hash;
        digest(hash);
        state.entries.push_back({name, hash.value()});
    }
    return state;
}

std::vector<std::string> StateDifferences(const WorldState& recorded, const WorldState& replayed) {
    std::vector<std::string> out;
    const auto& a = recorded.entries;
    const auto& b = replayed.entries;
    const auto note = [&](const std::string& name, const char* what) {
        out.push_back("'" + name + "' " + what);
    };
    // Each turn moves at least one index on, so the walk ends. With A, B, C recorded and A, C
    // replayed: A pairs, B is missing because C is found ahead, then C pairs.
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i == a.size()) {
            note(b[j++].name, "is new");
        } else if (j == b.size()) {
            note(a[i++].name, "is missing");
        } else if (a[i].name == b[j].name) {
            if (a[i].hash != b[j].hash) note(a[i].name, "differs");
            ++i, ++j;
        } else if (FindAhead(a, i + 1, b[j].name)) {
            // The replayed entry comes later in the recording: the one before it is gone.
            note(a[i++].name, "is missing");
        } else {
            // Also reached when more than 32 recorded entries in a row are gone: the next replayed
            // name then lies beyond the window and counts as new.
            note(b[j++].name, "is new");
        }
    }
    return out;
}

}  // namespace engine
