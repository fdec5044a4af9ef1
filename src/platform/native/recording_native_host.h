#pragma once
// The native host of tests: records every call, offers the standard methods (a test may add or
// withdraw some), and lets the test answer as the native layer would.
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/native_host.h"

namespace engine {

struct RecordedNativeCall {
    std::string method;
    std::vector<std::string> arguments;
};

class RecordingNativeHost final : public NativeHost {
public:
    RecordingNativeHost();

    bool Provides(std::string_view method, size_t argumentCount) const override;
    std::string_view hostName() const override { return "the recording host"; }

    const std::vector<RecordedNativeCall>& calls() const { return calls_; }
    // The method names in call order.
    std::vector<std::string> methodNames() const;
    int CountOf(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

    void Provide(std::string name, size_t argumentCount);
    void Withdraw(std::string_view name, size_t argumentCount);

    // The native reward of a rewarded video: "RewardCallBack" to "ShowADManager".
    void DeliverReward();
    // A compliance reply: `method` with `value` to the object named `objectName`.
    void Reply(std::string objectName, std::string method, std::string value);
    // Answers the last three-string query for `queryMethod` (e.g. "SetPolicy") with `value`,
    // to the object and method the query named. False when there was no such query.
    bool AnswerLastQuery(std::string_view queryMethod, std::string value);

protected:
    void Handle(const std::string& method, const std::vector<std::string>& arguments) override;

private:
    std::vector<NativeMethod> methods_;
    std::vector<RecordedNativeCall> calls_;
};

}  // namespace engine
