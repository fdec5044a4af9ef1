#pragma once
// The bridge to the native advertising layer: interstitials, rewarded videos, exit and data
// clearing go out as named native calls; the reward of a rewarded video comes back as the
// engine message "RewardCallBack" to the scene object "ShowADManager". Created on first use,
// it lives for the rest of the process.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/reward_call_back_scripts.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/world_ref.h"

class ADManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "ShowADManager";

    // One for each world (see WorldRef).
    static inline engine::WorldRef<ADManager> instance;
    // The bridge, created with its own scene object on first use.
    static ADManager& Instance();

    ADManager();
    void Start() override;

    void ShowYS();
    void ShowCtrl();
    void ShowPause();
    void ShowStartGame();
    void ShowDie();
    void CleanPackageData();
    void ExitGame();

    // Runs `action` when the next rewarded video pays out, and asks for one.
    void SetAction(std::function<void()> action);
    // The same, for an action that works on `owner`: skipped if `owner` is gone by then.
    void SetAction(engine::Object& owner, std::function<void()> action);
    void SetAction(RewardAction action);

    // The general forms: the named native method without argument or with one string.
    void ShowAD(std::string_view method);
    void ShowAD(std::string_view method, const std::string& argument);
    // A rewarded video by method name; the two strings are not passed on.
    void ShowVideo(std::string_view method, const std::string& first, const std::string& second);
    void ShowVideo(std::string_view method, const std::string& first, const std::string& second,
                   const std::string& argument);

    // The native reward: runs every waiting action in order, then none is waiting.
    void RewardCallBack();

    using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;
    // Whole seconds (rounded) since 1 January 1970 08:00 of the same clock, no time zone applied.
    static int64_t GetTimeStamp(LocalDateTime dateTime);
    // Seconds since 1 January 1970 00:00 UTC, as the device's local time; nullopt (logged) for a
    // date outside the years -32767 to 32767.
    static std::optional<LocalDateTime> GetDateTime(int64_t seconds);
    // The same from decimal text; nullopt (logged) when it is not a whole number or out of range.
    static std::optional<LocalDateTime> GetDateTime(std::string_view seconds);
};
