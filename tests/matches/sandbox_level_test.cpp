// The sandbox controller on the shared test map with the real player, nextbot and ally
// templates: spawning, who fights whom, the rewarded spawns, cleaning up while driving, the
// tutorial and the weapon offer's clock.
#include "matches/sandbox_level.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/ai.h"
#include "actors/allies.h"
#include "actors/nextbot.h"
#include "character/character.h"
#include "character/character_behaviour.h"
#include "content/actor_templates.h"
#include "content/player_character.h"
#include "content/test_map.h"
#include "matches/car_user_control.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/image.h"
#include "progression/game_manager.h"
#include "progression/player_info.h"
#include "progression/player_next_skin.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

// Builds the scene through LoadSandbox and wires the controller by hand in Build. Tests press its
// buttons as method calls, deliver rewards through native() and read its lists of spawned actors.
class SandboxLevelTest : public GameFixture {
protected:
    static constexpr float kDt = 1.0f / 64.0f;

    // Stores the tutorial flag before the map is built and plays one frame after it, so a test
    // begins with start-up already done. A test may call it again to get a new map with the same
    // profile.
    void LoadSandbox(bool tutorialDone = true) {
        Velmora::Brackfield::CharacterBehaviour::BindGameModeService();
        PlayerPrefs::SetInt("Tutorial", tutorialDone ? 1 : 0);
        LoadScene(
            [this](World& w) {
                GameManager& gm = w.CreateGameObject("GameManager").AddComponent<GameManager>();
                gm.GameMod = PlayerEnum::Hunman;
                gm.playerInfo = profile_;
                content::BuildTestMap(w);
                Build(w);
            },
            content::kTestMapName);
        frames();
    }
    SandboxLevel& level() { return *level_; }
    // Goes through the component to its object, which also works while the object is inactive, as
    // during driving or after a death.
    GameObject& playerObject() { return level_->player->gameObject(); }
    void frames(int n = 1) { step(n, kDt); }
    void seconds(float s) { advance(s, kDt); }
    static bool shown(const Ref<GameObject>& go) { return go->activeSelf(); }
    // Returns the bare address, so a test can compare which object is targeted and not merely
    // whether there is a target.
    static GameObject* TargetOf(const Ref<AI>& actor) { return actor->Tager.get(); }

    std::shared_ptr<PlayerInfo> profile_ = [] {
        auto p = std::make_shared<PlayerInfo>();
        p->PlayerNextSkin = std::make_shared<PlayerNextSkin>();
        p->PlayerNextSkin->Playernexts.push_back(
            content::MakeNextSkin("Mine", Color(1, 1, 0, 1), 0));
        return p;
    }();
    // Kept beside the level because the controller's Car is the root object, while camera, exit
    // and driving belong to the child body.
    Ref<CarUserControl> carControl;

private:
    static GameObject& Panel(World& w, const std::string& name, bool shown) {
        GameObject& go = w.CreateGameObject(name);
        go.SetActive(shown);
        return go;
    }
    void Build(World& w) {
        SandboxLevel& lv = w.CreateGameObject("Sandbox Controller").AddComponent<SandboxLevel>();
        level_ = lv;
        // Skins and pictures are made in pairs, since the controller shows the sprite of skin i on
        // picture i; the two lists must keep the same length and order.
        for (int i = 0; i < 3; ++i) {
            lv.nextSkins.push_back(content::MakeNextSkin(("Skin " + std::to_string(i)).c_str(),
                                                         Color(0.3f * i, 0.5f, 0.5f, 1), 0));
            lv.NextImage.push_back(
                w.CreateGameObject("Pic " + std::to_string(i)).AddComponent<Image>());
        }
        lv.NextbotTemplate = content::NextbotPrefab();
        // All three entries use the same template, so a difference between allies in the tests
        // comes from the index alone.
        lv.Monitor = {content::AlliesPrefab(), content::AlliesPrefab(), content::AlliesPrefab()};
        // One crate is the whole list, which leaves 0 as the only valid box index.
        lv.BoxsObj = {Prefab("Crate", [](GameObject& root) {
            root.AddComponent<BoxCollider>();
            root.AddComponent<Rigidbody>();
        })};
        GameObject& body = Instantiate(content::PlayerCharacterPrefab(PlayerEnum::Hunman),
                                       Vector3(0, 0, 0), QuaternionIdentity());
        lv.player = body.GetComponent<Velmora::Brackfield::Character>();
        lv.FlyImage = w.CreateGameObject("Fly").AddComponent<Image>();
        lv.RespawnPanl = Panel(w, "RespawnPanl", false);
        lv.CarPanl = Panel(w, "CarPanl", false);
        lv.GamePanl = Panel(w, "GamePanl", true);
        // Starts visible, so that finding it hidden after cleaning up is a real change.
        lv.CarInBtn = Panel(w, "CarInBtn", true);
        lv.WeaponPanl = Panel(w, "WeaponPanl", false);
        lv.TutorialPanl = Panel(w, "TutorialPanl", false);
        lv.PlayerSpawnPoint = Panel(w, "Spawn Point", true);
        // Stands behind the player, who faces +z from the origin, and so keeps clear of the place
        // five units ahead where things are spawned.
        GameObject& tutorial =
            Instantiate(content::NextbotPrefab(), Vector3(0, 0, -8), QuaternionIdentity());
        lv.TutorialAI = *tutorial.GetComponent<AI>();
        for (int i = 0; i < 2; ++i)
            lv.TutorialPanls.push_back(Panel(w, "Page " + std::to_string(i), i == 0));

        // The root starts inactive and hides the body with it, although the body's own flag is on;
        // activating the root brings out the whole car.
        GameObject& car = Panel(w, "Car Root", false);
        GameObject& carBody = w.CreateGameObject("Car");
        // Passing false keeps the child's local pose, so the body sits exactly on the root.
        carBody.transform().SetParent(&car.transform(), false);
        auto& control = carBody.AddComponent<CarUserControl>();
        control.CarCamear = Panel(w, "Car Camera", false);
        control.CarCamear->transform().SetParent(&carBody.transform(), false);
        control.CatOut = Panel(w, "Car Out", true);
        control.CatOut->transform().SetParent(&carBody.transform(), false);
        // Two units to the body's side and parented to it, so the way out travels with the car.
        control.CatOut->transform().set_localPosition(Vector3(-2, 0, 0));
        lv.Car = car;
        carControl = control;
    }
    Ref<SandboxLevel> level_;
};

TEST_F(SandboxLevelTest, SpawnsFiveUnitsInFrontOfThePlayerAndShowsTheSkinPictures) {
    LoadSandbox();
    // A quarter turn about y makes +x the forward direction. The spawns must land at 5 along x; a
    // spawn that ignored the heading would land along z and fail.
    playerObject().transform().set_rotation(Euler(0, 90, 0));
    level().SpawnNextbots(1);
    level().SpawanBox(0);
    level().SpawanMonitor(0);
    ASSERT_EQ(level().NextBots.size(), 1u);
    ASSERT_EQ(level().Items.size(), 1u);
    ASSERT_EQ(level().Alliess.size(), 1u);
    const Vector3 ahead = playerObject().transform().position() + Vector3(5, 0, 0);
    EXPECT_LT(Distance(level().NextBots[0]->transform().position(), ahead), 0.01f);
    EXPECT_LT(Distance(level().Items[0]->transform().position(), ahead), 0.01f);
    EXPECT_LT(Distance(level().Alliess[0]->transform().position(), ahead), 0.01f);
    // A new nextbot stays in the waiting state until AllAIStartGame.
    EXPECT_EQ(level().NextBots[0]->roleState, RoleState::SandboxNone);
    for (size_t i = 0; i < level().NextImage.size(); ++i)
        EXPECT_EQ(level().NextImage[i]->sprite(), level().nextSkins[i]->spr);
}

// With no ally on the map the player is the only target left for both nextbots.
TEST_F(SandboxLevelTest, NextbotsWithoutAlliesAllGoForThePlayer) {
    LoadSandbox();
    level().SpawnNextbots(0);
    level().SpawnNextbots(2);
    level().AllAIStartGame();
    for (const Ref<AI>& bot : level().NextBots) EXPECT_EQ(TargetOf(bot), &playerObject());
}

// Each side aims at the first entry of the other side's list, the one spawned first. When that one
// dies, its hunters move on to the next.
TEST_F(SandboxLevelTest, TwoAgainstTwoGangUpOnTheOldestAndSwitchWhenItDies) {
    LoadSandbox();
    level().SpawanMonitor(0);
    level().SpawanMonitor(1);
    level().SpawnNextbots(0);
    level().SpawnNextbots(1);
    // Copies, because the controller removes the dead from its own lists and the indices there
    // shift.
    const std::vector<Ref<AI>> allies = level().Alliess;
    const std::vector<Ref<AI>> bots = level().NextBots;
    level().AllAIStartGame();
    for (const Ref<AI>& ally : allies) EXPECT_EQ(TargetOf(ally), &bots[0]->gameObject());
    for (const Ref<AI>& bot : bots) EXPECT_EQ(TargetOf(bot), &allies[0]->gameObject());

    bots[0]->ChangeState(RoleState::Dead);
    seconds(0.5f);
    EXPECT_EQ(level().NextBots.size(), 1u);
    // The handle turns false once its object is destroyed, so the nextbot is really gone and not
    // merely out of the list.
    EXPECT_FALSE(bots[0]) << "the dead nextbot is gone";
    for (const Ref<AI>& ally : allies) EXPECT_EQ(TargetOf(ally), &bots[1]->gameObject());
}

TEST_F(SandboxLevelTest, TheThirdAllyWaitsForTheRewardTheOthersComeAtOnce) {
    LoadSandbox();
    // Nothing may appear from the request alone, even after a frame.
    level().SpawanMonitor(SandboxLevel::kRewardedMonitor);
    frames();
    EXPECT_TRUE(level().Alliess.empty());
    // An ordinary ally is spawned while the reward is still open, so the later delivery must add
    // the waiting one and bring the count to two.
    level().SpawanMonitor(0);
    EXPECT_EQ(level().Alliess.size(), 1u);
    native().DeliverReward();
    frames();
    EXPECT_EQ(level().Alliess.size(), 2u);
}

TEST_F(SandboxLevelTest, TheCarIsOneCarMovedByEachRewardedSpawn) {
    LoadSandbox();
    level().SpawanCar(0);
    EXPECT_FALSE(level().Car->activeSelf()) << "not before the reward";
    native().DeliverReward();
    frames();
    EXPECT_TRUE(level().Car->activeSelf());
    // Moving the player shows that the place is worked out anew each time: from (3, 0, 0) the car
    // must stand five ahead, at (3, 0, 5).
    playerObject().transform().set_position(Vector3(3, 0, 0));
    level().SpawanCar(0);
    native().DeliverReward();
    frames();
    // One control in the scene after two spawns means that the first car was moved, not copied.
    EXPECT_EQ(FindObjectsOfType<CarUserControl>().size(), 1u);
    EXPECT_LT(Distance(level().Car->transform().position(), Vector3(3, 0, 5)), 0.01f);
}

TEST_F(SandboxLevelTest, CleaningWhileDrivingPutsThePlayerOutFirstThenParksTheCar) {
    LoadSandbox();
    level().SpawnNextbots(0);
    level().SpawanBox(0);
    level().SpawanMonitor(1);
    // Handles taken before the cleaning, since the lists are empty afterwards and could not show
    // whether the objects were destroyed.
    const Ref<GameObject> box = level().Items[0];
    const Ref<AI> bot = level().NextBots[0];
    level().SpawanCar(0);
    native().DeliverReward();
    frames();
    // Shifts the body away from its root, as driving does, so that parking has something to undo.
    carControl->transform().set_localPosition(Vector3(4, 0, 1));
    level().InCar();
    EXPECT_FALSE(playerObject().activeSelf());
    EXPECT_TRUE(shown(carControl->CarCamear));
    EXPECT_TRUE(shown(level().CarPanl));
    // Recorded before the cleaning because the exit is a child of the car and moves when it is
    // parked. Parking first would shift it by the 4 and 1 units driven, far beyond the 0.1 allowed
    // below.
    const Vector3 exit = carControl->CatOut->transform().position();

    level().CleanObjs();
    // Gives the destruction of the spawned objects a frame to complete.
    frames();
    EXPECT_FALSE(level().IsIncar);
    EXPECT_TRUE(playerObject().activeSelf());
    EXPECT_LT(Distance(playerObject().transform().position(), exit), 0.1f)
        << "out where the car stood, not where it is parked";
    EXPECT_FALSE(shown(carControl->CarCamear));
    EXPECT_FALSE(shown(level().CarPanl));
    EXPECT_TRUE(shown(level().GamePanl));
    EXPECT_FALSE(shown(level().CarInBtn));
    EXPECT_FALSE(level().Car->activeSelf());
    // Back on its root, so the next spawn, which places the root, also places the visible car.
    EXPECT_EQ(carControl->transform().localPosition(), Vector3(0.0f));
    EXPECT_TRUE(level().NextBots.empty());
    EXPECT_TRUE(level().Alliess.empty());
    EXPECT_TRUE(level().Items.empty());
    EXPECT_FALSE(box);
    EXPECT_FALSE(bot);
}

// AllAIStartGame reaches only the actors present when it is called; a nextbot added later keeps
// waiting beside one that is already attacking.
TEST_F(SandboxLevelTest, ANextbotSpawnedAfterTheStartStaysIdle) {
    LoadSandbox();
    level().SpawnNextbots(0);
    level().AllAIStartGame();
    level().SpawnNextbots(1);
    const Ref<AI> late = level().NextBots[1];
    const Vector3 at = late->transform().position();
    seconds(3.0f);
    EXPECT_EQ(level().NextBots[0]->roleState, RoleState::Attack);
    EXPECT_EQ(late->roleState, RoleState::SandboxNone);
    // The state alone would not show drifting, so the place is compared as well, after three
    // seconds in which it could have walked off.
    EXPECT_LT(Distance(late->transform().position(), at), 0.1f);
}

TEST_F(SandboxLevelTest, TheTutorialShowsUntilStoredAsDone) {
    LoadSandbox(false);
    EXPECT_TRUE(shown(level().TutorialPanl));
    EXPECT_TRUE(level().TutorialAI->gameObject().activeSelf());
    level().BtnTuorial(0);
    EXPECT_FALSE(shown(level().TutorialPanls[0]));
    // Past the five seconds that a page turn takes.
    seconds(5.5f);
    EXPECT_TRUE(shown(level().TutorialPanl));
    EXPECT_TRUE(shown(level().TutorialPanls[1]));
    level().EndTutorBtn();
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);

    // LoadSandbox writes the flag itself, so this half checks how a finished tutorial is read; the
    // storing is checked just above.
    LoadSandbox(true);
    EXPECT_FALSE(shown(level().TutorialPanl));
    // The practice target goes away together with the panel, so it cannot join a normal game.
    EXPECT_FALSE(level().TutorialAI->gameObject().activeSelf());
}

TEST_F(SandboxLevelTest, TheWeaponOfferComesAfterAMinuteOfPlayAndHoldsTheClock) {
    LoadSandbox();
    // With the later 1.5 seconds the total is 60.5, so the offer is shown to open between second
    // 59 and second 60.5.
    seconds(59.0f);
    EXPECT_FALSE(shown(level().WeaponPanl));
    seconds(1.5f);
    EXPECT_TRUE(shown(level().WeaponPanl));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Three minutes of frames with time stopped. If they counted as play, another offer would be
    // due as soon as this one is closed.
    seconds(180.0f);
    level().CloseWeaponPanl();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    seconds(2.0f);
    EXPECT_FALSE(shown(level().WeaponPanl)) << "the next offer is a minute of play away";
}

// Due while the player is down or another panel is up, the offer waits for the first moment
// it may open.
TEST_F(SandboxLevelTest, TheWeaponOfferWaitsWhileThePlayerIsDownOrAPanelIsUp) {
    LoadSandbox();
    // The minute ends at second 60, ten seconds into the time the player is down.
    seconds(50.0f);
    level().player->gameObject().SetActive(false);
    level().RespawnPanl->SetActive(true);
    seconds(20.0f);
    EXPECT_FALSE(shown(level().WeaponPanl)) << "opened under the death panel";
    // Time must keep running while the offer waits; it stops only once the offer is really open.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The two obstacles are lifted one after the other: with the player back but the panel still
    // up the offer must keep waiting, which shows that either one is enough to hold it.
    level().player->gameObject().SetActive(true);
    frames(2);
    EXPECT_FALSE(shown(level().WeaponPanl)) << "opened over the death panel";
    level().RespawnPanl->SetActive(false);
    frames(2);
    EXPECT_TRUE(shown(level().WeaponPanl));
}

TEST_F(SandboxLevelTest, TheRespawnWaitsForTheRewardThenBringsThePlayerToItsPoint) {
    LoadSandbox();
    // Moved away from the origin, where the player already stands, so that arriving there proves
    // the point was used.
    level().PlayerSpawnPoint->transform().set_position(Vector3(6, 0, 6));
    playerObject().SetActive(false);
    level().RespawnPanl->SetActive(true);
    level().PlayerSpawan();
    // Without a reward the request leaves the player inactive.
    frames();
    EXPECT_FALSE(playerObject().activeSelf());
    native().DeliverReward();
    frames();
    EXPECT_TRUE(playerObject().activeSelf());
    EXPECT_FALSE(shown(level().RespawnPanl));
    // The tolerance leaves room for the character to settle during the frame after it returns.
    EXPECT_LT(Distance(playerObject().transform().position(), Vector3(6, 0, 6)), 0.2f);
}

TEST_F(SandboxLevelTest, TheFlightGaugeFollowsThePlayersEnergy) {
    LoadSandbox();
    // Energy runs from 0 to 1 and is shown unscaled, so a quarter of it fills a quarter of the
    // image.
    level().player->FlyEnergy = 0.25f;
    frames();
    EXPECT_FLOAT_EQ(level().FlyImage->fillAmount(), 0.25f);
}

TEST_F(SandboxLevelTest, ASpawnIndexOutsideItsListIsLoggedAndIgnored) {
    LoadSandbox();
    // Every object has a transform, so this count also betrays a spawned object that was never
    // entered in a list.
    const size_t objects = FindObjectsOfType<Transform>().size();
    struct Case {
        const char* list;
        // The three spawn methods share one signature, which lets a single loop call each through
        // a member pointer.
        void (SandboxLevel::*spawn)(int32_t);
        int32_t index;
    };
    // Three skins allow 0 to 2, so 3 is the first index past the end; -1 tests the lower side and
    // 7 a value well outside the three allies.
    const Case cases[] = {{"nextSkins", &SandboxLevel::SpawnNextbots, 3},
                          {"BoxsObj", &SandboxLevel::SpawanBox, -1},
                          {"Monitor", &SandboxLevel::SpawanMonitor, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Cleared for each row, so that an earlier row's error cannot satisfy this one.
        Log::ClearCapture();
        (level().*c.spawn)(c.index);
        EXPECT_TRUE(logged(LogType::Error, c.list));
    }
    // A refused request must not leave a spawn waiting for a reward; delivering one would bring it
    // out before the lists are checked.
    native().DeliverReward();
    frames();
    EXPECT_TRUE(level().NextBots.empty());
    EXPECT_TRUE(level().Items.empty());
    EXPECT_TRUE(level().Alliess.empty());
    EXPECT_EQ(FindObjectsOfType<Transform>().size(), objects);
}

}  // namespace
}  // namespace nba::testing
