// The saved profile: any bytes load into the authored assets or are set aside as corrupt; the
// profile's own invariants hold afterwards (a new player's owned skins never go empty).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "content/catalogue.h"
#include "fuzz_support.h"
#include "progression/profile_persistence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nba::fuzz::QuietLog();
    const auto& folder = nba::fuzz::ScratchFolder();
    // Corrupt files set aside by earlier inputs go, so that each input starts alike.
    for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove(e);
    nba::fuzz::WriteBytes(folder / ProfilePersistence::kFileName, nba::fuzz::AsText(data, size));
    ProfilePersistence::Configure(folder);
    auto info = content::MakeStartingProfile();
    ProfilePersistence::Attach(info);
    if (info->PlayerNextSkin && info->PlayerNextSkin->Playernexts.empty()) __builtin_trap();
    nba::fuzz::ForgetLog();
    return 0;
}
