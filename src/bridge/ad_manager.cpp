/*
 * Passes named calls to the native host and runs queued game actions when the host reports a
 * reward. SetAction puts an action in a shared static list and then asks for a video; the
 * registered "RewardCallBack" method later empties that list and runs what it held. The other Show
 * methods forward a name and write a log line, with no result coming back through them. The time
 * conversions at the end use none of this state.
 */
#include "bridge/ad_manager.h"

#include <charconv>
#include <ctime>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/native/native_host.h"

// An empty `needs` list passes, so an action without an owner depends on `run` alone. The test of
// `run` matters because calling an empty std::function throws.
bool RewardAction::CanRun() const {
    for (const auto& r : needs)
        if (!r) return false;
    return bool(run);
}

ADManager& ADManager::Instance() {
    if (!instance) {
        engine::GameObject& go = engine::CreateGameObject(kObjectName);
        instance = go.AddComponent<ADManager>();
        // Marked at once as well: a scene load in the frame of creation, before the first
        // frame's hook, would otherwise take the bridge with it.
        engine::DontDestroyOnLoad(go);
    }
    return *instance;
}

ADManager::ADManager() {
    RegisterMethod("RewardCallBack", [this] { RewardCallBack(); });
}

void ADManager::Start() {
    // Repeats the mark made in Instance(), which covers a component that was added some other way.
    engine::DontDestroyOnLoad(gameObject());
    engine::Debug::Log("不可删除单例广告类生成完毕");
}

void ADManager::ShowAD(std::string_view method) {
    engine::NativeHost::Current().Call(method);
}

void ADManager::ShowAD(std::string_view method, const std::string& argument) {
    engine::Debug::Log(method);
    engine::NativeHost::Current().Call(method, argument);
}

// The two unnamed strings are ignored here: the host receives the method name alone.
void ADManager::ShowVideo(std::string_view method, const std::string&, const std::string&) {
    ShowAD(method);
    engine::Debug::Log(std::string(method) + "激励调用成功");
}

void ADManager::ShowVideo(std::string_view method, const std::string&, const std::string&,
                          const std::string& argument) {
    ShowAD(method, argument);
    engine::Debug::Log(std::string(method) + "激励调用成功");
}

void ADManager::ShowYS() {
    ShowAD("ShowYS");
    engine::Debug::Log("原生调用成功");
}

void ADManager::ShowCtrl() {
    ShowAD("ShowCtrl");
    engine::Debug::Log("ShowCtrl调用成功");
}

void ADManager::ShowPause() {
    ShowAD("ShowPause");
    engine::Debug::Log("ShowPause调用成功");
}

void ADManager::ShowStartGame() {
    ShowAD("ShowStartGame");
    engine::Debug::Log("ShowStartGame调用成功");
}

void ADManager::ShowDie() {
    ShowAD("ShowDie");
    engine::Debug::Log("ShowDie调用成功");
}

void ADManager::CleanPackageData() {
    ShowAD("CleanPackageData");
}

void ADManager::ExitGame() {
    ShowAD("Exit");
    engine::Debug::Log("退出游戏调用成功");
}

void ADManager::SetAction(std::function<void()> action) {
    SetAction(RewardAction{std::move(action), {}});
}

// The owner is held as a Ref, so its state is tested when the reward arrives and not when the
// video is requested.
void ADManager::SetAction(engine::Object& owner, std::function<void()> action) {
    SetAction(RewardAction{std::move(action), {engine::Ref<engine::Object>(owner)}});
}

void ADManager::SetAction(RewardAction action) {
    // Queued before the video is requested, so a host that answers within the call already finds
    // the action waiting.
    RewardCallBackScripts::MyRewardCallBack.push_back(std::move(action));
    ShowVideo("ShowVideo", "", "");
}

// One callback runs all the actions waiting, in the order they were queued: two SetAction calls
// before it mean both run. With none waiting it does nothing.
void ADManager::RewardCallBack() {
    auto& waiting = RewardCallBackScripts::MyRewardCallBack;
    if (waiting.empty()) return;
    // Taken out first: an action that asks for another video keeps that one waiting for its
    // own reward.
    std::vector<RewardAction> due = std::move(waiting);
    waiting.clear();
    for (const RewardAction& action : due) {
        if (!action.CanRun()) {
            engine::Debug::Log("Reward action skipped: the object it was for is gone.");
            continue;
        }
        // Caught per action, so one that throws a std::exception does not stop those queued after
        // it.
        try {
            action.run();
        } catch (const std::exception& e) {
            engine::LogHookException(*this, "RewardCallBack", e.what());
        }
    }
}

// ---------------------------------------------------------------- time conversions

namespace {
using namespace std::chrono;
// Local 08:00 on 1 January 1970 counts as zero, a fixed offset that ignores the process's time
// zone. Local 08:00 on 2 January therefore gives 86400, and earlier times give negative counts.
constexpr auto kStampEpoch = local_days{year{1970} / January / 1} + hours{8};
}  // namespace

int64_t ADManager::GetTimeStamp(LocalDateTime dateTime) {
    return round<seconds>(dateTime - kStampEpoch).count();
}

std::optional<ADManager::LocalDateTime> ADManager::GetDateTime(int64_t secondsSinceEpoch) {
    const std::time_t t = std::time_t(secondsSinceEpoch);
    std::tm local{};
    // The calendar's years end at 32767; the C library's at the end of an int.
    const bool converted = localtime_r(&t, &local) != nullptr;
    // Widened before adding, since tm_year counts from 1900 and the sum could overflow an int.
    const int64_t civilYear = int64_t(local.tm_year) + 1900;
    // `converted` needs its own test: a tm left zeroed by a failed conversion would read as 1900,
    // a year within range.
    if (!converted || civilYear < int(year::min()) || civilYear > int(year::max())) {
        engine::Debug::LogError("GetDateTime: " + std::to_string(secondsSinceEpoch) +
                                " seconds is outside the dates of the calendar (years " +
                                std::to_string(int(year::min())) + " to " +
                                std::to_string(int(year::max())) + ").");
        return std::nullopt;
    }
    const local_days day{year{int(civilYear)} / month{unsigned(local.tm_mon + 1)} /
                         unsigned(local.tm_mday)};
    // Summed as durations, so a leap second of 60 carries into the next minute.
    return LocalDateTime{day + hours{local.tm_hour} + minutes{local.tm_min} +
                         std::chrono::seconds{local.tm_sec}};
}

std::optional<ADManager::LocalDateTime> ADManager::GetDateTime(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12a" stops at the letter and is refused, as are empty
    // text, a leading space or plus sign, and values beyond int64_t. "-5" is accepted.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Debug::LogError("GetDateTime: '" + std::string(text) +
                                "' is not a whole number of seconds.");
        return std::nullopt;
    }
    return GetDateTime(value);
}
