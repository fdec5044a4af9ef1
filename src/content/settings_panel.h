#pragma once
// The settings panel: volumes, look, field of view, graphics quality and window mode, each
// control changing GameSettings::current() and applying it at once; "返回" saves the settings
// and closes the panel. The same panel serves the main menu and a match's pause overlay.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "progression/game_settings.h"

namespace engine {
class GameObject;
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
    std::vector<SliderRow> sliders;
    std::vector<SwitchRow> switches;

    void OnEnable() override;
    // Shows the current settings on every control, telling no listener.
    void Show();
};

inline constexpr const char* kSettingsPanelName = "SettingsPanl";

// Builds the panel "SettingsPanl" over the whole canvas under `parent`, hidden; `onClose` (may
// be empty) runs after "返回" has saved and hidden it.
engine::GameObject& BuildSettingsPanel(engine::Transform& parent,
                                       std::function<void()> onClose = {});

}  // namespace content
