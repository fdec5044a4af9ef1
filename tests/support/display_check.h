#pragma once
// Whether a window can be opened here: the window tests skip, with the reason, where not.
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/host/window_host.h"

namespace nba::testing {

// Why no window can be opened, or nothing when one can.
inline std::optional<std::string> NoDisplayReason() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string reason = "no DISPLAY or WAYLAND_DISPLAY is set (run under scripts/with-display)";
    if (((x11 && *x11) || (wayland && *wayland)) && engine::WindowHost::DisplayAvailable(&reason))
        return std::nullopt;
    return reason;
}

}  // namespace nba::testing
