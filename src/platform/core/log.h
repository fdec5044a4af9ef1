#pragma once
// The engine log: console (coloured on a terminal) plus an in-memory capture that tests read.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Message, Warning, Error, Assert, Exception };

const char* ToString(LogType type);

struct LogEntry {
    LogType type;
    std::string text;
};

class Log {
public:
    // An entry's text is cut beyond this many bytes (with a note of how much was left out).
    static constexpr size_t kEntryBytes = 64 * 1024;
    // The capture holds the newest entries within this many bytes of text (and 20,000 entries).
    static constexpr size_t kCaptureBytes = 8 * 1024 * 1024;

    static void Write(LogType type, std::string_view text);

    // Console output below this severity is dropped; the capture keeps everything.
    static void SetConsoleLevel(LogType minimum);
    static void SetConsoleEnabled(bool enabled);

    // The capture: every entry since the last ClearCapture (oldest dropped beyond the caps).
    static std::vector<LogEntry> Captured();
    static void ClearCapture();
    static bool Contains(LogType type, std::string_view fragment);
    static bool Contains(std::string_view fragment);
    static int Count(LogType type);

    // Extra listeners (the developer overlay, a log file).
    using Listener = std::function<void(const LogEntry&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Short spellings used everywhere.
namespace Debug {
inline void Log(std::string_view text) {
    engine::Log::Write(LogType::Message, text);
}
inline void LogWarning(std::string_view text) {
    engine::Log::Write(LogType::Warning, text);
}
inline void LogError(std::string_view text) {
    engine::Log::Write(LogType::Error, text);
}
inline void LogAssertion(std::string_view text) {
    engine::Log::Write(LogType::Assert, text);
}
inline void LogException(std::string_view text) {
    engine::Log::Write(LogType::Exception, text);
}

template <class... A>
void Logf(fmt::format_string<A...> f, A&&... a) {
    engine::Log::Write(LogType::Message, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarningf(fmt::format_string<A...> f, A&&... a) {
    engine::Log::Write(LogType::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogErrorf(fmt::format_string<A...> f, A&&... a) {
    engine::Log::Write(LogType::Error, fmt::format(f, std::forward<A>(a)...));
}
}  // namespace Debug

}  // namespace engine
