/*
 * Builds an action asset from JSON and looks things up in it. FromJson parses the text and hands
 * the tree to InputActionAssetReader, which fills in the maps, then the control schemes. Errors
 * come in two grades: a wrong structure throws and discards the whole asset, while an unknown name
 * or bad path is collected as a problem, logged at the end, and leaves the asset usable. The asset
 * owns its maps and the maps own their actions, so the pointers returned by the lookups last no
 * longer than those owners.
 */
#include "platform/input/input_action_asset.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/input/control_path.h"
#include "platform/input/input_binding_composite.h"
#include "platform/input/input_processor.h"
#include "platform/input/name_and_parameters.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Thrown inside the reader for a structure it cannot read; caught in FromJson.
struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

// Reads the JSON tree into the asset's objects, filling private fields directly. The where
// arguments describe the current position for messages.
class InputActionAssetReader {
public:
    // Keeps a reference to the asset's own list, so the asset must outlive the reader.
    explicit InputActionAssetReader(std::vector<std::string>& problems) : problems_(problems) {}

    // A string field: absent gives "", another type is a structural error.
    std::string Str(const json& o, const char* key, const std::string& where) {
        auto it = o.find(key);
        // An explicit null counts as absent, here as in Bool and Array.
        if (it == o.end() || it->is_null()) return {};
        if (!it->is_string())
            throw AssetError(fmt::format("{}: \"{}\" must be a string", where, key));
        return it->get<std::string>();
    }
    bool Bool(const json& o, const char* key, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return false;
        if (!it->is_boolean())
            throw AssetError(fmt::format("{}: \"{}\" must be true or false", where, key));
        return it->get<bool>();
    }
    // Null means absent, which callers can tell from an empty array. The pointer leads into the
    // parsed tree and is good only as long as that is.
    const json* Array(const json& o, const char* key, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return nullptr;
        if (!it->is_array())
            throw AssetError(fmt::format("{}: \"{}\" must be an array", where, key));
        return &*it;
    }
    // Must precede the field readers: find on a non-object finds nothing, so a stray 5 in a list
    // would otherwise pass as an entry with every field missing.
    static void Object(const json& o, const std::string& where) {
        if (!o.is_object()) throw AssetError(fmt::format("{} must be an object", where));
    }
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    void ReadMap(const json& jm, size_t index, InputActionAsset& asset);
    void ReadSchemes(const json& root, InputActionAsset& asset);

private:
    void ReadBindings(const json& list, InputActionMap& map, const std::string& where);
    std::vector<std::string>& problems_;
};

namespace {

// A missing type means Value without a complaint; an unknown one also becomes Value but is
// recorded as a problem.
InputActionType ParseType(const std::string& text, const std::string& where,
                          InputActionAssetReader& r) {
    if (text.empty() || EqualsIgnoreCase(text, "Value")) return InputActionType::Value;
    if (EqualsIgnoreCase(text, "Button")) return InputActionType::Button;
    if (EqualsIgnoreCase(text, "PassThrough")) return InputActionType::PassThrough;
    r.Problem(
        fmt::format("{}: unknown action type '{}' (Value, Button or PassThrough); reads as Value",
                    where, text));
    return InputActionType::Value;
}

}  // namespace

// Adds one map with its actions and bindings. Messages go by index until the name is known. The
// map joins the asset before its contents are read, so a later throw leaves it half filled, and
// FromJson then drops the whole asset.
void InputActionAssetReader::ReadMap(const json& jm, size_t index, InputActionAsset& asset) {
    const std::string at = fmt::format("map {}", index);
    Object(jm, at);
    const std::string name = Str(jm, "name", at);
    if (name.empty()) throw AssetError(at + " has no \"name\"");
    // A repeated map is reported yet still added; lookups by name keep finding the first. A
    // repeated action, below, is left out instead.
    if (asset.FindActionMap(name)) Problem(fmt::format("map '{}' appears twice", name));
    InputActionMap& map = asset.AddActionMap(name);
    const std::string where = fmt::format("map '{}'", name);
    map.set_id(Str(jm, "id", where));
    if (const json* actions = Array(jm, "actions", where)) {
        for (size_t i = 0; i < actions->size(); ++i) {
            const json& ja = (*actions)[i];
            const std::string aAt = fmt::format("{} action {}", where, i);
            Object(ja, aAt);
            const std::string aName = Str(ja, "name", aAt);
            if (aName.empty()) throw AssetError(aAt + " has no \"name\"");
            const std::string aWhere = fmt::format("action '{}/{}'", name, aName);
            if (map.FindAction(aName)) {
                Problem(fmt::format("{} appears twice", aWhere));
                continue;
            }
            const InputActionType type = ParseType(Str(ja, "type", aWhere), aWhere, *this);
            const std::string interactions = Str(ja, "interactions", aWhere);
            const std::string processors = Str(ja, "processors", aWhere);
            std::vector<std::string> found;
            ParseInputInteractions(interactions, &found);
            ParseInputProcessors(processors, &found);
            for (auto& e : found) Problem(fmt::format("{}: {}", aWhere, e));
            // Built directly: the problems above are reported once, by the asset.
            auto action = std::make_unique<InputAction>(aName, type);
            action->interactions_ = interactions;
            action->processors_ = processors;
            action->expectedControlType_ = Str(ja, "expectedControlType", aWhere);
            action->set_id(Str(ja, "id", aWhere));
            action->set_initialStateCheck(Bool(ja, "initialStateCheck", aWhere));
            // Makes the action take its bindings from the map's list rather than its own.
            action->map_ = &map;
            map.actions_.push_back(std::move(action));
        }
    }
    // Must come after the actions, whatever their order in the JSON, because each binding's action
    // name is looked up in the map.
    if (const json* bindings = Array(jm, "bindings", where)) ReadBindings(*bindings, map, where);
}

// Relies on list order: parts belong to the composite before them. Bindings with problems are
// added all the same, so the list keeps the order and indexes of the JSON.
void InputActionAssetReader::ReadBindings(const json& list, InputActionMap& map,
                                          const std::string& where) {
    std::unique_ptr<InputBindingComposite> composite;  // the composite whose parts follow
    bool afterComposite = false;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& jb = list[i];
        const std::string bAt = fmt::format("{} binding {}", where, i);
        Object(jb, bAt);
        InputBinding b;
        b.name = Str(jb, "name", bAt);
        b.id = Str(jb, "id", bAt);
        b.path = Str(jb, "path", bAt);
        b.interactions = Str(jb, "interactions", bAt);
        b.processors = Str(jb, "processors", bAt);
        b.groups = Str(jb, "groups", bAt);
        b.action = Str(jb, "action", bAt);
        b.isComposite = Bool(jb, "isComposite", bAt);
        b.isPartOfComposite = Bool(jb, "isPartOfComposite", bAt);
        const std::string bWhere = fmt::format("{} binding {} ('{}')", where, i, b.path);

        std::vector<std::string> errors;
        // Uses the flag as the preceding bindings left it, so it has to run before the update
        // below.
        ValidateBinding(b, afterComposite, errors);
        if (b.isComposite) {
            composite = CreateInputComposite(b.path, nullptr);
            // Set even when the composite type is unknown and composite is null. Its parts then
            // draw no further complaints, since the composite has already been reported once.
            afterComposite = true;
        } else if (!b.isPartOfComposite) {
            composite.reset();
            afterComposite = false;
        } else if (composite && composite->PartIndex(b.name) < 0) {
            errors.push_back(
                fmt::format("composite '{}' has no part '{}'", composite->name(), b.name));
        }
        // Parts are exempt, as they feed the action of their composite and need not name one.
        if (!b.isPartOfComposite && !map.FindAction(b.action))
            errors.push_back(b.action.empty()
                                 ? std::string("names no action")
                                 : fmt::format("names an unknown action '{}'", b.action));
        for (auto& e : errors) Problem(fmt::format("{}: {}", bWhere, e));
        map.AddBindingUnchecked(std::move(b));
    }
}

// Schemes are optional. A scheme without a name ends the load, while a device path that does not
// parse is only noted and the requirement is kept.
void InputActionAssetReader::ReadSchemes(const json& root, InputActionAsset& asset) {
    const json* schemes = Array(root, "controlSchemes", "asset");
    if (!schemes) return;
    for (size_t i = 0; i < schemes->size(); ++i) {
        const json& js = (*schemes)[i];
        const std::string at = fmt::format("control scheme {}", i);
        Object(js, at);
        InputControlScheme scheme;
        scheme.name = Str(js, "name", at);
        if (scheme.name.empty()) throw AssetError(at + " has no \"name\"");
        const std::string where = fmt::format("control scheme '{}'", scheme.name);
        scheme.bindingGroup = Str(js, "bindingGroup", where);
        if (const json* devices = Array(js, "devices", where)) {
            for (size_t d = 0; d < devices->size(); ++d) {
                const json& jd = (*devices)[d];
                const std::string dAt = fmt::format("{} device {}", where, d);
                Object(jd, dAt);
                InputControlScheme::DeviceRequirement r;
                r.controlPath = Str(jd, "devicePath", dAt);
                r.isOptional = Bool(jd, "isOptional", dAt);
                r.isOR = Bool(jd, "isOR", dAt);
                std::string error;
                if (!ValidateControlPath(r.controlPath, &error))
                    Problem(fmt::format("{}: {}", dAt, error));
                scheme.deviceRequirements.push_back(std::move(r));
            }
        }
        asset.AddControlScheme(std::move(scheme));
    }
}

// Disables every map while all of them still exist, before the members begin to be destroyed one
// after another.
InputActionAsset::~InputActionAsset() {
    for (auto& m : maps_) m->Disable();
}

// Returns null on failure, with the reason logged and copied to error if given. On success error
// is not written, even if there were problems, so callers should judge by the pointer.
std::shared_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text,
                                                             std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<InputActionAsset> {
        Debug::LogError("Input action asset: " + why);
        if (error) *error = why;
        return nullptr;
    };
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Not only syntax: a number beyond a double (1e400) is refused here too.
        return fail(fmt::format("malformed JSON: {}", e.what()));
    }
    auto asset = std::make_shared<InputActionAsset>();
    InputActionAssetReader reader(asset->problems_);
    try {
        InputActionAssetReader::Object(root, "the asset");
        // Read first so that the failure messages below can name the asset.
        asset->name_ = reader.Str(root, "name", "asset");
        const json* maps = reader.Array(root, "maps", "asset");
        if (!maps) throw AssetError("the asset has no \"maps\" array");
        for (size_t i = 0; i < maps->size(); ++i) reader.ReadMap((*maps)[i], i, *asset);
        reader.ReadSchemes(root, *asset);
    } catch (const AssetError& e) {
        return fail(fmt::format("'{}': {}", asset->name_, e.what()));
    } catch (const json::exception& e) {
        return fail(fmt::format("'{}': {}", asset->name_, e.what()));
    }
    // Reached only when the structure was readable; these problems do not prevent the asset from
    // being returned.
    for (const std::string& p : asset->problems_)
        Debug::LogError(fmt::format("Input action asset '{}': {}", asset->name_, p));
    return asset;
}

// Maps are held by pointer, so the returned reference stays valid when more maps are added.
// Duplicate names are not checked here.
InputActionMap& InputActionAsset::AddActionMap(std::string name) {
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name)));
    maps_.back()->asset_ = this;
    return *maps_.back();
}

// The first match in map order wins. Names ignore case, ids must match exactly, and a map without
// an id is never found by one.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId,
                                                bool throwIfNotFound) const {
    std::string_view id = nameOrId;
    // Strips the braces for the id comparison only: "{12ab}" is compared as the id "12ab", but as
    // a name with the braces kept.
    if (id.size() > 2 && id.front() == '{' && id.back() == '}') id = id.substr(1, id.size() - 2);
    for (const auto& m : maps_)
        if (EqualsIgnoreCase(m->name(), nameOrId) || (!m->id().empty() && m->id() == id))
            return m.get();
    if (throwIfNotFound)
        throw std::invalid_argument(
            fmt::format("Cannot find action map '{}' in actions '{}'", nameOrId, name_));
    return nullptr;
}

// "Player/Jump" looks for "Jump" in the map "Player" alone, with no fallback to other maps.
// Without a slash, the first map that has such an action wins, so a name used in several maps
// needs its prefix.
InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    const size_t slash = nameOrId.find('/');
    if (slash != std::string_view::npos) {
        // Called without the throwing option, so a missing map ends in the message below, which
        // quotes the full name.
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash)))
            if (InputAction* a = map->FindAction(nameOrId.substr(slash + 1))) return a;
    } else {
        for (const auto& m : maps_)
            if (InputAction* a = m->FindAction(nameOrId)) return a;
    }
    if (throwIfNotFound)
        throw std::invalid_argument(
            fmt::format("Cannot find action '{}' in actions '{}'", nameOrId, name_));
    return nullptr;
}

std::vector<InputAction*> InputActionAsset::actions() const {
    std::vector<InputAction*> out;
    for (const auto& m : maps_)
        for (const auto& a : m->actions()) out.push_back(a.get());
    return out;
}

// Compares the owner by identity; a stand-alone action belongs to no asset.
bool InputActionAsset::Contains(const InputAction& action) const {
    return action.actionMap() && action.actionMap()->asset() == this;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (size_t i = 0; i < schemes_.size(); ++i)
        if (EqualsIgnoreCase(schemes_[i].name, name)) return int(i);
    return -1;
}

// Covers every binding in map order, including those that name no known action. The pointers refer
// into the maps' lists and can be invalidated when those change.
std::vector<const InputBinding*> InputActionAsset::bindings() const {
    std::vector<const InputBinding*> out;
    for (const auto& m : maps_)
        for (const InputBinding& b : m->bindings()) out.push_back(&b);
    return out;
}

// Finds the first binding that fits every filled field of the mask; empty fields accept anything,
// so an empty mask gives the first binding there is. The index counts within that action's own
// bindings(), not the asset's. On failure it returns -1 and sets action to null.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
    auto fits = [](const std::string& want, const std::string& have) {
        return want.empty() || EqualsIgnoreCase(want, have);
    };
    for (InputAction* a : actions()) {
        const auto list = a->bindings();
        for (size_t i = 0; i < list.size(); ++i) {
            const InputBinding& b = *list[i];
            // The action field is compared as text, so a mask with an action's name does not fit a
            // binding that refers to it by id. mask.groups is taken as a single group name.
            if (fits(mask.path, b.path) && fits(mask.id, b.id) && fits(mask.name, b.name) &&
                (mask.groups.empty() || b.InGroup(mask.groups)) && fits(mask.action, b.action)) {
                if (action) *action = a;
                return int(i);
            }
        }
    }
    if (action) *action = nullptr;
    return -1;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

// One enabled map is enough, so true does not mean that all of them are.
bool InputActionAsset::enabled() const {
    for (const auto& m : maps_)
        if (m->enabled()) return true;
    return false;
}

}  // namespace engine
