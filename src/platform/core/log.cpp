/*
 * Takes log entries from any caller and passes each one to the console, an in-memory capture and
 * the registered listeners. Write bounds the text first, then prints and captures under one mutex,
 * and calls listeners after releasing it. The query and settings functions take the same mutex, so
 * they see the capture between writes, never halfway through one.
 */
#include "platform/core/log.h"

#include <unistd.h>

#include <cstdio>
#include <deque>

namespace engine {

namespace {

// Works together with kCaptureBytes: whichever limit is exceeded first drops the oldest entries.
constexpr size_t kCaptureCap = 20000;

// The mutex guards the other fields. captureBytes must equal the summed text sizes in capture, so
// each change to one has to update the other.
struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> capture;
    size_t captureBytes = 0;
    LogType consoleLevel = LogType::Message;
    bool consoleEnabled = true;
    // Decided once, when the state is first created; redirecting stderr later does not change it.
    bool colour = isatty(fileno(stderr)) != 0;
    int nextListener = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Colour(LogType type) {
    switch (type) {
        case LogType::Message:
            return "";
        case LogType::Warning:
            return "\033[33m";
        case LogType::Error:
            return "\033[31m";
        case LogType::Assert:
            return "\033[35m";
        case LogType::Exception:
            return "\033[1;31m";
    }
    return "";
}

// A text beyond the entry's limit keeps its start (cut on a UTF-8 boundary) and says how much
// was left out: a message can carry outside input of any size.
std::string Bounded(std::string_view text) {
    if (text.size() <= Log::kEntryBytes) return std::string(text);
    // Steps back while the first dropped byte is a UTF-8 continuation byte. If a three-byte
    // character starts at 65535, the cut moves from 65536 to 65535 and the whole character is left
    // out. The note is added on top, so the result can slightly exceed kEntryBytes.
    size_t cut = Log::kEntryBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}... ({} more bytes)", text.substr(0, cut), text.size() - cut);
}

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Message:
            return "message";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Assert:
            return "assert";
        case LogType::Exception:
            return "exception";
    }
    return "?";
}

void Log::Write(LogType type, std::string_view text) {
    LogState& s = State();
    std::vector<Listener> listeners;
    LogEntry entry{type, Bounded(text)};
    // From here the console prints the bounded copy, which entry keeps alive.
    text = entry.text;
    {
        std::lock_guard lock(s.mutex);
        // The comparison relies on LogType being declared in rising severity.
        if (s.consoleEnabled && type >= s.consoleLevel) {
            if (type == LogType::Message) {
                std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
            } else if (s.colour) {
                std::fprintf(stderr, "%s[%s]\033[0m %.*s\n", Colour(type), ToString(type),
                             int(text.size()), text.data());
            } else {
                std::fprintf(stderr, "[%s] %.*s\n", ToString(type), int(text.size()), text.data());
            }
        }
        s.capture.push_back(entry);
        s.captureBytes += entry.text.size();
        // The newest entry survives this loop, since a bounded text is far smaller than the byte
        // limit.
        while (s.capture.size() > kCaptureCap || s.captureBytes > kCaptureBytes) {
            s.captureBytes -= s.capture.front().text.size();
            s.capture.pop_front();
        }
        // Copied because the mutex is not recursive: a listener that logs would lock it again. A
        // listener removed during a write may therefore still receive that entry.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    // Listeners run unlocked so that they may log themselves.
    for (auto& l : listeners) l(entry);
}

void Log::SetConsoleLevel(LogType minimum) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = minimum;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

std::vector<LogEntry> Log::Captured() {
    std::lock_guard lock(State().mutex);
    // Returns a copy, so the caller can read it without the lock while logging goes on.
    return {State().capture.begin(), State().capture.end()};
}

void Log::ClearCapture() {
    std::lock_guard lock(State().mutex);
    State().capture.clear();
    State().captureBytes = 0;
}

bool Log::Contains(LogType type, std::string_view fragment) {
    std::lock_guard lock(State().mutex);
    for (const auto& e : State().capture)
        if (e.type == type && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::Contains(std::string_view fragment) {
    std::lock_guard lock(State().mutex);
    for (const auto& e : State().capture)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::Count(LogType type) {
    std::lock_guard lock(State().mutex);
    int n = 0;
    // Counts only what is still captured; dropped or cleared entries are not included.
    for (const auto& e : State().capture) n += e.type == type;
    return n;
}

int Log::AddListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    // Ids are not reused after removal, so a stale id cannot remove a newer listener.
    const int id = State().nextListener++;
    State().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    auto& ls = State().listeners;
    // An unknown id removes nothing.
    std::erase_if(ls, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
