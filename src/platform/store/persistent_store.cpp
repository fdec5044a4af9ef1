#include "platform/store/persistent_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A stored value that is not an integer of the int range is corrupt: converting a fraction or
// a number beyond the range would make up a value nobody stored.
int StoredInt(const std::string& key, const nlohmann::json& value) {
    if (!value.is_number_integer()) throw std::runtime_error("'" + key + "' is not an integer");
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                          : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) throw std::runtime_error("'" + key + "' is outside the integer range");
    return int(value.get<int64_t>());
}

}  // namespace

PersistentStore::PersistentStore(fs::path file) : file_(std::move(file)) {
    Load();
}

void PersistentStore::Load() {
    values_.clear();
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Debug::LogWarning("Stored settings '" + file_.string() +
                          "' are unreadable; starting empty.");
        return;
    }
    try {
        const auto doc = nlohmann::json::parse(text.str());
        for (const auto& [key, value] : doc.at("ints").items())
            values_[key] = StoredInt(key, value);
    } catch (const std::exception& e) {
        values_.clear();
        Debug::LogWarning("Stored settings '" + file_.string() + "' are corrupt (" + e.what() +
                          "); starting empty, the next write replaces them.");
    }
}

void PersistentStore::Save() {
    nlohmann::json doc;
    doc["version"] = 1;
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
    if (it != values_.end() && it->second == value && lastWriteOk_) return;
    values_[std::string(key)] = value;
    Save();
}

bool PersistentStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PersistentStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

void PersistentStore::DeleteAll() {
    values_.clear();
    Save();
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes,
                         const std::function<bool()>& beforeRename) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Cannot write '" + temp.string() + "': " + std::strerror(errno));
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Debug::LogError("Cannot write '" + temp.string() + "': " + std::strerror(errno));
            ::close(fd);
            return false;
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Debug::LogError("Cannot flush '" + temp.string() + "': " + std::strerror(errno));
        return false;
    }
    if (beforeRename && !beforeRename()) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Debug::LogError("Cannot replace '" + path.string() + "': " + std::strerror(errno));
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

fs::path ResolveDataDir(const std::optional<std::string>& commandLineValue) {
    fs::path dir;
    if (commandLineValue && !commandLineValue->empty()) {
        dir = *commandLineValue;
    } else if (const char* env = std::getenv(kDataDirEnvironmentVariable); env && *env) {
        dir = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "nextbot-arena";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "nextbot-arena";
    } else {
        dir = fs::current_path() / "nextbot-arena-data";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        Debug::LogError("Cannot create the data folder '" + dir.string() + "': " + ec.message());
    return dir;
}

namespace {
PersistentStore*& CurrentStore() {
    static PersistentStore* store = nullptr;
    return store;
}

PersistentStore& Require() {
    if (!CurrentStore()) throw std::logic_error("PlayerPrefs: no persistent store is in use");
    return *CurrentStore();
}
}  // namespace

void PlayerPrefs::Use(PersistentStore* store) {
    CurrentStore() = store;
}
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
