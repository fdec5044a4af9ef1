#pragma once
// The named axes and buttons of the legacy input ("Horizontal", "Mouse X", "Fire1", ...): a
// table of definitions, several entries per name allowed (the larger value wins), smoothed by
// gravity and sensitivity once per frame.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class InputControl;
class InputSystem;

enum class InputAxisType { KeyOrMouseButton, MouseMovement, JoystickAxis };

struct InputAxisDefinition {
    std::string name;
    // Legacy key names: "a", "left", "space", "left shift", "mouse 0", "joystick button 0".
    std::string negativeButton, positiveButton, altNegativeButton, altPositiveButton;
    float gravity = 3.0f;      // units per second back to 0 when no button is held
    float dead = 0.001f;       // values nearer 0 read 0
    float sensitivity = 3.0f;  // units per second toward the target; factor for movement axes
    bool snap = true;          // an opposite press jumps to 0 first
    bool invert = false;
    InputAxisType type = InputAxisType::KeyOrMouseButton;
    // MouseMovement: "x" or "y" (the delta) or "scroll"; JoystickAxis: a gamepad control
    // ("leftStick/x").
    std::string axis;

    // The engine's default table, including "Elevation" (q/e, page down/up).
    static std::vector<InputAxisDefinition> Defaults();
};

// Puts in `out` (emptied first; its memory is reused) the controls a legacy key name stands for
// (keys, mouse buttons, every gamepad's button); an unknown name gives none and sets `known`
// false.
void LegacyKeyControls(const InputSystem& system, std::string_view name,
                       std::vector<InputControl*>& out, bool* known = nullptr);

class LegacyAxes {
public:
    LegacyAxes();
    void SetDefinitions(std::vector<InputAxisDefinition> definitions);
    void Add(InputAxisDefinition definition);
    void Remove(std::string_view name);
    const std::vector<InputAxisDefinition>& definitions() const { return definitions_; }

    void Update(const InputSystem& system, float deltaTime);
    // Sets every smoothed value back to 0.
    void Reset();

    // Nothing when no axis has that name.
    std::optional<float> Value(const InputSystem& system, std::string_view name, bool raw) const;
    enum class Edge { Held, Down, Up };
    std::optional<bool> Button(const InputSystem& system, std::string_view name, Edge edge) const;

private:
    float Target(const InputSystem& system, const InputAxisDefinition& d) const;
    std::vector<InputAxisDefinition> definitions_;
    std::vector<float> values_;
};

}  // namespace engine
