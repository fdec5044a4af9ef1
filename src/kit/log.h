#pragma once
// The kit's log: fixed messages at fixed severities, all through one sink into the engine log.
#include <concepts>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace engine {
class Component;
class GameObject;
class Object;
}  // namespace engine

namespace Velmora::Brackfield {

// The text of whatever a caller hands to the log; an absent object reads "Null".
class LogObject {
public:
    LogObject(std::nullptr_t) {}
    LogObject(const char* text) {
        if (text) text_ = text;
    }
    LogObject(std::string_view text) : text_(text) {}
    LogObject(const std::string& text) : text_(text) {}
    // An engine object reads as its name, a component as its object's name and its class.
    LogObject(const engine::Object* object);
    template <class T>
    requires(std::integral<T> || std::floating_point<T>) LogObject(T value)
        : text_(fmt::format("{}", value)) {}

    std::string text() const { return text_.value_or("Null"); }

private:
    std::optional<std::string> text_;
};

class Log {
public:
    static void wtf();
    static void wtf(const LogObject& object);
    static void warn_me();
    static void warn_me(const LogObject& object);
    static void kill();
    static void kill(const LogObject& object);
    // The exception as the engine logs exceptions, naming the object it happened on.
    static void oopsie(const std::exception& exception, const engine::Object* context = nullptr);
    // For a component that cannot work because a reference it needs was never set.
    static void ReferenceError(const engine::Component& component,
                               const engine::GameObject& gameObject);

    // The one sink: a message of exactly " " reads "Null". Error, warning and message reach the
    // engine log at that level; assert and exception are accepted and print nothing; any other
    // value throws std::out_of_range.
    static void Print(std::string_view text, engine::LogType severity);
};

}  // namespace Velmora::Brackfield
