#pragma once
// The controller of the free-play map: it spawns nextbots in chosen skins, allies, boxes and
// the one car in front of the player, sets everything it spawned fighting at once, cleans it
// all up, puts the player into and out of the car, and offers a weapon once a minute of play
// (waiting, when it is due, until the player is on foot and alive and no other panel is up).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "actors/match_waypoints.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace Velmora::Brackfield {
class Character;
}
class AI;
class CarUserControl;
class MatchPause;
class NextSkin;

class SandboxLevel : public MatchWaypoints {
public:
    engine::Ref<engine::GameObject> CarInBtn;
    engine::Ref<engine::GameObject> PlayerSpawnPoint;
    // Entry i belongs to nextbot spawn button i, whose picture is NextImage[i].
    std::vector<std::shared_ptr<NextSkin>> nextSkins;
    std::vector<engine::Ref<engine::Image>> NextImage;
    std::vector<engine::Prefab> BoxsObj;
    std::vector<engine::Prefab> Monitor;
    engine::Ref<engine::GameObject> Car;
    engine::Prefab NextbotTemplate;
    std::vector<engine::Ref<AI>> NextBots;
    std::vector<engine::Ref<engine::GameObject>> Items;
    std::vector<engine::Ref<AI>> Alliess;
    std::vector<engine::Ref<engine::GameObject>> CarAll;
    engine::Ref<engine::Image> FlyImage;
    engine::Ref<Velmora::Brackfield::Character> player;
    engine::Ref<engine::GameObject> RespawnPanl;
    engine::Ref<engine::GameObject> CarPanl;
    engine::Ref<engine::GameObject> GamePanl;
    bool IsIncar = false;
    engine::Ref<engine::GameObject> TutorialPanl;
    engine::Ref<AI> TutorialAI;
    std::vector<engine::Ref<engine::GameObject>> TutorialPanls;
    float TimeWeapon = 0.0f;
    engine::Ref<engine::GameObject> WeaponPanl;
    // The map's pause: no offer opens over it.
    engine::Ref<MatchPause> pause;

    static constexpr float kSpawnDistance = 5.0f;
    static constexpr float kTutorialPageDelay = 5.0f;
    static constexpr float kWeaponOfferPeriod = 60.0f;
    // The ally that only a rewarded advertisement brings.
    static constexpr int32_t kRewardedMonitor = 2;

    SandboxLevel();
    void Start() override;
    void Update() override;

    // Buttons.
    void SpawnNextbots(int32_t SpawanNum);
    void SpawanBox(int32_t SpawanNum);
    void SpawanMonitor(int32_t SpawanNum);
    void SpawanCar(int32_t SpawanNum);
    void AllAIStartGame();
    void CleanObjs();
    void InCar();
    void OutCar();
    void PlayerSpawan();
    void BtnTuorial(int32_t i);
    void EndTutorBtn();
    void CloseWeaponPanl();
    // The offer's rewarded button: after the video the player holds the strong weapon and the
    // offer closes.
    void AdsStrongWeapon();
    void MenuBtn();
    // Whether the offer may open now.
    bool OfferMayOpen() const;
    void ShoWYS();

    // Actor callbacks.
    void ReviveNextBot(AI& aI);
    void ReviveAllies(AI& aI);
    void NextBotPcikEnemy(AI& aI);
    void AlliesPcikEnemy(AI& aI);
    void CallTutorialAI(AI& nextbot);

private:
    void StartPos(engine::GameObject& go) const;
    void SpawnMonitorNow(int32_t SpawanNum);
    CarUserControl* CarControl() const;
    // Puts the body carrying the car's controls back at its parent's origin (turned to
    // `localRotation` when given) and stops it.
    void ParkCarBody(std::optional<engine::Quaternion> localRotation);
    engine::Routine NextTutorialPage(int32_t i);
};
