#pragma once
// The controller of a timed map: the first-time tutorial or a match of 250 seconds after a
// countdown, the nextbots and armed humans it spawns and revives at once where they fell, the
// weapon offer once a minute of play in mode Hunman (it waits until it may open: never in the
// tutorial, the countdown, the match's first seconds, while the player is dead or over another
// panel), and the end panel with the settlement of the kills.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/match_waypoints.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "progression/player_enum.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine
class AI;
class Horde;
class Humman;
class MatchPause;
class NextSkin;
class Nextbot;

class Level : public MatchWaypoints {
public:
    engine::Ref<engine::GameObject> PlayerButton;
    engine::Ref<engine::GameObject> NextbotButton;
    // Skins still free for spawned nextbots; each spawn takes one out.
    std::vector<std::shared_ptr<NextSkin>> nextSkins;
    engine::Prefab NextbotTemplate;
    engine::Prefab Humman;
    std::vector<engine::Ref<Nextbot>> CurrNextbot;
    std::vector<engine::Ref<::Humman>> CurrHumman;
    engine::Ref<engine::Text> TimeTitle;
    engine::Ref<engine::Text> RoundTimeTitle;
    engine::Ref<engine::GameObject> StartTimerPanl;
    engine::Ref<engine::GameObject> RoundTimerPanl;
    // The countdown's beeps: one per second counted, a longer one at the start (none without a
    // source).
    engine::Ref<engine::AudioSource> CountdownSource;
    std::shared_ptr<engine::AudioClip> CountdownBeep;
    std::shared_ptr<engine::AudioClip> CountdownGo;
    // The match clock runs.
    bool StartGame = false;
    int32_t TimeLeft = kMatchSeconds;
    float Timer = 0.0f;
    engine::Ref<engine::Image> FlyImage;
    engine::Ref<engine::Image> NextBotImage;
    // The objects of the first-person characters: the armed human the player controls in mode
    // Hunman, and the nextbot in mode Nextbots. The bars show their Character's energies.
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> Nextbotplayer;
    engine::Ref<engine::GameObject> RespawnPanl;
    engine::Ref<engine::GameObject> GameOver;
    engine::Ref<engine::Text> NumNextBottxt;
    int32_t HummanNum = 5;
    int32_t NextBOtsNum = 7;
    bool Tutorial = false;
    engine::Ref<engine::GameObject> TutorialPanl;
    engine::Ref<AI> TutorialAI;
    // Game time of the last weapon offer.
    float TimeWeapon = 0.0f;
    engine::Ref<engine::GameObject> WeaponPanl;
    std::vector<engine::Ref<engine::GameObject>> TutorialPanls;
    bool IsGamoverPanl = false;
    // The match's pause: it is switched off with its button once the end panel is up.
    engine::Ref<MatchPause> pause;
    // Switched on instead of the timed match when the map is played as the horde (and the
    // tutorial is done); it then spawns the nextbots and ends the run.
    engine::Ref<::Horde> horde;
    // The horde label under the clock, shown only in the horde.
    engine::Ref<engine::GameObject> HordePanl;

    static constexpr float kWeaponOfferPeriod = 60.0f;
    // The match's first seconds of clock, in which the offer never opens.
    static constexpr int32_t kOfferQuietSeconds = 10;
    static constexpr int32_t kMatchSeconds = 250;
    static constexpr float kTutorialPageDelay = 5.0f;
    static constexpr int32_t kCoinsPerKill = 100;
    static constexpr const char* kTutorialDoneText = "恭喜你完成教程准备,开始实战吧 ";

    Level();
    void Start() override;
    void Update() override;

    // Buttons.
    void ShoWYS();
    void PlayerSpawan();
    void NextbotsSpawan();
    void LoadScene();
    void MenuBtn();
    void BtnTuorial(int32_t page);
    void EndTutorBtn();
    void CloseWeaponPanl();

    // Revive callbacks.
    void ReviveNextBot(AI& dead);
    void ReviveHummanBot(AI& dead);
    void CallTutorialAI(AI& dead);

    void SpawnNextbots(int32_t count);
    void SpawnHummans(int32_t count);
    engine::Routine StartTimer();
    engine::Routine BtnNextTutorBtn(int32_t page);
    void EndTutor();
    // The end of the match or of a horde run: the end panel alone with `text`, time stopped,
    // the kills settled.
    void EndRun(const std::string& text);
    // Whether this map is being played as the horde.
    bool PlayingHorde() const;

    // "m:ss": whole minutes, then the seconds with two digits (250 reads 4:10).
    static std::string ClockText(int32_t secondsLeft);
    // The end panel's message for `kills` kills: the kills, the XP and the coins they earn.
    static std::string EndText(int32_t kills);
    // Back at once at a uniformly drawn point of `points`, waiting (None) with its hits and its
    // death cleared. Nothing happens (logged) when there is no point.
    static void ReviveAtRandomPoint(AI& actor, const MatchWaypoints& points);

private:
    void EndMatch();
    void StartHorde();
    // The end panel alone over the match: no death panel, weapon display or pause with it.
    void ShowEndPanel();
    void ShowEnergy(PlayerEnum mode);
    void OfferWeapon();
    // Whether the offer may open now: a match under way past its first seconds, the player
    // alive and no other panel (death, end, tutorial, pause) up.
    bool OfferMayOpen() const;
    void TickClock();
    void SwitchPlayerForMode();
    // A point of MovePos for the spawn with index `i`, or null (logged) when there is none.
    engine::Transform* SpawnPoint(int32_t i, const char* what) const;
    engine::Transform* RandomPoint() const;
    void RevivePlayer(const engine::Ref<engine::GameObject>& body);
};
