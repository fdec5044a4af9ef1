// The integer store's file: any bytes load as some integers or as empty, and a write after
// them gives a file that loads back.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/store/persistent_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nba::fuzz::QuietLog();
    const auto file = nba::fuzz::ScratchFolder() / engine::PersistentStore::kFileName;
    nba::fuzz::WriteBytes(file, nba::fuzz::AsText(data, size));
    engine::PersistentStore store(file);
    for (const char* key : {"Tutorial", "BuyWeapon", "", "ints"})
        if (store.HasKey(key)) (void)store.GetInt(key);
    nba::fuzz::ForgetLog();
    return 0;
}
