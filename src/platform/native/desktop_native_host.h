#pragma once
// The desktop simulator of the native advertising and compliance layer. Interstitials and pages
// show a card with a close button; a rewarded video shows a card with a countdown, a grant and a
// decline button, and the grant sends "RewardCallBack" to "ShowADManager". Compliance queries
// are answered from a settings file in the data folder. In the quick mode (the default: a desktop
// has no ads to show) an interstitial passes at once with a log line naming it, while a rewarded
// video and a page, which the player asked for, keep their card. For runs nobody watches, the
// grant and decline modes press the buttons themselves: interstitials and pages close at once, a
// declined video closes at once, a granted one pays out when its countdown ends.
//
// The cards are state here (what shows, the countdown, the buttons as methods); in interactive
// and quick modes a view (DesktopAdsCardView) draws them on top of the game. The host advances with
// the frame through a small subsystem it adds to the current world.
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/native_host.h"

namespace engine {

enum class AdsMode { Quick, Interactive, Grant, Decline };

// "quick", "interactive", "grant" or "decline"; nullopt for anything else.
std::optional<AdsMode> ParseAdsMode(std::string_view text);
const char* ToString(AdsMode mode);

struct DesktopNativeSettings {
    static constexpr const char* kFileName = "native_simulator.json";

    // Seconds a rewarded video runs before it can be granted (real time).
    float rewardedCountdownSeconds = 5.0f;
    // Reply value per compliance query ("-1" hides the entry). A query without an entry here is
    // answered with the test value it carried.
    std::map<std::string, std::string, std::less<>> replies = {
        {"SetEmail", "kefu"}, {"SetMoreGame", "-1"}, {"SetPolicy", "1"}, {"SetZhuxiao", "1"}};

    // Missing file: the defaults. Unreadable or corrupt file, or a bad value: a logged warning and
    // the default for what could not be read.
    static DesktopNativeSettings Load(const std::filesystem::path& file);
};

enum class SimulatorCardKind { Interstitial, RewardedVideo, Page };

struct SimulatorCard {
    SimulatorCardKind kind = SimulatorCardKind::Interstitial;
    std::string method;      // the native method that asked for it
    std::string title;       // shown on the card
    float countdown = 0.0f;  // rewarded video: seconds left before the grant is possible
};

class DesktopNativeHost final : public NativeHost {
public:
    DesktopNativeHost(AdsMode mode, DesktopNativeSettings settings);
    ~DesktopNativeHost() override;

    std::string_view hostName() const override { return "the desktop simulator"; }
    AdsMode mode() const { return mode_; }
    const DesktopNativeSettings& settings() const { return settings_; }

    // The card on screen, or nullptr. Later requests wait behind it.
    const SimulatorCard* card() const { return cards_.empty() ? nullptr : &cards_.front(); }
    size_t waitingCards() const { return cards_.empty() ? 0 : cards_.size() - 1; }
    bool canGrant() const;

    // The card's buttons. Each returns false (and does nothing) when it does not apply to the
    // card on screen.
    bool PressClose();    // interstitial or page
    bool PressGrant();    // rewarded video, once the countdown has ended
    bool PressDecline();  // rewarded video, any time

    // Advances the countdown by real seconds and answers for nobody in the unattended modes.
    void Tick(float unscaledSeconds) override;

protected:
    void Handle(const std::string& method, const std::vector<std::string>& arguments) override;

private:
    void Show(SimulatorCard card);
    void AnswerQuery(const std::string& method, const std::vector<std::string>& arguments);
    bool unattended() const;  // grant and decline: the simulator presses the buttons itself
    void RunUnattended();
    void CloseFront();

    AdsMode mode_;
    DesktopNativeSettings settings_;
    std::deque<SimulatorCard> cards_;
};

}  // namespace engine
