/*
 * Keeps one attached PlayerInfo in step with a JSON file. Configure sets the folder and clears the
 * state, Attach loads the file into the profile and fingerprints the result, and SaveIfChanged or
 * Flush later writes only when the fingerprint has moved. Loading parses the text into Saved, then
 * Apply matches saved names against the items and goals the profile already holds. The shared
 * State ties these steps together: it names the attached profile, the fingerprints last saved and
 * last failed, and why a file was unreadable, which stops writing until Configure runs again.
 */
#include "progression/profile_persistence.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/store/data_file.h"
#include "platform/store/persistent_store.h"
#include "progression/player_info.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Parse accepts this number and no other, so raising it turns away saves written with the old one:
// they are set aside as corrupt and the profile starts from the authored values.
constexpr int kVersion = 1;

struct State {
    std::optional<fs::path> dataDir;
    bool fresh = false;
    // Weak, so the profile's lifetime stays with its owner; once it is gone, lock() gives null and
    // Save does nothing.
    std::weak_ptr<PlayerInfo> attached;
    // What the file holds, and the state whose write last failed (tried again when the profile
    // changes once more, and by Flush).
    uint64_t savedFingerprint = 0;
    std::optional<uint64_t> failedFingerprint;
    // Why the saved profile could not be read; nothing is saved then.
    std::optional<std::string> unreadable;
};

State& Current() {
    static State state;
    return state;
}

// Every weapon and skin the profile can reach, once each, in a stable order.
struct Items {
    std::vector<std::shared_ptr<WeaponItem>> weapons;
    std::vector<std::shared_ptr<NextSkin>> skins;
};

// Skips null and repeated pointers, so users of Reachable may dereference each entry. The linear
// search keeps the order in which items were first met.
template <class T>
void AddUnique(std::vector<std::shared_ptr<T>>& out, const std::shared_ptr<T>& item) {
    if (item && std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
}

// Goal rewards are included beside the catalogue and owned lists, so an item found only as a
// reward is still saved and can be found by name on loading.
Items Reachable(const PlayerInfo& info) {
    Items items;
    if (const auto& c = info.PlayerNextSkin) {
        for (const auto& w : c->weaponItems) AddUnique(items.weapons, w);
        for (const auto& w : c->PlayerweaponItems) AddUnique(items.weapons, w);
        for (const auto& s : c->nexts) AddUnique(items.skins, s);
        for (const auto& s : c->Playernexts) AddUnique(items.skins, s);
    }
    for (const auto& g : info.PlayerTake)
        if (g) AddUnique(items.weapons, g->RewardWeapon);
    for (const auto& g : info.NextBotTake)
        if (g) AddUnique(items.skins, g->NextReward);
    return items;
}

// FNV-1a over everything a save holds.
class Fingerprint {
public:
    // Feeds all eight bytes, lowest first, so small and large values take the same number of
    // steps: 0x0102 goes in as 02, 01 and six zeros.
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (i * 8)) & 0xff;
            hash_ *= 1099511628211ull;
        }
    }
    // An address identifies an asset only while the program runs, so the result may be compared
    // within a run but not stored in the file.
    void Add(const void* p) { Add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

// Run after every frame, so it walks the lists in place rather than collecting the reachable
// items: an item met twice is hashed twice, which changes nothing for telling a change.
uint64_t FingerprintOf(const PlayerInfo& info) {
    Fingerprint f;
    f.Add(uint64_t(uint32_t(info.PlayerXP)));
    f.Add(uint64_t(uint32_t(info.NextBotXP)));
    f.Add(uint64_t(uint32_t(info.Money)));
    // Address and IsBuy both count, so reordering an owned list and buying an item each change the
    // hash input. A null item adds its null address alone.
    auto item = [&f](const auto& i) {
        f.Add(i.get());
        if (i) f.Add(i->IsBuy ? 3u : 2u);
    };
    for (const auto* ladder : {&info.PlayerTake, &info.NextBotTake}) {
        // Sizes mark where one list ends and the next begins, so an item moving between
        // neighbouring lists changes the input.
        f.Add(ladder->size());
        for (const auto& g : *ladder) {
            f.Add(g && g->IsComplete ? 1u : 0u);
            if (!g) continue;
            item(g->RewardWeapon);
            item(g->NextReward);
        }
    }
    f.Add(info.HordeRecords.size());
    for (const auto& [map, best] : info.HordeRecords) {
        f.Add(uint64_t(uint32_t(map)));
        f.Add(uint64_t(uint32_t(best.seconds)));
        f.Add(uint64_t(uint32_t(best.kills)));
    }
    if (const auto& c = info.PlayerNextSkin) {
        for (const auto* list : {&c->weaponItems, &c->PlayerweaponItems}) {
            f.Add(list->size());
            for (const auto& w : *list) item(w);
        }
        for (const auto* list : {&c->nexts, &c->Playernexts}) {
            f.Add(list->size());
            for (const auto& s : *list) item(s);
        }
    }
    return f.value();
}

// A folder given to Configure wins; otherwise the profile sits beside the file of the current
// PlayerPrefs store. With neither there is no path, and Attach and Save then leave the disk alone.
std::optional<fs::path> ProfileFile() {
    const State& s = Current();
    if (s.dataDir) return *s.dataDir / ProfilePersistence::kFileName;
    if (const engine::PersistentStore* store = engine::PlayerPrefs::current())
        return store->file().parent_path() / ProfilePersistence::kFileName;
    return std::nullopt;
}

// ---------------------------------------------------------------- writing

json GoalsToJson(const std::vector<std::shared_ptr<PlayerTake>>& goals) {
    // Set to an array up front, so an empty ladder is written as [] and not as null, which
    // ReadGoals would reject.
    json out = json::array();
    for (const auto& g : goals)
        if (g) out.push_back({{"name", g->name}, {"IsComplete", g->IsComplete}});
    return out;
}

template <class T>
json NamesOf(const std::vector<std::shared_ptr<T>>& items) {
    json out = json::array();
    for (const auto& i : items)
        if (i) out.push_back(i->name);
    return out;
}

// Keyed by asset name, so items sharing a name share one entry and the last one's IsBuy is kept.
// The items must not be null; Reachable has already left those out.
template <class T>
json OwnershipOf(const std::vector<std::shared_ptr<T>>& items) {
    json out = json::object();
    for (const auto& i : items) out[i->name] = i->IsBuy;
    return out;
}

std::string Serialize(const PlayerInfo& info) {
    const Items items = Reachable(info);
    // The owned lists start as empty arrays because Parse demands both keys, even from a profile
    // saved without a catalogue.
    json doc = {
        {"version", kVersion},
        {"PlayerXP", info.PlayerXP},
        {"NextBotXP", info.NextBotXP},
        {"Money", info.Money},
        {"PlayerTake", GoalsToJson(info.PlayerTake)},
        {"NextBotTake", GoalsToJson(info.NextBotTake)},
        {"weapons", OwnershipOf(items.weapons)},
        {"skins", OwnershipOf(items.skins)},
        {"PlayerweaponItems", json::array()},
        {"Playernexts", json::array()},
    };
    // Only once a horde was played, so the files of players who never do stay as they were.
    if (!info.HordeRecords.empty()) {
        json records = json::object();
        for (const auto& [map, best] : info.HordeRecords)
            records[std::to_string(map)] = {{"seconds", best.seconds}, {"kills", best.kills}};
        doc["hordeBest"] = std::move(records);
    }
    if (const auto& c = info.PlayerNextSkin) {
        doc["PlayerweaponItems"] = NamesOf(c->PlayerweaponItems);
        doc["Playernexts"] = NamesOf(c->Playernexts);
    }
    return doc.dump(2) + "\n";
}

// ---------------------------------------------------------------- reading

// A save read in full before anything is applied, so a bad file changes nothing.
struct Saved {
    int32_t PlayerXP = 0, NextBotXP = 0, Money = 0;
    std::vector<std::pair<std::string, bool>> playerGoals, nextbotGoals;
    std::unordered_map<std::string, bool> weapons, skins;
    std::vector<std::string> ownedWeapons, ownedSkins;
    std::map<int32_t, PlayerInfo::HordeBest> hordeRecords;
};

// "hordeBest": {"<build index>": {"seconds": s, "kills": k}}; absent in older saves.
std::map<int32_t, PlayerInfo::HordeBest> ReadHordeRecords(const json& doc) {
    std::map<int32_t, PlayerInfo::HordeBest> out;
    const auto it = doc.find("hordeBest");
    if (it == doc.end()) return out;
    for (const auto& entry : it->items()) {
        const std::string& key = entry.key();
        const json& value = entry.value();
        size_t used = 0;
        // stoi stops at the first character that is not a digit and would read "3a" as 3;
        // comparing the characters used, 1, with the key's size, 2, catches that. A key with no
        // number makes stoi itself throw.
        const int map = std::stoi(key, &used);
        if (used != key.size()) throw std::runtime_error("hordeBest: map '" + key + "'");
        auto count = [&value](const char* field) {
            const int32_t n = engine::StoredInt(field, value.at(field));
            if (n < 0) throw std::runtime_error(std::string("'") + field + "' is negative");
            return n;
        };
        out[map] = {.seconds = count("seconds"), .kills = count("kills")};
    }
    return out;
}

std::vector<std::pair<std::string, bool>> ReadGoals(const json& a) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& g : a.get<std::vector<json>>())
        out.emplace_back(g.at("name").get<std::string>(), g.at("IsComplete").get<bool>());
    return out;
}

// Throws on anything that is not a save of this version.
Saved Parse(const std::string& text) {
    // Unlike the settings reader, this one lets parse, at and get throw, so a missing key or wrong
    // type ends the whole read; Load catches it and sets the file aside.
    const json doc = json::parse(text);
    if (engine::StoredInt("version", doc.at("version")) != kVersion)
        throw std::runtime_error("unknown version");
    Saved s;
    s.PlayerXP = engine::StoredInt("PlayerXP", doc.at("PlayerXP"));
    s.NextBotXP = engine::StoredInt("NextBotXP", doc.at("NextBotXP"));
    s.Money = engine::StoredInt("Money", doc.at("Money"));
    s.playerGoals = ReadGoals(doc.at("PlayerTake"));
    s.nextbotGoals = ReadGoals(doc.at("NextBotTake"));
    s.weapons = doc.at("weapons").get<std::unordered_map<std::string, bool>>();
    s.skins = doc.at("skins").get<std::unordered_map<std::string, bool>>();
    s.ownedWeapons = doc.at("PlayerweaponItems").get<std::vector<std::string>>();
    s.ownedSkins = doc.at("Playernexts").get<std::vector<std::string>>();
    s.hordeRecords = ReadHordeRecords(doc);
    return s;
}

void Skipped(const char* what, const std::string& name) {
    engine::Debug::LogWarning(std::string("Saved profile: no ") + what + " named '" + name +
                              "' in this version; skipped.");
}

// Matches goals by name, not position, so reordering a ladder keeps its progress. A goal that the
// save does not mention keeps its authored IsComplete.
void ApplyGoals(const std::vector<std::pair<std::string, bool>>& saved,
                const std::vector<std::shared_ptr<PlayerTake>>& goals) {
    for (const auto& goal : saved) {
        const std::string& name = goal.first;
        auto it = std::find_if(goals.begin(), goals.end(),
                               [&](const auto& g) { return g && g->name == name; });
        if (it == goals.end())
            Skipped("goal", name);
        else
            (*it)->IsComplete = goal.second;
    }
}

// The first match wins. Entries must not be null, which holds for the lists built by Reachable.
template <class T>
std::shared_ptr<T> ByName(const std::vector<std::shared_ptr<T>>& items, const std::string& name) {
    auto it =
        std::find_if(items.begin(), items.end(), [&](const auto& i) { return i->name == name; });
    return it == items.end() ? nullptr : *it;
}

template <class T>
void ApplyOwnership(const std::unordered_map<std::string, bool>& saved,
                    const std::vector<std::shared_ptr<T>>& items, const char* what) {
    for (const auto& [name, bought] : saved) {
        if (auto item = ByName(items, name))
            item->IsBuy = bought;
        else
            Skipped(what, name);
    }
}

// Keeps the saved order, as entry 0 is the item selected at start, and drops repeated names. Saved
// names A, X, A with no item X give just A and one warning.
template <class T>
std::vector<std::shared_ptr<T>> Resolve(const std::vector<std::string>& names,
                                        const std::vector<std::shared_ptr<T>>& items,
                                        const char* what) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& name : names) {
        if (auto item = ByName(items, name))
            AddUnique(out, item);
        else
            Skipped(what, name);
    }
    return out;
}

void Apply(const Saved& s, PlayerInfo& info) {
    // Collected before anything changes: the owned lists replaced below are one of its sources,
    // and an item held only there must still be found by name.
    const Items items = Reachable(info);
    info.PlayerXP = s.PlayerXP;
    info.NextBotXP = s.NextBotXP;
    info.Money = s.Money;
    info.HordeRecords = s.hordeRecords;
    ApplyGoals(s.playerGoals, info.PlayerTake);
    ApplyGoals(s.nextbotGoals, info.NextBotTake);
    ApplyOwnership(s.weapons, items.weapons, "weapon");
    ApplyOwnership(s.skins, items.skins, "skin");
    if (!info.PlayerNextSkin) return;
    // An empty weapon list is taken as saved, unlike the skins below.
    info.PlayerNextSkin->PlayerweaponItems = Resolve(s.ownedWeapons, items.weapons, "weapon");
    auto skins = Resolve(s.ownedSkins, items.skins, "skin");
    // The game manager selects owned skin 0, so the owned skins never go empty.
    if (skins.empty()) {
        engine::Debug::LogWarning("Saved profile owns no known skin; keeping the authored ones.");
    } else {
        info.PlayerNextSkin->Playernexts = std::move(skins);
    }
}

// Missing and corrupt files leave saving enabled, while an unreadable one turns it off through the
// shared state; in all three cases the profile keeps the authored values.
void Load(PlayerInfo& info, const fs::path& file) {
    using engine::DataFileText;
    const DataFileText read = engine::ReadDataFile(file);
    const std::string says = "Saved profile '" + file.string() + "' ";
    switch (read.state) {
        case DataFileText::State::Missing:
            engine::Debug::LogWarning("No saved profile at '" + file.string() +
                                      "'; starting from the authored values.");
            return;
        case DataFileText::State::Unreadable:
            // Not corrupt: what it holds may be whole, so it stays, and nothing replaces it.
            Current().unreadable = read.problem;
            engine::Debug::LogError(says + "cannot be read (" + read.problem +
                                    "); it is left as it is, and this run plays from the "
                                    "authored values without saving.");
            return;
        case DataFileText::State::Refused:
            engine::SetAsideCorruptAndLog(file, says + "is corrupt (" + read.problem + ")",
                                          "starting from the authored values");
            return;
        case DataFileText::State::Read:
            break;
    }
    try {
        const Saved saved = Parse(read.text);
        Apply(saved, info);
        engine::Debug::Log("Loaded the saved profile from '" + file.string() + "'.");
    } catch (const std::exception& e) {
        engine::SetAsideCorruptAndLog(file, says + "is corrupt (" + e.what() + ")",
                                      "starting from the authored values");
    }
}

}  // namespace

namespace {
const bool kForgottenWithTheRun =
    engine::RunState::Register([] { ProfilePersistence::Configure(std::nullopt); });
}  // namespace

// Forgetting the attached profile matters as much as the folder: Attach ignores a profile that is
// already attached, so without the reset it would not load from the new folder.
void ProfilePersistence::Configure(std::optional<fs::path> dataDir, bool freshProfile) {
    State& s = Current();
    s.dataDir = std::move(dataDir);
    s.fresh = freshProfile;
    s.attached.reset();
    s.savedFingerprint = 0;
    s.failedFingerprint.reset();
    s.unreadable.reset();
}

fs::path ProfilePersistence::file() {
    return ProfileFile().value_or(fs::path());
}

// Does nothing for null or for the profile already attached, so repeated calls do not load over
// progress made since.
void ProfilePersistence::Attach(const std::shared_ptr<PlayerInfo>& info) {
    State& s = Current();
    if (!info || s.attached.lock() == info) return;
    s.attached = info;
    const auto path = ProfileFile();
    if (!path) {
        engine::Debug::LogWarning("No data folder: the profile is not saved in this run.");
    } else if (s.fresh) {
        engine::Debug::Log("Fresh profile: starting from the authored values.");
    } else {
        Load(*info, *path);
    }
    // Taken after loading, so the loaded or authored values become the baseline and the first
    // write waits for a real change.
    s.savedFingerprint = FingerprintOf(*info);
    s.failedFingerprint.reset();
}

namespace {

// Writes `info` unless the file already holds it; with `retryFailed` false, a state whose write
// failed is not tried again until it changes (the writer has logged the failure).
void Save(const PlayerInfo& info, bool retryFailed) {
    State& s = Current();
    if (s.attached.lock().get() != &info) return;  // only the profile that was loaded
    const uint64_t now = FingerprintOf(info);
    if (now == s.savedFingerprint) return;
    if (!retryFailed && s.failedFingerprint == now) return;
    const auto path = ProfileFile();
    if (!path) return;
    // Records the refusal as a failure without touching the file. Flush ends here too, since
    // retrying does not clear `unreadable`.
    if (s.unreadable) {
        s.failedFingerprint = now;
        return;
    }
    if (engine::WriteFileAtomically(*path, Serialize(info))) {
        s.savedFingerprint = now;
        s.failedFingerprint.reset();
    } else {
        s.failedFingerprint = now;
    }
}

}  // namespace

void ProfilePersistence::SaveIfChanged(const PlayerInfo& info) {
    Save(info, false);
}

// Gives a failed state another try even though nothing changed since; a state already saved is
// still skipped.
void ProfilePersistence::Flush(const PlayerInfo& info) {
    Save(info, true);
}

// Compares against a newly computed fingerprint, so a change made since the last save gives false
// at once. Also false with no file path, another profile or an unreadable file.
bool ProfilePersistence::IsSaved(const PlayerInfo& info) {
    const State& s = Current();
    return s.attached.lock().get() == &info && !s.unreadable && ProfileFile() &&
           FingerprintOf(info) == s.savedFingerprint;
}

// An unreadable file counts as failed from Attach on, before any save is attempted.
bool ProfilePersistence::saveFailed() {
    const State& s = Current();
    return s.unreadable || s.failedFingerprint;
}
