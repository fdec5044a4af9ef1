#pragma once
// The touch-controls package's virtual axes and buttons, set by on-screen controls and added to
// the legacy input's own values ("Mouse X" from a touch pad, "Jump" from an on-screen button).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class VirtualInput {
public:
    // False, with a logged error, when the name is taken.
    bool RegisterAxis(std::string name);
    void UnregisterAxis(std::string_view name);
    bool AxisExists(std::string_view name) const;
    // Setting an unregistered axis is logged and ignored.
    void SetAxis(std::string_view name, float value);
    std::optional<float> Axis(std::string_view name) const;

    bool RegisterButton(std::string name);
    void UnregisterButton(std::string_view name);
    bool ButtonExists(std::string_view name) const;
    void SetButtonDown(std::string_view name, uint64_t update);
    void SetButtonUp(std::string_view name, uint64_t update);
    std::optional<bool> Button(std::string_view name) const;
    std::optional<bool> ButtonDown(std::string_view name, uint64_t update) const;
    std::optional<bool> ButtonUp(std::string_view name, uint64_t update) const;

private:
    struct VirtualButton {
        bool pressed = false;
        uint64_t downUpdate = 0, upUpdate = 0;
    };
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, VirtualButton, std::less<>> buttons_;
};

}  // namespace engine
