/*
 * Reads a saved file whole, under limits on size and nesting that are checked before its text is
 * handed out, and renames corrupt files out of the way. ReadDataFile reports each outcome as a
 * state instead of throwing for it, and only the Read state comes with text. Setting a file aside
 * is a separate step left to the caller, and SetAsideCorruptAndLog turns its outcome into a log
 * line.
 */
#include "platform/store/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

DataFileText Problem(DataFileText::State state, std::string problem) {
    DataFileText out;
    out.state = state;
    out.problem = std::move(problem);
    return out;
}

// Reads at most `limit` + 1 bytes of `fd` into `out`; false (errno set) when a read fails.
bool ReadUpTo(int fd, size_t limit, std::string& out) {
    char buffer[65536];
    // Going on at exactly `limit` bytes tells a file of that size, whose next read returns 0, from
    // a larger one.
    while (out.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            // A signal interrupted the read before it got data, so it is simply tried again.
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, size_t(n));
    }
    return true;
}

}  // namespace

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // With a limit of 16, the seventeenth open bracket returns 17 and the rest of the text
            // is not scanned.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets never take the depth below 0, where they would hide later
            // nesting: "]][" still counts 1. Whether the kinds of bracket match is left to the
            // parser.
            --depth;
        }
    }
    return deepest;
}

DataFileText ReadDataFile(const fs::path& file) {
    using State = DataFileText::State;
    // Non-blocking, so that a pipe in the file's place cannot hang the start.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only this error means Missing, the default state; a caller may then start empty without
        // a warning.
        if (errno == ENOENT) return {};
        return Problem(State::Unreadable, std::strerror(errno));
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return Problem(State::Unreadable, folder ? "it is a folder" : "it is not a plain file");
    }
    DataFileText out;
    const bool read = ReadUpTo(fd, kMaxDataFileBytes, out.text);
    // Kept at once, because close may overwrite errno.
    const int readError = errno;
    ::close(fd);
    if (!read) return Problem(State::Unreadable, std::strerror(readError));
    if (out.text.size() > kMaxDataFileBytes)
        return Problem(State::Refused,
                       fmt::format("it is larger than the {} KiB a saved file can be",
                                   kMaxDataFileBytes / 1024));
    if (JsonNestingDepth(out.text, kMaxDataFileDepth) > kMaxDataFileDepth)
        return Problem(State::Refused, fmt::format("it nests deeper than the {} levels a saved "
                                                   "file can have",
                                                   kMaxDataFileDepth));
    out.state = State::Read;
    return out;
}

std::optional<fs::path> SetAsideCorrupt(const fs::path& file, std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string base = file.stem().string() + ".corrupt." + stamp;
    const std::string extension = file.extension().string();
    std::error_code ec;
    fs::path target = folder / (base + extension);
    // A rename would silently replace an existing target, so a free name is sought first: "-2",
    // then "-3" and so on. symlink_status does not follow links, so even a link to nothing counts
    // as taken.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = folder / (base + "-" + std::to_string(n) + extension);
    fs::rename(file, target, ec);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    return target;
}

void SetAsideCorruptAndLog(const fs::path& file, std::string_view says, std::string_view then) {
    std::string error;
    if (const auto kept = SetAsideCorrupt(file, &error)) {
        Debug::LogWarning(fmt::format("{}; {}. The old file is kept as {}.", says, then,
                                      kept->filename().string()));
    } else {
        Debug::LogError(
            fmt::format("{}; {}. It could not be set aside ({}), so the next save "
                        "replaces it.",
                        says, then, error));
    }
}

}  // namespace engine
