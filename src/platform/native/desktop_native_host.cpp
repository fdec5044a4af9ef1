/*
 * Plays the phone's native layer on a desktop by turning each incoming call into a reply, a log
 * line or a card in a first-in, first-out queue. Handle sorts the calls, and Show queues a card
 * and starts the ticking. The front card alone is live: Tick runs down its countdown, and the
 * Press methods check its kind before removing it. In the unattended modes RunUnattended calls
 * those same Press methods after each Show and Tick, so both ways of answering follow one set of
 * rules.
 */
#include "platform/native/desktop_native_host.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/native/desktop_ads_card_view.h"

namespace engine {

namespace {

// Upper limit in seconds for the countdown read from the settings file; 600 itself is still
// accepted.
constexpr float kLongestCountdown = 600.0f;

// These are the calls the quick mode lets through without a card. The match is exact and
// case-sensitive.
bool IsInterstitial(std::string_view method) {
    return method == "ShowYS" || method == "ShowCtrl" || method == "ShowPause" ||
           method == "ShowStartGame" || method == "ShowDie" || method == "Time";
}

// The page a tap on a compliance entry opens.
const char* PageTitle(std::string_view method) {
    if (method == "MoreGame") return "更多游戏";
    if (method == "Policy") return "隐私政策";
    if (method == "Zhuxiao") return "注销账号";
    return nullptr;
}

// Leaves the setting untouched when the key is absent or its value is refused, so `s` must already
// hold the default.
void ReadCountdown(const nlohmann::json& doc, const std::string& file, DesktopNativeSettings& s) {
    auto it = doc.find("rewardedCountdownSeconds");
    if (it == doc.end()) return;
    if (!it->is_number() || it->get<double>() < 0.0 || it->get<double>() > kLongestCountdown) {
        Debug::LogWarning(fmt::format(
            "Simulator settings '{}': rewardedCountdownSeconds must be a number from 0 to {}; "
            "keeping {}.",
            file, kLongestCountdown, s.rewardedCountdownSeconds));
        return;
    }
    s.rewardedCountdownSeconds = it->get<float>();
}

// Merges into the replies already in `s` instead of replacing them: a file with only {"SetPolicy":
// "-1"} changes that one answer and keeps the other defaults. A bad entry is skipped alone, and
// the rest are still read.
void ReadReplies(const nlohmann::json& doc, const std::string& file, DesktopNativeSettings& s) {
    auto it = doc.find("replies");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        Debug::LogWarning("Simulator settings '" + file + "': replies must be an object; ignored.");
        return;
    }
    for (const auto& [query, value] : it->items()) {
        if (!value.is_string()) {
            Debug::LogWarning("Simulator settings '" + file + "': the reply to " + query +
                              " must be a string; ignored.");
            continue;
        }
        s.replies[query] = value.get<std::string>();
    }
}

}  // namespace

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    if (text == "quick") return AdsMode::Quick;
    if (text == "interactive") return AdsMode::Interactive;
    if (text == "grant") return AdsMode::Grant;
    if (text == "decline") return AdsMode::Decline;
    return std::nullopt;
}

const char* ToString(AdsMode mode) {
    switch (mode) {
        case AdsMode::Quick:
            return "quick";
        case AdsMode::Interactive:
            return "interactive";
        case AdsMode::Grant:
            return "grant";
        case AdsMode::Decline:
            return "decline";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

DesktopNativeSettings DesktopNativeSettings::Load(const std::filesystem::path& file) {
    DesktopNativeSettings settings;
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as missing and
    // gives the defaults without a warning.
    if (!std::filesystem::exists(file, ec)) return settings;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        // A file that exists but cannot be opened leaves the text empty, which the parser rejects,
        // so it ends in the same warning as a corrupt one.
        doc = nlohmann::json::parse(text.str());
    } catch (const std::exception& e) {
        Debug::LogWarning("Simulator settings '" + file.string() + "' are corrupt (" + e.what() +
                          "); using the defaults.");
        return settings;
    }
    if (!doc.is_object()) {
        Debug::LogWarning("Simulator settings '" + file.string() +
                          "' are not a JSON object; using the defaults.");
        return settings;
    }
    ReadCountdown(doc, file.string(), settings);
    ReadReplies(doc, file.string(), settings);
    return settings;
}

DesktopNativeHost::DesktopNativeHost(AdsMode mode, DesktopNativeSettings settings)
    : mode_(mode), settings_(std::move(settings)) {}

DesktopNativeHost::~DesktopNativeHost() = default;

bool DesktopNativeHost::canGrant() const {
    const SimulatorCard* c = card();
    return c && c->kind == SimulatorCardKind::RewardedVideo && c->countdown <= 0.0f;
}

void DesktopNativeHost::Handle(const std::string& method,
                               const std::vector<std::string>& arguments) {
    // Three arguments mark a query (object name, method to call back, test value) whatever the
    // method is called, so this test comes before the name checks.
    if (arguments.size() == 3) return AnswerQuery(method, arguments);
    if (method == "ShowVideo") {
        return Show({SimulatorCardKind::RewardedVideo, method, "奖励视频",
                     settings_.rewardedCountdownSeconds});
    }
    if (IsInterstitial(method)) {
        if (mode_ == AdsMode::Quick) {
            Debug::Logf("Desktop simulator: interstitial '{}' passed at once.", method);
            return;
        }
        return Show({SimulatorCardKind::Interstitial, method, "广告", 0.0f});
    }
    if (const char* title = PageTitle(method)) {
        return Show({SimulatorCardKind::Page, method, title, 0.0f});
    }
    if (method == "Exit") {
        Debug::Log("Desktop simulator: Exit ends the game.");
        Application::Quit();
        return;
    }
    if (method == "CleanPackageData") {
        // Clearing the user's data folder from a button is not something a desktop build does.
        Debug::Log("Desktop simulator: CleanPackageData keeps the data folder.");
        return;
    }
    Debug::Logf("Desktop simulator: '{}' has nothing to show.", method);
}

void DesktopNativeHost::AnswerQuery(const std::string& method,
                                    const std::vector<std::string>& arguments) {
    // The reply goes out at once in every mode, with no card. With the default settings SetPolicy
    // answers "1"; a query without an entry echoes its third argument.
    auto it = settings_.replies.find(method);
    const std::string value = it != settings_.replies.end() ? it->second : arguments[2];
    SendMessage(arguments[0], arguments[1], value);
}

void DesktopNativeHost::Show(SimulatorCard c) {
    Debug::Logf("Desktop simulator: {} card for '{}'.", c.title, c.method);
    cards_.push_back(std::move(c));
    // The card is queued before this, and the unattended answer comes last because it may remove
    // the card again. In grant mode with a countdown of 0 the video is paid out before Show
    // returns.
    EnsureTicking();
    if (!unattended() && World::currentOrNull()) DesktopAdsCardView::Ensure();
    RunUnattended();
}

void DesktopNativeHost::CloseFront() {
    if (!cards_.empty()) cards_.pop_front();
}

bool DesktopNativeHost::PressClose() {
    const SimulatorCard* c = card();
    if (!c || c->kind == SimulatorCardKind::RewardedVideo) return false;
    CloseFront();
    return true;
}

// The card leaves the queue before the reward message is sent, so one card cannot pay out twice.
bool DesktopNativeHost::PressGrant() {
    if (!canGrant()) return false;
    CloseFront();
    Debug::Log("Desktop simulator: rewarded video granted.");
    SendMessage("ShowADManager", "RewardCallBack");
    return true;
}

bool DesktopNativeHost::PressDecline() {
    const SimulatorCard* c = card();
    if (!c || c->kind != SimulatorCardKind::RewardedVideo) return false;
    // `c` points into the queue and dangles once the front card is removed, so it must not be read
    // after this.
    CloseFront();
    Debug::Log("Desktop simulator: rewarded video declined.");
    return true;
}

void DesktopNativeHost::Tick(float unscaledSeconds) {
    if (cards_.empty()) return;
    SimulatorCard& front = cards_.front();
    if (front.kind == SimulatorCardKind::RewardedVideo && front.countdown > 0.0f) {
        // Negative time counts as zero and the result stops at 0, the value canGrant waits for:
        // 0.01 left minus a 0.016 frame gives 0. Cards waiting behind keep their full countdown.
        front.countdown = std::max(0.0f, front.countdown - std::max(0.0f, unscaledSeconds));
    }
    RunUnattended();
}

bool DesktopNativeHost::unattended() const {
    return mode_ == AdsMode::Grant || mode_ == AdsMode::Decline;
}

void DesktopNativeHost::RunUnattended() {
    if (!unattended()) return;
    // Answer every card that can be answered now; a granted video waits for its countdown.
    while (const SimulatorCard* c = card()) {
        if (c->kind != SimulatorCardKind::RewardedVideo) {
            PressClose();
        } else if (mode_ == AdsMode::Decline) {
            PressDecline();
        } else if (!PressGrant()) {
            return;
        }
    }
}

}  // namespace engine
