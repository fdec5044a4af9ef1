/*
 * Keeps named integers in a map and rewrites the whole map as JSON when it changes, so reads never
 * touch the disk. The file is loaded once, in the constructor; if it could not be read then, the
 * store refuses to write for the rest of its life. ResolveDataDir picks and tries to make the data
 * folder, and DataDirLock::Acquire then claims it or explains through DataDirFault why it cannot.
 * PlayerPrefs forwards to the store last given to Use, which must come before any read or write
 * through it.
 */
#include "platform/store/persistent_store.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <sys/file.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/data_file.h"

namespace engine {

namespace fs = std::filesystem;

int StoredInt(const std::string& key, const nlohmann::json& value) {
    // A number written as 3.0 is a floating-point value to the parser and is refused too.
    if (!value.is_number_integer()) throw std::runtime_error("'" + key + "' is not an integer");
    // Each kind is compared in its own type: 18446744073709551615 read as int64_t would turn into
    // -1 and pass for a valid value.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                          : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) throw std::runtime_error("'" + key + "' is outside the integer range");
    return int(value.get<int64_t>());
}

PersistentStore::PersistentStore(fs::path file) : file_(std::move(file)) {
    Load();
}

void PersistentStore::Load() {
    values_.clear();
    const DataFileText read = ReadDataFile(file_);
    using State = DataFileText::State;
    // Normal for a first run: the store is empty, nothing is logged, and later writes create the
    // file.
    if (read.state == State::Missing) return;
    const std::string says = "Stored settings '" + file_.string() + "' ";
    if (read.state == State::Unreadable) {
        unreadable_ = read.problem;
        Debug::LogError(says + "cannot be read (" + read.problem +
                        "); they are left as they are, and this run starts empty and does not "
                        "write them.");
        return;
    }
    try {
        // Thrown so that a refused file takes the same way out as one that fails to parse.
        if (read.state == State::Refused) throw std::runtime_error(read.problem);
        const auto doc = nlohmann::json::parse(read.text);
        // A missing "ints" throws here, so such a file counts as corrupt rather than empty.
        for (const auto& [key, value] : doc.at("ints").items())
            values_[key] = StoredInt(key, value);
    } catch (const std::exception& e) {
        // Loading is all or nothing: if the third key is bad, the two already taken are dropped.
        values_.clear();
        SetAsideCorruptAndLog(file_, says + "are corrupt (" + e.what() + ")", "starting empty");
    }
}

void PersistentStore::Save() {
    if (unreadable_) {
        // Replacing a file that could not be read would lose what it holds.
        lastWriteOk_ = false;
        return;
    }
    nlohmann::json doc;
    doc["version"] = 1;
    // Written even when there are no values, because Load treats a file without "ints" as corrupt.
    doc["ints"] = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc["ints"][k] = v;
    lastWriteOk_ = WriteFileAtomically(file_, doc.dump(2) + "\n", beforeRename_);
}

int PersistentStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PersistentStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    // An unchanged value costs no write, unless the last write failed: then setting the same value
    // again is a retry. An absent key is stored even when the value is 0, so HasKey turns true.
    if (it != values_.end() && it->second == value && lastWriteOk_) return;
    values_[std::string(key)] = value;
    Save();
}

bool PersistentStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PersistentStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key leaves the file untouched.
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

void PersistentStore::DeleteAll() {
    values_.clear();
    Save();
}

namespace {

// A name no other writer uses, even another copy of the program or another thread: writers of
// one file must never share (and truncate) one temporary file.
fs::path TemporaryNameFor(const fs::path& path) {
    // The process id separates programs and the counter separates calls: process 812 makes
    // "prefs.json.tmp.812.0", then "prefs.json.tmp.812.1".
    static std::atomic<uint64_t> counter{0};
    return path.string() + ".tmp." + std::to_string(::getpid()) + "." +
           std::to_string(counter.fetch_add(1));
}

// Temporary files of `path` left by writers that died before their rename ("<name>.tmp.<pid>.<n>"
// of a process that is gone) are removed, once per file and process, so kills do not pile up.
void RemoveStaleTemporaries(const fs::path& path) {
    static std::mutex mutex;
    static std::set<fs::path> cleared;
    {
        std::lock_guard lock(mutex);
        if (!cleared.insert(path).second) return;
    }
    const std::string prefix = path.filename().string() + ".tmp.";
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    // If the folder cannot be listed, the error code yields an empty range and the cleanup is
    // skipped.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // Parsing stops at the first character that is not a digit, so "812.3" gives 812; text
        // without a leading number gives 0.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 delivers nothing and only asks whether the process exists. Any error but ESRCH,
        // such as EPERM for another user's process, means it is there, so its file stays. Values
        // up to 0 are sorted out first, because kill takes them for process groups.
        if (pid <= 0 || pid == ::getpid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
            fs::remove(entry.path(), ec);
    }
}

// Call this while errno still holds the error of the failed step: it is read for the message
// before unlink can change it. The fixed false lets callers return the result directly.
bool Failed(const fs::path& temp, const std::string& what) {
    Debug::LogError(what + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view bytes,
                         const std::function<bool()>& beforeRename) {
    std::error_code ec;
    // An error here is not reported by itself; opening the temporary file then fails and logs the
    // reason.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    RemoveStaleTemporaries(path);
    const fs::path temp = TemporaryNameFor(path);
    // O_EXCL makes the open fail if the name already exists, so no other file is ever truncated.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Cannot write '" + temp.string() + "': " + std::strerror(errno));
        return false;
    }
    size_t written = 0;
    // One write may take only part of the bytes: if 600 of 1000 go through, the next call offers
    // the remaining 400 from offset 600.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            // close may have changed errno, and Failed reports from it.
            errno = error;
            return Failed(temp, "Cannot write '" + temp.string() + "'");
        }
        written += size_t(n);
    }
    // The contents must be on disk before the rename; otherwise a power cut could leave the final
    // name on an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        return Failed(temp, "Cannot flush '" + temp.string() + "'");
    // The seam stands for a process that dies here: what it leaves behind stays.
    if (beforeRename && !beforeRename()) return false;
    // Both names are in one folder, so the rename replaces the old file in a single step: a reader
    // finds either the old contents or the new.
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return Failed(temp, "Cannot replace '" + path.string() + "'");
    // The rename itself reaches the disk with the folder's entry.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // The new file is already in place, so a folder that cannot be opened or flushed does not turn
    // the result into a failure.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Looks at the path itself before the error code, since a bad link or a file in the way gives the
// user a clearer hint than errno. The code comes in by value because the file system calls below
// may change errno.
std::string DataDirFault(const fs::path& dir, int error) {
    const std::string named = "the data folder '" + dir.string() + "'";
    std::error_code ec;
    // symlink_status describes the link itself, whereas status and exists below follow it. A link
    // to a real folder passes both checks and goes on to the error code.
    const fs::file_status link = fs::symlink_status(dir, ec);
    if (fs::is_symlink(link)) {
        const fs::path target = fs::read_symlink(dir, ec);
        std::error_code followed;
        (void)fs::status(dir, followed);
        if (followed.value() == ELOOP)
            return named + " is a loop of symbolic links; point it at a folder";
        if (!fs::exists(dir, followed))
            return named + " is a symbolic link to '" + target.string() +
                   "', which does not exist; make that folder or give another --data-dir";
    }
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        return named + " is a file, not a folder; give another --data-dir";
    switch (error) {
        case EROFS:
            return named +
                   " is on a read-only file system, so nothing could be saved; give a "
                   "writable --data-dir";
        case EACCES:
        case EPERM:
            return named + " cannot be written (" + std::strerror(error) +
                   "); give it write permission or another --data-dir";
        case ELOOP:
            return named + " goes through a loop of symbolic links";
        case ENOENT:
        case ENOTDIR:
            return named + " could not be made (" + std::strerror(error) +
                   "); give another --data-dir";
        default:
            return named + " cannot be used (" + std::strerror(error) + ")";
    }
}

std::optional<DataDirLock> DataDirLock::Acquire(const fs::path& dir, std::string* error) {
    const fs::path file = dir / kFileName;
    // The file may remain from an earlier run, so its existence says nothing; only the flock
    // counts. O_CLOEXEC keeps programs started through exec from inheriting the descriptor and
    // holding the lock after this process has ended.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = DataDirFault(dir, errno);
        return std::nullopt;
    }
    // LOCK_NB fails at once with EWOULDBLOCK instead of waiting for the other copy to quit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        char holder[32] = {};
        // The holder may not have written its id yet; nothing is read then, and the message leaves
        // the process out.
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (error) {
            if (lockError == EWOULDBLOCK) {
                const std::string pid = n > 0 ? std::string(holder, size_t(n)) : "";
                *error = "another copy of the program" +
                         (pid.empty() ? std::string() : " (process " + pid + ")") +
                         " is using the data folder '" + dir.string() +
                         "'; quit it first, or give this one another --data-dir";
            } else {
                *error = "the data folder '" + dir.string() + "' cannot be locked (" +
                         std::strerror(lockError) + ")";
            }
        }
        return std::nullopt;
    }
    // Who holds it, for the message the next copy prints.
    const std::string pid = std::to_string(::getpid());
    // Done only once the lock is held, so a copy that is turned away never wipes the holder's id.
    // Without the truncation, 812 written over 12345 would read 81245.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        Debug::LogWarning("Data folder lock: the process id could not be noted in '" +
                          file.string() + "'; the lock holds all the same.");
    return DataDirLock(fd);
}

// The -1 left behind tells the other object's destructor that it has nothing to close.
DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        // Releases the folder held so far before taking over the other lock. Without the
        // self-check, a self-move would close the descriptor and then keep its number.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    // Closing the descriptor releases the lock; the file stays for the next copy.
    if (fd_ >= 0) ::close(fd_);
}

fs::path ResolveDataDir(const std::optional<std::string>& commandLineValue) {
    fs::path dir;
    // An empty value counts as not given, here and for each environment variable below, so the
    // next choice applies.
    if (commandLineValue && !commandLineValue->empty()) {
        dir = *commandLineValue;
    } else if (const char* env = std::getenv(kDataDirEnvironmentVariable); env && *env) {
        dir = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "nextbot-arena";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "nextbot-arena";
    } else {
        // The last resort depends on the working directory, so starting the program elsewhere
        // finds other data.
        dir = fs::current_path() / "nextbot-arena-data";
    }
    // A folder that cannot be made is reported by DataDirLock::Acquire, which says why.
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

namespace {
// Returns a reference to the pointer so that Use can replace it. The store is not owned: it must
// outlive its use here, or be replaced through Use first.
PersistentStore*& CurrentStore() {
    static PersistentStore* store = nullptr;
    return store;
}

PersistentStore& Require() {
    // Throws rather than answering with a default, so that using the preferences before Use is
    // noticed at once.
    if (!CurrentStore()) throw std::logic_error("PlayerPrefs: no persistent store is in use");
    return *CurrentStore();
}
}  // namespace

void PlayerPrefs::Use(PersistentStore* store) {
    CurrentStore() = store;
}
// Unlike the calls below, this does not throw without a store but returns null.
PersistentStore* PlayerPrefs::current() {
    return CurrentStore();
}
int PlayerPrefs::GetInt(std::string_view key, int def) {
    return Require().GetInt(key, def);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Require().SetInt(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Require().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Require().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Require().DeleteAll();
}

}  // namespace engine
