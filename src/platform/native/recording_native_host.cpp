/*
 * Keeps two independent lists: the methods on offer, which Provides searches and Provide and
 * Withdraw edit, and the log of calls, which Handle appends to and the naming and counting methods
 * read. Handle does not consult the offered methods, so a withdrawn method that still reaches it
 * is logged as usual. Replies go the other way, through SendMessage, and AnswerLastQuery takes its
 * addressee from the log.
 */
#include "platform/native/recording_native_host.h"

#include <algorithm>

namespace engine {

RecordingNativeHost::RecordingNativeHost() : methods_(StandardNativeMethods()) {}

bool RecordingNativeHost::Provides(std::string_view method, size_t argumentCount) const {
    return std::any_of(methods_.begin(), methods_.end(), [&](const NativeMethod& m) {
        return m.name == method && m.argumentCount == argumentCount;
    });
}

std::vector<std::string> RecordingNativeHost::methodNames() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const auto& c : calls_) names.push_back(c.method);
    return names;
}

int RecordingNativeHost::CountOf(std::string_view method) const {
    return int(std::count_if(calls_.begin(), calls_.end(),
                             [&](const RecordedNativeCall& c) { return c.method == method; }));
}

// Name and argument count together identify a method, so one name can be offered with several
// counts; an exact duplicate is dropped.
void RecordingNativeHost::Provide(std::string name, size_t argumentCount) {
    if (!Provides(name, argumentCount)) methods_.push_back({std::move(name), argumentCount});
}

void RecordingNativeHost::Withdraw(std::string_view name, size_t argumentCount) {
    std::erase_if(methods_, [&](const NativeMethod& m) {
        return m.name == name && m.argumentCount == argumentCount;
    });
}

void RecordingNativeHost::DeliverReward() {
    SendMessage("ShowADManager", "RewardCallBack");
}

void RecordingNativeHost::Reply(std::string objectName, std::string method, std::string value) {
    SendMessage(std::move(objectName), std::move(method), std::move(value));
}

bool RecordingNativeHost::AnswerLastQuery(std::string_view queryMethod, std::string value) {
    // Searches from the newest call back and passes over calls of that name without exactly three
    // arguments. The answered call stays in the log, so a second answer goes to the same
    // addressee.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->method == queryMethod && it->arguments.size() == 3) {
            Reply(it->arguments[0], it->arguments[1], std::move(value));
            return true;
        }
    }
    return false;
}

void RecordingNativeHost::Handle(const std::string& method,
                                 const std::vector<std::string>& arguments) {
    calls_.push_back({method, arguments});
}

}  // namespace engine
