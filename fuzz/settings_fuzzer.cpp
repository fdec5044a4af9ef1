// The settings files of the data folder (the desktop simulator's replies, the compliance
// settings): any bytes give settings, with the defaults for what could not be read.
#include <cstddef>
#include <cstdint>

#include "bridge/compliance_settings.h"
#include "fuzz_support.h"
#include "platform/native/desktop_native_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nba::fuzz::QuietLog();
    const auto file = nba::fuzz::ScratchFolder() / "settings.json";
    nba::fuzz::WriteBytes(file, nba::fuzz::AsText(data, size));
    const auto native = engine::DesktopNativeSettings::Load(file);
    if (!(native.rewardedCountdownSeconds >= 0.0f)) __builtin_trap();
    const auto compliance = ComplianceSettings::Load(file);
    if (!ComplianceSettings::IsValidDomain(compliance.mailDomain)) __builtin_trap();
    nba::fuzz::ForgetLog();
    return 0;
}
