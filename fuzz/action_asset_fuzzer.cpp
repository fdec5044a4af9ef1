// Input action assets from JSON text: any bytes give an asset or null with a reason.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/input/input_action_asset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nba::fuzz::QuietLog();
    std::string error;
    auto asset = engine::InputActionAsset::FromJson(nba::fuzz::AsText(data, size), &error);
    if (!asset && error.empty()) __builtin_trap();  // null must say why
    nba::fuzz::ForgetLog();
    return 0;
}
