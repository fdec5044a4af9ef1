#pragma once
// Persistent integers in one file of the data folder. Absent keys read 0. Every write reaches
// disk atomically (temporary file, flush, rename). A corrupt file (also one too large or too deep
// to be a store) is set aside as "prefs.corrupt.<UTC time>.json" with a log line and the store
// starts empty; a file that cannot be read is left as it is, and the store then keeps its
// values in memory only (every write reports failure).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PersistentStore {
public:
    explicit PersistentStore(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }
    // Whether the last write reached disk.
    bool lastWriteSucceeded() const { return lastWriteOk_; }

    // Test seam: runs after the temporary file is complete and before the rename; returning
    // false stops the write there, as if the process died.
    void SetBeforeRenameHook(std::function<bool()> hook) { beforeRename_ = std::move(hook); }

    static constexpr const char* kFileName = "prefs.json";

private:
    void Load();
    void Save();

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    std::function<bool()> beforeRename_;
    bool lastWriteOk_ = true;
    std::optional<std::string> unreadable_;  // why the file could not be read
};

// Writes `bytes` to `path` through a temporary file of its own in the same folder (unique to the
// process and the call, so concurrent writers never share one), flushed to disk and renamed over
// the target. False (with a logged error) when any step fails; the old file stays.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const std::function<bool()>& beforeRename = {});

// A saved integer: throws std::runtime_error naming `key` when `value` is not an integer of the
// int range (a fraction or a number beyond the range would make up a value nobody saved).
int StoredInt(const std::string& key, const nlohmann::json& value);

// Keeps other copies of the program off one data folder for as long as it lives: an exclusive
// lock on a file in the folder, released by the system when the process ends however it ends.
class DataDirLock {
public:
    static constexpr const char* kFileName = "nextbot-arena.lock";

    // Nullopt with the reason in `error` (one sentence for the user, without a full stop) when
    // another process holds the folder or the folder cannot be used; each fault has its own
    // message (see DataDirFault).
    static std::optional<DataDirLock> Acquire(const std::filesystem::path& dir,
                                              std::string* error = nullptr);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// What is wrong with the data folder `dir`, given the error (errno) of creating a file in it: a
// file in its place, a loop of symbolic links, a link to nothing, a read-only file system, no
// permission... One sentence for the user, without a full stop.
std::string DataDirFault(const std::filesystem::path& dir, int error);

// The data folder: the command-line value, else $NEXTBOT_ARENA_DATA_DIR, else the user's data
// directory ($XDG_DATA_HOME or ~/.local/share) under "nextbot-arena". Created when missing.
std::filesystem::path ResolveDataDir(const std::optional<std::string>& commandLineValue);

inline constexpr const char* kDataDirEnvironmentVariable = "NEXTBOT_ARENA_DATA_DIR";

// The store the game reads and writes, in the style of the usual engines.
class PlayerPrefs {
public:
    static void Use(PersistentStore* store);
    static PersistentStore* current();
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace engine
