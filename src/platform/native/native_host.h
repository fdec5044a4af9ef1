#pragma once
// The host platform's native layer, as the game sees it: named methods called on the hosting
// activity (no argument, one string or three strings; nothing is returned or waited for), and
// engine messages sent back to scene objects by name.
//
// One host is current for the whole process. Without one, a quiet fallback host accepts every
// method of the standard table and only logs it, so builds without a native layer still run.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Raised when the host does not offer a method with that argument list. The calling operation
// stops there; the engine's hook guard logs it and the frame goes on.
class NativeMethodNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A method name with its number of string arguments.
struct NativeMethod {
    std::string name;
    size_t argumentCount = 0;
    bool operator==(const NativeMethod&) const = default;
};

// The methods the advertising and compliance layer offers on the hosting activity.
const std::vector<NativeMethod>& StandardNativeMethods();

class NativeHost {
public:
    virtual ~NativeHost();

    void Call(std::string_view method);
    void Call(std::string_view method, const std::string& argument);
    void Call(std::string_view method, const std::string& first, const std::string& second,
              const std::string& third);

    // Whether this host offers `method` with `argumentCount` string arguments.
    virtual bool Provides(std::string_view method, size_t argumentCount) const;
    // For log lines.
    virtual std::string_view hostName() const = 0;
    // Advances a host that keeps time of its own (the simulator's cards), once per frame with
    // the frame's real seconds. Hosts call EnsureTicking() to be ticked by the current world.
    virtual void Tick(float /*unscaledSeconds*/) {}

    // The host the game calls: the installed one, else the logging fallback.
    static NativeHost& Current();
    // Installs `host` (not owned; nullptr goes back to the fallback).
    static void Use(NativeHost* host);
    static NativeHost* Installed();

    // Sends an engine message to the object named `objectName` of the current world; it arrives
    // at the next frame start. Logged and dropped when no world is current.
    static void SendMessage(std::string objectName, std::string method,
                            std::optional<std::string> argument = std::nullopt);

protected:
    // Makes the current world tick the current host at the start of every frame.
    static void EnsureTicking();
    // Runs a call the host provides.
    virtual void Handle(const std::string& method, const std::vector<std::string>& arguments) = 0;

private:
    void Dispatch(std::string_view method, std::vector<std::string> arguments);
};

}  // namespace engine
