#pragma once
// Keeps the player's profile in the data folder so that coins, XP, goals and owned items survive
// a restart. The profile is loaded into the authored assets the first time a game manager
// attaches it, and written (atomically) at the end of any frame in which it changed; changes are
// detected by comparing a fingerprint of the profile, so direct field writes count as well.
//
// A missing or corrupt file leaves the authored values, with a logged warning (a corrupt file,
// also one too large or too deep to be a profile, is kept beside the new one as
// "profile.corrupt.<UTC time>.json", each under a name of its own). A file that exists but cannot
// be read is not corrupt: it stays as it is, the run plays from the authored values and saves
// nothing, and saveFailed() says so for the game to tell the player.
// Items and goals are matched by asset name; names the catalogue no longer has are skipped.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class PlayerInfo;

class ProfilePersistence {
public:
    static constexpr const char* kFileName = "profile.json";
    static constexpr const char* kCorruptFilePrefix = "profile.corrupt.";

    // The data folder, and whether this run starts from the authored values (--fresh-profile).
    // Also forgets which profile was attached. Without a folder, the folder of the integer store
    // (engine::PlayerPrefs) is used; with neither, nothing is saved.
    static void Configure(std::optional<std::filesystem::path> dataDir, bool freshProfile = false);
    static std::filesystem::path file();

    // Applies the saved profile to `info` unless this profile is attached already.
    static void Attach(const std::shared_ptr<PlayerInfo>& info);
    // Writes `info` when it differs from what was loaded or last written. A failed write is
    // logged and tried again once the profile changes again.
    static void SaveIfChanged(const PlayerInfo& info);
    // The same, also trying again a state whose write failed: the last save of a manager.
    static void Flush(const PlayerInfo& info);

    // Whether the data folder holds `info` as it is now (its last change reached the disk).
    static bool IsSaved(const PlayerInfo& info);
    // Whether progress of this run is not reaching the disk: the last write failed, or the saved
    // profile could not be read.
    static bool saveFailed();
};
