#include "progression/game_settings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/core/screen.h"
#include "platform/render/render_settings.h"
#include "platform/store/persistent_store.h"

namespace {

using nlohmann::json;

struct RangedField {
    const char* key;
    float GameSettings::*field;
    float min, max;
};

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

void ReadRanged(const json& doc, const RangedField& f, GameSettings& s,
                std::vector<std::string>& warnings) {
    const auto it = doc.find(f.key);
    if (it == doc.end()) return;
    if (!it->is_number()) {
        warnings.push_back(
            fmt::format("'{}' is not a number; the default {} is used", f.key, s.*f.field));
        return;
    }
    const float v = it->get<float>();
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
    if (!it->is_boolean()) {
        warnings.push_back(
            fmt::format("'{}' is not true or false; the default {} is used", f.key, s.*f.field));
        return;
    }
    s.*f.field = it->get<bool>();
}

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
        s.bindingOverrides[action] = path.get<std::string>();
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
};

State& TheState() {
    static State state;
    return state;
}

const bool kForgottenWithTheRun = engine::RunState::Register([] { TheState() = State{}; });

}  // namespace

GameSettings GameSettings::Parse(const std::string& text, std::vector<std::string>* warnings) {
    std::vector<std::string> local;
    std::vector<std::string>& out = warnings ? *warnings : local;
    GameSettings s;
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        out.push_back("the file is not JSON; every setting is at its default");
        return s;
    }
    if (!doc.is_object()) {
        out.push_back("the file does not hold an object; every setting is at its default");
        return s;
    }
    for (const auto& f : kRangedFields) ReadRanged(doc, f, s, out);
    for (const auto& f : kSwitchFields) ReadSwitch(doc, f, s, out);
    ReadSoundCues(doc, s, out);
    ReadBindings(doc, s, out);
    for (const auto& [key, value] : doc.items())
        if (!IsKnownKey(key)) out.push_back(fmt::format("unknown setting '{}' is ignored", key));
    return s;
}

std::string GameSettings::ToJson() const {
    json doc = json::object();
    for (const auto& f : kRangedFields) doc[f.key] = this->*f.field;
    for (const auto& f : kSwitchFields) doc[f.key] = this->*f.field;
    doc[kSoundCuesKey] = NameOf(soundCues);
    doc[kBindingsKey] = bindingOverrides;
    return doc.dump(2) + "\n";
}

GameSettings GameSettings::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Debug::Logf("Settings: no '{}' yet; the defaults are used.", file.string());
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Debug::LogWarningf("Settings: '{}' cannot be read; the defaults are used.",
                                   file.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> warnings;
    GameSettings s = Parse(text.str(), &warnings);
    for (const std::string& w : warnings)
        engine::Debug::LogWarningf("Settings '{}': {}.", file.string(), w);
    return s;
}

bool GameSettings::Save(const std::filesystem::path& file) const {
    return engine::WriteFileAtomically(file, ToJson());
}

GameSettings& GameSettings::current() {
    return TheState().settings;
}

void GameSettings::Configure(std::optional<std::filesystem::path> dataDir) {
    State& state = TheState();
    state.file.reset();
    state.settings = {};
    if (dataDir) {
        state.file = *dataDir / kFileName;
        state.settings = Load(*state.file);
    }
    state.settings.Apply();
}

GameSettings::Range GameSettings::RangeOf(float GameSettings::*field) {
    for (const auto& f : kRangedFields)
        if (f.field == field) return {f.min, f.max};
    return {0.0f, 1.0f};
}

bool GameSettings::SaveCurrent() {
    const State& state = TheState();
    return state.file ? state.settings.Save(*state.file) : false;
}

bool GameSettings::SoundCuesShown() const {
    switch (soundCues) {
        case SoundCues::Off:
            return false;
        case SoundCues::On:
            return true;
        case SoundCues::WhenMuted:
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
