/*
 * Turns values and engine objects into text and sends fixed messages to the engine log. The wtf,
 * warn_me and kill calls differ in wording and severity and go through Print; ReferenceError goes
 * through kill, so it is an error too. Exceptions given to oopsie go to the engine's exception log
 * directly.
 */
#include "kit/log.h"

#include <stdexcept>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

LogObject::LogObject(const engine::Object* object) {
    // text_ stays empty here, so text() answers "Null".
    if (!object) return;
    if (const auto* c = dynamic_cast<const engine::Component*>(object)) {
        // A TimeHandler on an object named Clock reads "Clock (TimeHandler)".
        text_ = c->name() + " (" + c->typeName() + ")";
    } else {
        text_ = object->name();
    }
}

void Log::Print(std::string_view text, engine::LogType severity) {
    // Only a single space is replaced; an empty text passes through unchanged.
    const std::string_view message = text == " " ? std::string_view("Null") : text;
    switch (severity) {
        case engine::LogType::Error:
            engine::Debug::LogError(message);
            return;
        case engine::LogType::Warning:
            engine::Debug::LogWarning(message);
            return;
        case engine::LogType::Message:
            engine::Debug::Log(message);
            return;
        case engine::LogType::Assert:
        case engine::LogType::Exception:
            return;
    }
    // Reached only by a value outside the enumerators above, such as one cast from an integer.
    throw std::out_of_range("Log severity " + std::to_string(int(severity)) + " is out of range.");
}

void Log::wtf() {
    Print("Wtf", engine::LogType::Message);
}
void Log::wtf(const LogObject& object) {
    Print("Wtf happened: " + object.text(), engine::LogType::Message);
}

void Log::warn_me() {
    Print("You have been warned", engine::LogType::Warning);
}
void Log::warn_me(const LogObject& object) {
    Print("You have been warned that: " + object.text(), engine::LogType::Warning);
}

void Log::kill() {
    Print("I will find you, and I will kill you", engine::LogType::Error);
}
void Log::kill(const LogObject& object) {
    Print("You have been warned that: " + object.text(), engine::LogType::Error);
}

void Log::oopsie(const std::exception& exception, const engine::Object* context) {
    std::string text = exception.what();
    if (context) text += " (on " + LogObject(context).text() + ")";
    // Print would drop this, since it prints nothing for Exception.
    engine::Debug::LogException(text);
}

void Log::ReferenceError(const engine::Component& component, const engine::GameObject& gameObject) {
    // kill puts "You have been warned that: " in front of this text.
    kill("Component " + component.typeName() + " on GameObject " + gameObject.name() +
         " has missing references, and will not correctly function. Please fix this so the "
         "component can work properly!");
}

}  // namespace Velmora::Brackfield
