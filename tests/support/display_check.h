#pragma once
// Whether a window can be opened here, and the GL profiles the window tests run under: the
// window tests skip, with the reason, where a window (or a context of the profile) cannot be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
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

// The name of a profile in test names: "Desktop", "Es3". nba_gl_tests (cmake/NbaTargets.cmake)
// registers each parametrised case under these two.
inline std::string GlProfileTestName(const ::testing::TestParamInfo<engine::GlProfile>& info) {
    return info.param == engine::GlProfile::Es3 ? "Es3" : "Desktop";
}

// Opens `host` with `options` under `profile`; why it could not, or nothing once it is open.
// Mesa offers ES 3.2 where 3.0 is asked for; it is held to 3.0 here (before the process's first
// ES context), so that a later feature slipping into a shader fails as on an ES 3.0 phone.
inline std::optional<std::string> OpenWindow(engine::WindowHost& host,
                                             engine::WindowOptions options,
                                             engine::GlProfile profile) {
    if (profile == engine::GlProfile::Es3)
        ::setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", /*overwrite=*/0);
    options.glProfile = profile;
    if (host.Open(options)) return std::nullopt;
    return std::string("No ") + engine::GlProfileName(profile) +
           " window could be opened: " + host.openError();
}

}  // namespace nba::testing

namespace engine {
// Test failure messages name the profile rather than printing its bytes.
inline void PrintTo(GlProfile profile, std::ostream* out) {
    *out << GlProfileName(profile);
}
}  // namespace engine

// Runs every TEST_P of `Suite` (a fixture with ::testing::WithParamInterface<engine::GlProfile>)
// on desktop GL and on GLES 3.0.
#define NBA_ON_EVERY_GL_PROFILE(Suite)                                                  \
    INSTANTIATE_TEST_SUITE_P(                                                           \
        , Suite, ::testing::Values(engine::GlProfile::Desktop, engine::GlProfile::Es3), \
        nba::testing::GlProfileTestName)
