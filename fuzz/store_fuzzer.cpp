// The integer store's file: any bytes load as some integers or as empty (a corrupt file is set
// aside).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz_support.h"
#include "platform/store/persistent_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nba::fuzz::QuietLog();
    const auto& folder = nba::fuzz::ScratchFolder();
    // Corrupt files set aside by earlier inputs go, so that each input starts alike.
    for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove(e);
    const auto file = folder / engine::PersistentStore::kFileName;
    nba::fuzz::WriteBytes(file, nba::fuzz::AsText(data, size));
    engine::PersistentStore store(file);
    for (const char* key : {"Tutorial", "BuyWeapon", "", "ints"})
        if (store.HasKey(key)) (void)store.GetInt(key);
    nba::fuzz::ForgetLog();
    return 0;
}
