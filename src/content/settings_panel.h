#pragma once
// The settings panel: volumes, look, field of view, graphics quality, window mode, the nextbots'
// voice cues and the player's keys, each control changing GameSettings::current() and applying it
// at once; "返回" saves the settings and closes the panel. The same panel serves the main menu and
// a match's pause overlay.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "progression/game_settings.h"

namespace engine {
class GameObject;
class PlayerInput;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace content {

// Keeps the panel's controls showing GameSettings::current(), which may change while the panel
// is closed: each opening reads it again, and takes the window mode from the screen (F11).
class SettingsPanel : public engine::Component {
public:
    struct SliderRow {
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::Text> value;
        float GameSettings::*field;
        std::string (*format)(float);
    };
    struct SwitchRow {
        engine::Ref<engine::Text> value;
        bool GameSettings::*field;
    };
    // A rebindable key of the "Player" map: the action, or "Movement/up" for a composite's part.
    struct KeyRow {
        engine::Ref<engine::Text> value;
        std::string target;
    };
    std::vector<SliderRow> sliders;
    std::vector<SwitchRow> switches;
    std::vector<KeyRow> keys;
    // "声音提示": off, on, or on while the sound is off.
    engine::Ref<engine::Text> soundCuesValue;
    // The keys' column, hidden in touch-only play (no key could answer it there).
    engine::Ref<engine::GameObject> keysColumn;
    // The key row waiting for the next key press (Escape gives up), or -1.
    int listening = -1;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Waits for the key that row `row` is to be bound to; meanwhile no player's actions hear
    // the keyboard.
    void Listen(int row);
    // Shows the current settings on every control, telling no listener.
    void Show();

private:
    void StopListening();
    // The players' inputs switched off while a row waits.
    std::vector<engine::Ref<engine::PlayerInput>> heldInputs_;
};

inline constexpr const char* kSettingsPanelName = "SettingsPanl";

// Builds the panel "SettingsPanl" over the whole canvas under `parent`, hidden; `onClose` (may
// be empty) runs after "返回" has saved and hidden it.
engine::GameObject& BuildSettingsPanel(engine::Transform& parent,
                                       std::function<void()> onClose = {});

}  // namespace content
