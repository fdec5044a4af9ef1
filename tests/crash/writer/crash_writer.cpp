// Writes the store and the profile as fast as it can, for the crash-safety test to kill.
// Each completed write is reported on stdout ("store N", "profile N") only after it returned,
// so a reported write must survive any kill. Usage: crash_writer DATA_DIR
#include <cstdio>
#include <filesystem>

#include "content/catalogue.h"
#include "platform/core/log.h"
#include "platform/store/persistent_store.h"
#include "progression/profile_persistence.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: crash_writer DATA_DIR\n");
        return 2;
    }
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path dir = argv[1];
    engine::PersistentStore store(dir / engine::PersistentStore::kFileName);
    ProfilePersistence::Configure(dir);
    auto info = content::MakeStartingProfile();
    ProfilePersistence::Attach(info);
    int n = store.GetInt("Writes");
    std::printf("start %d %d\n", n, info->PlayerXP);
    std::fflush(stdout);
    for (;;) {
        ++n;
        store.SetInt("Writes", n);
        if (!store.lastWriteSucceeded()) return 1;
        std::printf("store %d\n", n);
        std::fflush(stdout);
        info->PlayerXP = n;
        info->Money = content::kStartingMoney + n;
        ProfilePersistence::Flush(*info);
        if (engine::Log::Count(engine::LogType::Error) > 0) return 1;
        std::printf("profile %d\n", n);
        std::fflush(stdout);
    }
}
