/*
 * Turns the settings file into a GameSettings and back, and holds the one set in use for the run.
 * Two tables of member pointers drive the number and switch fields, so reading, writing and key
 * checking share the same rows. Configure comes first: it remembers the file, loads it through
 * ParseObject and applies the result, and SaveCurrent later writes the same state back. Both work
 * on one shared State, whose unreadable flag, set while loading, blocks later saves.
 */
#include "progression/game_settings.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/core/screen.h"
#include "platform/input/keyboard.h"
#include "platform/render/render_settings.h"
#include "platform/store/data_file.h"
#include "platform/store/persistent_store.h"

namespace {

using nlohmann::json;

// Pairs a JSON key with the member it fills and the inclusive bounds it accepts. The member
// pointer lets one function serve every row, as s.*f.field.
struct RangedField {
    const char* key;
    float GameSettings::*field;
    float min, max;
};

// A row added here is read, range checked, written and recognised as a known key without further
// code. Each member's default must lie within its bounds, or a file written by ToJson from the
// defaults would draw a warning when read back.
const RangedField kRangedFields[] = {
    {"masterVolume", &GameSettings::masterVolume, 0.0f, 1.0f},
    {"musicVolume", &GameSettings::musicVolume, 0.0f, 1.0f},
    {"effectsVolume", &GameSettings::effectsVolume, 0.0f, 1.0f},
    {"mouseSensitivity", &GameSettings::mouseSensitivity, 0.1f, 5.0f},
    {"fieldOfView", &GameSettings::fieldOfView, 60.0f, 120.0f},
    {"resolutionScale", &GameSettings::resolutionScale, 0.25f, 1.0f},
};

struct SwitchField {
    const char* key;
    bool GameSettings::*field;
};

const SwitchField kSwitchFields[] = {
    {"invertY", &GameSettings::invertY},
    {"shadows", &GameSettings::shadows},
    {"fullscreen", &GameSettings::fullscreen},
};

constexpr const char* kBindingsKey = "bindingOverrides";
constexpr const char* kSoundCuesKey = "soundCues";

struct SoundCuesName {
    GameSettings::SoundCues value;
    const char* name;
};
const SoundCuesName kSoundCuesNames[] = {
    {GameSettings::SoundCues::Off, "off"},
    {GameSettings::SoundCues::On, "on"},
    {GameSettings::SoundCues::WhenMuted, "muted"},
};

const char* NameOf(GameSettings::SoundCues value) {
    for (const auto& n : kSoundCuesNames)
        if (n.value == value) return n.name;
    return "muted";
}

// Matches the whole string with its case, so "On" is refused with a warning. `s` must still hold
// the default here, because the message prints s.soundCues as the default in use.
void ReadSoundCues(const json& doc, GameSettings& s, std::vector<std::string>& warnings) {
    const auto it = doc.find(kSoundCuesKey);
    if (it == doc.end()) return;
    if (it->is_string())
        for (const auto& n : kSoundCuesNames)
            if (it->get<std::string>() == n.name) {
                s.soundCues = n.value;
                return;
            }
    warnings.push_back(
        fmt::format("'{}' = {} is not \"off\", \"on\" or \"muted\"; the default "
                    "\"{}\" is used",
                    kSoundCuesKey, it->dump(), NameOf(s.soundCues)));
}

// Refuses a bad number rather than clamping it: fieldOfView 130 is above 120, so the field keeps
// 100 and a warning is added. `s` must come in with its defaults, as both warnings print the
// untouched member as the default.
void ReadRanged(const json& doc, const RangedField& f, GameSettings& s,
                std::vector<std::string>& warnings) {
    const auto it = doc.find(f.key);
    if (it == doc.end()) return;
    // Needed before get<float>, which would throw on a string and take true as 1. Whole numbers
    // pass, so 90 is as good as 90.0.
    if (!it->is_number()) {
        warnings.push_back(
            fmt::format("'{}' is not a number; the default {} is used", f.key, s.*f.field));
        return;
    }
    const float v = it->get<float>();
    // A NaN makes both comparisons false and would slip through, hence the separate test for a
    // finite value.
    if (!std::isfinite(v) || v < f.min || v > f.max) {
        warnings.push_back(fmt::format("'{}' = {} is outside {}..{}; the default {} is used", f.key,
                                       it->dump(), f.min, f.max, s.*f.field));
        return;
    }
    s.*f.field = v;
}

void ReadSwitch(const json& doc, const SwitchField& f, GameSettings& s,
                std::vector<std::string>& warnings) {
    const auto it = doc.find(f.key);
    if (it == doc.end()) return;
    // JSON 0 and 1 are numbers, not booleans, so "shadows": 1 ends here and shadows stays true.
    if (!it->is_boolean()) {
        warnings.push_back(
            fmt::format("'{}' is not true or false; the default {} is used", f.key, s.*f.field));
        return;
    }
    s.*f.field = it->get<bool>();
}

// Judges each entry on its own, so one bad binding does not cost the others. Action names are
// taken as they come, without a check that such an action exists.
void ReadBindings(const json& doc, GameSettings& s, std::vector<std::string>& warnings) {
    const auto it = doc.find(kBindingsKey);
    if (it == doc.end()) return;
    if (!it->is_object()) {
        warnings.push_back(
            fmt::format("'{}' is not an object; no binding is changed", kBindingsKey));
        return;
    }
    for (const auto& [action, path] : it->items()) {
        if (!path.is_string() || path.get<std::string>().empty()) {
            warnings.push_back(
                fmt::format("the binding of '{}' is not a control path; it keeps "
                            "its default",
                            action));
            continue;
        }
        const std::string text = path.get<std::string>();
        if (GameSettings::KeyOfPath(text).empty()) {
            warnings.push_back(
                fmt::format("the binding of '{}' names no key of the keyboard ('{}'); it keeps "
                            "its default",
                            action, text));
            continue;
        }
        // The full path is kept, not the key alone, so ToJson writes back the form that KeyOfPath
        // accepts.
        s.bindingOverrides[action] = text;
    }
}

bool IsKnownKey(const std::string& key) {
    if (key == kBindingsKey || key == kSoundCuesKey) return true;
    for (const auto& f : kRangedFields)
        if (key == f.key) return true;
    for (const auto& f : kSwitchFields)
        if (key == f.key) return true;
    return false;
}

struct State {
    GameSettings settings;
    std::optional<std::filesystem::path> file;
    bool unreadable = false;  // the file could not be read, so it is not saved over
};

State& TheState() {
    static State state;
    return state;
}

const bool kForgottenWithTheRun = engine::RunState::Register([] { TheState() = State{}; });

}  // namespace

namespace {

// The settings of a file that holds a JSON object; nullopt with the reason in `corrupt` when it
// does not.
std::optional<GameSettings> ParseObject(const std::string& text, std::vector<std::string>& out,
                                        std::string& corrupt) {
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        corrupt = "the file is not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        corrupt = "the file does not hold an object";
        return std::nullopt;
    }
    // Starts from the defaults, which is what lets each reader leave a field alone when its key is
    // absent or bad.
    GameSettings s;
    for (const auto& f : kRangedFields) ReadRanged(doc, f, s, out);
    for (const auto& f : kSwitchFields) ReadSwitch(doc, f, s, out);
    ReadSoundCues(doc, s, out);
    ReadBindings(doc, s, out);
    for (const auto& [key, value] : doc.items())
        if (!IsKnownKey(key)) out.push_back(fmt::format("unknown setting '{}' is ignored", key));
    return s;
}

}  // namespace

// Warnings are appended, so a vector passed in keeps its earlier lines; with a null pointer they
// go to a local one and are dropped. Text that fails as a whole gives the defaults and one
// warning.
GameSettings GameSettings::Parse(const std::string& text, std::vector<std::string>* warnings) {
    std::vector<std::string> local;
    std::vector<std::string>& out = warnings ? *warnings : local;
    std::string corrupt;
    if (auto s = ParseObject(text, out, corrupt)) return *s;
    out.push_back(corrupt + "; every setting is at its default");
    return {};
}

std::string GameSettings::ToJson() const {
    json doc = json::object();
    // A float is stored as a double: 0.8f is written as 0.800000011920929 and narrows back to the
    // same 0.8f on reading, so saving and loading leaves the value equal.
    for (const auto& f : kRangedFields) doc[f.key] = this->*f.field;
    for (const auto& f : kSwitchFields) doc[f.key] = this->*f.field;
    doc[kSoundCuesKey] = NameOf(soundCues);
    doc[kBindingsKey] = bindingOverrides;
    return doc.dump(2) + "\n";
}

GameSettings GameSettings::Load(const std::filesystem::path& file, bool* unreadable) {
    using engine::DataFileText;
    if (unreadable) *unreadable = false;
    const DataFileText read = engine::ReadDataFile(file);
    const std::string says = "Settings '" + file.string() + "'";
    std::string corrupt = read.problem;
    std::vector<std::string> warnings;
    std::optional<GameSettings> s;
    switch (read.state) {
        case DataFileText::State::Missing:
            engine::Debug::Logf("Settings: no '{}' yet; the defaults are used.", file.string());
            return {};
        case DataFileText::State::Unreadable:
            if (unreadable) *unreadable = true;
            engine::Debug::LogErrorf(
                "{} cannot be read ({}); the defaults are used, and the file "
                "is left as it is and not saved over.",
                says, read.problem);
            return {};
        case DataFileText::State::Refused:
            break;
        case DataFileText::State::Read:
            s = ParseObject(read.text, warnings, corrupt);
            break;
    }
    // Reached without settings both by a refused file and by text that failed to parse. The flag
    // stays false on this path, so SaveCurrent may write a new file afterwards.
    if (!s) {
        engine::SetAsideCorruptAndLog(file, says + " are corrupt (" + corrupt + ")",
                                      "every setting is at its default");
        return {};
    }
    for (const std::string& w : warnings) engine::Debug::LogWarningf("{}: {}.", says, w);
    return *s;
}

bool GameSettings::Save(const std::filesystem::path& file) const {
    return engine::WriteFileAtomically(file, ToJson());
}

GameSettings& GameSettings::current() {
    return TheState().settings;
}

// Clears the old state before loading, so a second call carries over neither the path nor the
// unreadable flag. Apply runs even without a folder, which puts the defaults into effect.
void GameSettings::Configure(std::optional<std::filesystem::path> dataDir) {
    State& state = TheState();
    state.file.reset();
    state.settings = {};
    state.unreadable = false;
    if (dataDir) {
        state.file = *dataDir / kFileName;
        state.settings = Load(*state.file, &state.unreadable);
    }
    state.settings.Apply();
}

// "<Keyboard>/f" starts with the 11-character prefix, leaving "f", which is returned if the
// keyboard has it. The result is a view into `path` and must not outlive that text.
std::string_view GameSettings::KeyOfPath(std::string_view path) {
    if (path.substr(0, kKeyboardPrefix.size()) != kKeyboardPrefix) return {};
    const std::string_view key = path.substr(kKeyboardPrefix.size());
    return engine::Keyboard::HasControl(key) ? key : std::string_view();
}

GameSettings::Range GameSettings::RangeOf(float GameSettings::*field) {
    for (const auto& f : kRangedFields)
        if (f.field == field) return {f.min, f.max};
    return {0.0f, 1.0f};
}

bool GameSettings::SaveCurrent() {
    const State& state = TheState();
    if (!state.file) return false;
    if (state.unreadable) {
        engine::Debug::LogWarningf(
            "Settings: '{}' could not be read at start, so it is not "
            "saved over; the changes last until the program ends.",
            state.file->string());
        return false;
    }
    return state.settings.Save(*state.file);
}

bool GameSettings::SoundCuesShown() const {
    switch (soundCues) {
        case SoundCues::Off:
            return false;
        case SoundCues::On:
            return true;
        case SoundCues::WhenMuted:
            // Music volume plays no part: master 1 with effects 0 shows the cues, music 0 alone
            // does not.
            return masterVolume <= 0.0f || effectsVolume <= 0.0f;
    }
    return false;
}

void GameSettings::Apply() const {
    engine::AudioMixer::set_masterVolume(masterVolume);
    engine::AudioMixer::set_musicVolume(musicVolume);
    engine::AudioMixer::set_effectsVolume(effectsVolume);
    engine::RenderSettings::set_shadows(shadows);
    engine::RenderSettings::set_resolutionScale(resolutionScale);
    engine::Screen::set_fullScreen(fullscreen);
}
