#pragma once
// The player's choices that are not progress: volumes, look, field of view, graphics quality,
// window mode and key bindings. They live in "settings.json" in the data folder, next to the
// profile, and are read once at start.
//
// Reading never fails: a missing file gives the defaults; a file that is not JSON or not an
// object (or too large or deep to be settings) is set aside as "settings.corrupt.<UTC time>.json"
// with a log line naming it and gives the defaults; a file that cannot be read gives the defaults
// and is left as it is, never saved over in this run; within a readable file every field is taken
// on its own, and a field of the wrong type or out of its range falls back to its default with
// a warning naming it. Unknown keys are reported and dropped.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameSettings {
    static constexpr const char* kFileName = "settings.json";

    // When the match shows where the heard nextbots are: never, always, or only while the sound
    // is off (the master or the effects volume at zero), as phones are often played.
    enum class SoundCues { Off, On, WhenMuted };
    static constexpr float kDefaultFieldOfView = 100.0f;

    float masterVolume = 1.0f;      // 0..1
    float musicVolume = 0.8f;       // 0..1
    float effectsVolume = 1.0f;     // 0..1
    float mouseSensitivity = 1.0f;  // multiplier of the look speed, 0.1..5
    bool invertY = false;
    float fieldOfView = kDefaultFieldOfView;  // degrees of the world camera, 60..120
    float resolutionScale = 1.0f;  // share of the window's pixels the 3D view draws, 0.25..1
    bool shadows = true;
    bool fullscreen = false;
    SoundCues soundCues = SoundCues::WhenMuted;  // "soundCues": "off", "on" or "muted"
    // Keyboard bindings of the "Player" map that differ from the authored ones: action name to
    // control path (e.g. "Jump" -> "<Keyboard>/f"), each naming a key a keyboard has.
    std::map<std::string, std::string> bindingOverrides;
    static constexpr std::string_view kKeyboardPrefix = "<Keyboard>/";
    // The key of a "<Keyboard>/..." path ("f"), or empty when the path names no keyboard key.
    static std::string_view KeyOfPath(std::string_view path);

    bool operator==(const GameSettings&) const = default;

    // The range a number field accepts (what the file is checked against and what a slider
    // offers); {0, 1} for a pointer that is not one of the fields.
    struct Range {
        float min, max;
    };
    static Range RangeOf(float GameSettings::*field);

    // The settings in `text` (the contents of a settings file); `warnings` gets one line per
    // field that fell back to its default.
    static GameSettings Parse(const std::string& text, std::vector<std::string>* warnings);
    std::string ToJson() const;

    // The file's settings, or the defaults (see above); warnings are logged. `unreadable` tells
    // whether the file exists but could not be read.
    static GameSettings Load(const std::filesystem::path& file, bool* unreadable = nullptr);
    // Written atomically; false (logged) when the write failed, and the old file stays.
    bool Save(const std::filesystem::path& file) const;

    // The settings of this run: set at start from the data folder, read by the parts they tune.
    static GameSettings& current();
    // The data folder's settings become current() and are applied; without a folder, the defaults.
    static void Configure(std::optional<std::filesystem::path> dataDir);
    // Writes current() back to the folder given to Configure (nothing without one, nor over a
    // file that could not be read).
    static bool SaveCurrent();

    // Whether the nextbots' voice cues show with these settings.
    bool SoundCuesShown() const;

    // Hands the volumes and the graphics quality to the audio mixer and the renderer, and the
    // window mode to the screen. Look, field of view and bindings are read where they are used.
    void Apply() const;
};
