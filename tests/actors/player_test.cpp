/*
 * Checks how the player's body dies, what is shown afterwards, and which events must not kill it.
 * SpawnRig builds the body and the scene objects wired to it; the tests then call a death method
 * or move something into or out of a trigger, and read the panels, the native calls and the
 * spawned effects. PlayerDead leads to the shooter panel and NextBotPlayerDead to the nextbot one,
 * each after a second's delay. The rig has to be built after LoadArena, because its objects live
 * in the world that is loaded then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actor_fixture.h"
#include "content/lifetime.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text.h"

namespace nba::testing {
namespace {

using engine::Vector3;

// The player's body with what the scene wires to it: a death sound on an object of its own,
// both death panels with their texts, and the car button.
struct PlayerRig {
    // Plain pointers to objects that the world owns. They are of no use once the scene is
    // replaced, so every LoadArena here is followed by a new rig.
    Player* player = nullptr;
    engine::GameObject* respawnPanel = nullptr;
    engine::Text* killText = nullptr;
    engine::GameObject* nextbotPanel = nullptr;
    engine::Text* nextbotText = nullptr;
    engine::GameObject* carButton = nullptr;
    engine::AudioSource* voice = nullptr;
};

class PlayerTest : public ActorFixture {
protected:
    PlayerRig SpawnRig(PlayerEnum mode, const Vector3& at) {
        PlayerRig rig;
        rig.player = &Spawn<Player>(content::PlayerBodyPrefab(mode), at);
        // Builds a hidden panel with its text as a child, so the text appears and disappears with
        // the panel. The text is handed back through the reference, the panel as the result.
        auto panel = [this](const char* name, engine::Text*& text) {
            engine::GameObject& go = world().CreateGameObject(name);
            text = &world().CreateGameObject("Text", &go.transform()).AddComponent<engine::Text>();
            go.SetActive(false);
            return &go;
        };
        rig.respawnPanel = panel("RespawnPanl", rig.killText);
        rig.nextbotPanel = panel("NextbotRespawnPanl", rig.nextbotText);
        rig.carButton = &world().CreateGameObject("CarInButton");
        rig.carButton->SetActive(false);
        // Death switches the body's object off, and a source on that object would fall silent with
        // it. On a separate object the sound plays on.
        rig.voice = &world().CreateGameObject("PlayerVoice").AddComponent<engine::AudioSource>();
        // With this off, a playing source in a test can only have been started by the death
        // itself.
        rig.voice->set_playOnAwake(false);
        Player& p = *rig.player;
        p.RespawnPanl = *rig.respawnPanel;
        p.PlayerKillText = *rig.killText;
        p.NextbotRespawnPanl = *rig.nextbotPanel;
        p.NextbotKillText = *rig.nextbotText;
        p.CarInButton = *rig.carButton;
        p.source = *rig.voice;
        // One second of silence, 44100 samples at 44100 Hz. The clip needs some length for
        // isPlaying to be true after the death.
        p.Dead = engine::AudioClip::Create("Dead", std::vector<float>(44100, 0.0f), 1, 44100);
        return rig;
    }
    // Each death leaves an object with a Lifetime behind, so this count tells how many deaths were
    // carried out.
    int Bodies() const { return int(engine::FindObjectsOfType<content::Lifetime>().size()); }
};

TEST_F(PlayerTest, DeathPanelTellsKillsXpAndCoins) {
    struct Case {
        int kills;
        const char* text;
    };
    // The expected texts fix the rates: a kill is worth 1 experience and 100 coins, so 3 kills
    // show 3 and 300.
    const Case cases[] = {
        {0,
         "你共击败了0敌人\n\n获得了：经验+0\n\n获得了：金币+"
         "0\n\n由于未存活到游戏结束\n奖励暂不发放"},
        {3,
         "你共击败了3敌人\n\n获得了：经验+3\n\n获得了：金币+"
         "300\n\n由于未存活到游戏结束\n奖励暂不发放"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        LoadArena();
        PlayerRig rig = SpawnRig(PlayerEnum::Hunman, Vector3(0.0f, 0.0f, 0.0f));
        frames();
        // Drops the calls made while the arena was set up, so the count below belongs to this
        // death.
        native().ClearCalls();
        manager().CurrKill = c.kills;
        rig.player->PlayerDead();
        EXPECT_TRUE(rig.player->IsDead);
        EXPECT_FALSE(rig.player->gameObject().activeSelf());
        EXPECT_EQ(native().CountOf("ShowDie"), 1);
        EXPECT_TRUE(rig.voice->isPlaying());
        EXPECT_EQ(rig.voice->clip(), rig.player->Dead);
        EXPECT_FALSE(rig.respawnPanel->activeSelf()) << "the panel waits a second";
        // The body's object is already inactive at this point, so the delay must run out without
        // it.
        seconds(1.0f);
        EXPECT_TRUE(rig.respawnPanel->activeSelf());
        EXPECT_EQ(rig.killText->text(), c.text);
        EXPECT_EQ(manager().CurrKill, c.kills) << "nothing is paid or reset here";
    }
}

TEST_F(PlayerTest, AKillDuringTheDelayIsOnThePanel) {
    LoadArena(PlayerEnum::Nextbots);
    PlayerRig rig = SpawnRig(PlayerEnum::Nextbots, Vector3(0.0f, 0.0f, 0.0f));
    frames();
    manager().CurrKill = 2;
    rig.player->NextBotPlayerDead();
    seconds(0.5f);
    // This kill falls halfway through the delay. The panel must say 3, not 2, so the text has to
    // be made when the panel opens and not at the moment of death.
    manager().CurrKill += 1;
    seconds(0.5f);
    EXPECT_TRUE(rig.nextbotPanel->activeSelf());
    EXPECT_FALSE(rig.respawnPanel->activeSelf());
    EXPECT_EQ(rig.nextbotText->text(), Player::DeathText(3));
}

TEST_F(PlayerTest, ASecondNextbotDeathDoesNothingButASecondShooterDeathRepeats) {
    LoadArena(PlayerEnum::Nextbots);
    PlayerRig rig = SpawnRig(PlayerEnum::Nextbots, Vector3(0.0f, 0.0f, 0.0f));
    frames();
    rig.player->NextBotPlayerDead();
    // The body is already dead, so this call must return without another notice or another effect.
    rig.player->NextBotPlayerDead();
    frames();
    EXPECT_EQ(native().CountOf("ShowDie"), 1);
    EXPECT_EQ(Bodies(), 1);

    native().ClearCalls();
    // The player is still dead from above, yet PlayerDead has no such guard and runs in full both
    // times.
    rig.player->PlayerDead();
    rig.player->PlayerDead();
    frames();
    EXPECT_EQ(native().CountOf("ShowDie"), 2);
    // Clearing the native calls does not remove effects from the world: one from the nextbot death
    // and two from here make three.
    EXPECT_EQ(Bodies(), 3);
}

TEST_F(PlayerTest, ReEnablingClearsDeath) {
    LoadArena();
    PlayerRig rig = SpawnRig(PlayerEnum::Hunman, Vector3(0.0f, 0.0f, 0.0f));
    frames();
    rig.player->PlayerDead();
    // Switching the object back on is enough to return the player to life; no separate reset is
    // needed.
    rig.player->gameObject().SetActive(true);
    EXPECT_FALSE(rig.player->IsDead);
}

TEST_F(PlayerTest, HitsDoNothingToThePlayer) {
    LoadArena();
    PlayerRig rig = SpawnRig(PlayerEnum::Hunman, Vector3(0.0f, 0.0f, 0.0f));
    // Three points would kill a nextbot. The player's body ignores them and stays active.
    rig.player->GetHit(3);
    EXPECT_FALSE(rig.player->IsDead);
    EXPECT_TRUE(rig.player->gameObject().activeSelf());
}

TEST_F(PlayerTest, ADangerousHitZoneKillsOnlyInTheShooterMode) {
    struct Case {
        PlayerEnum mode;
        bool dangerous;
        bool dies;
    };
    const Case cases[] = {
        {PlayerEnum::Hunman, true, true},
        {PlayerEnum::Hunman, false, false},
        {PlayerEnum::Nextbots, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << " dangerous " << c.dangerous);
        LoadArena(c.mode);
        PlayerRig rig = SpawnRig(c.mode, Vector3(0.0f, 0.0f, 0.0f));
        // 6 m is near enough for the nextbot's trigger to notice the body and too far for a touch.
        Nextbot& n = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(-6.0f, 0.0f, 0.0f));
        n.roleState = RoleState::Tutorial;
        n.IsAttack = c.dangerous;
        frames(2);
        if (c.mode == PlayerEnum::Hunman) {
            // Being hunted first matters for the check after the death, which expects the link to
            // have been cleared.
            ASSERT_EQ(n.Tager.get(), &rig.player->gameObject()) << "the player is hunted";
        }
        // The nextbot is held in Tutorial and does not come closer by itself, so the contact
        // starts with this move.
        n.transform().set_position(Vector3(0.5f, 0.0f, 0.0f));
        frames(3);
        EXPECT_EQ(rig.player->IsDead, c.dies);
        if (c.dies) {
            // The player's death also releases its hunter, which would otherwise keep a dead
            // target.
            EXPECT_FALSE(n.Tager);
            seconds(1.0f);
            EXPECT_TRUE(rig.respawnPanel->activeSelf());
        }
    }
}

TEST_F(PlayerTest, CarButtonFollowsTheEntryZone) {
    struct Case {
        PlayerEnum mode;
        bool shownInside;
    };
    for (const Case c : {Case{PlayerEnum::Hunman, true}, Case{PlayerEnum::Nextbots, false}}) {
        SCOPED_TRACE(int(c.mode));
        LoadArena(c.mode, [](engine::World& w) {
            engine::GameObject& zone = w.CreateGameObject("CarEntry");
            zone.set_tag("CarIn");
            // With this centre and size the zone covers x 13.5 to 16.5, y 0 to 2 and z 3.5 to 6.5.
            // The player starts 15 m to the side and is moved to the middle.
            zone.transform().set_position(Vector3(15.0f, 1.0f, 5.0f));
            engine::BoxCollider& box = zone.AddComponent<engine::BoxCollider>();
            box.set_isTrigger(true);
            box.set_size(Vector3(3.0f, 2.0f, 3.0f));
        });
        PlayerRig rig = SpawnRig(c.mode, Vector3(0.0f, 0.0f, 5.0f));
        frames(2);
        EXPECT_FALSE(rig.carButton->activeSelf());
        rig.player->transform().set_position(Vector3(15.0f, 0.0f, 5.0f));
        frames(3);
        EXPECT_EQ(rig.carButton->activeSelf(), c.shownInside);
        rig.carButton->SetActive(true);  // however it was shown, leaving hides it in either mode
        rig.player->transform().set_position(Vector3(0.0f, 0.0f, 5.0f));
        frames(3);
        EXPECT_FALSE(rig.carButton->activeSelf());
        // Leaving this trigger must not be taken for leaving the playable area, which does kill.
        EXPECT_FALSE(rig.player->IsDead);
    }
}

TEST_F(PlayerTest, LeavingThePlayableAreaKillsInEitherMode) {
    struct Case {
        PlayerEnum mode;
        bool shooterPanel;
    };
    for (const Case c : {Case{PlayerEnum::Hunman, true}, Case{PlayerEnum::Nextbots, false}}) {
        SCOPED_TRACE(int(c.mode));
        LoadArena(c.mode);
        PlayerRig rig = SpawnRig(c.mode, Vector3(0.0f, 0.0f, 5.0f));
        frames(2);
        EXPECT_FALSE(rig.player->IsDead);
        // Far below the floor the body is outside the playable volume in either mode, and the next
        // frames report the exit.
        rig.player->transform().set_position(Vector3(0.0f, -40.0f, 5.0f));
        frames(3);
        EXPECT_TRUE(rig.player->IsDead);
        seconds(1.0f);
        // The cause of death is the same in both modes, so the mode alone decides which panel
        // opens.
        EXPECT_EQ(rig.respawnPanel->activeSelf(), c.shooterPanel);
        EXPECT_EQ(rig.nextbotPanel->activeSelf(), !c.shooterPanel);
    }
}

// The playable area goes away around a living player: the map is left for the menu, the world
// ends, or the volume itself is destroyed. None of these is a death.
TEST_F(PlayerTest, ThePlayableAreaGoingAwayIsNoDeath) {
    // Says what is taken away, and so what may still be examined afterwards: the player outlives
    // the volume, but not its scene or its world.
    enum class Leaves { Scene, World, Volume };
    struct Case {
        const char* name;
        Leaves what;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"map unloaded", Leaves::Scene,
         [this] { LoadScene([](engine::World& w) { w.CreateGameObject("Menu"); }); }},
        {"world ends", Leaves::World, [this] { RestartWorld(); }},
        {"volume destroyed", Leaves::Volume,
         [this] { world().Destroy(engine::GameObject::Find("MapDead")); }},
        {"volume destroyed at once", Leaves::Volume,
         [this] { world().DestroyImmediate(engine::GameObject::Find("MapDead")); }},
    };
    for (const PlayerEnum mode : {PlayerEnum::Hunman, PlayerEnum::Nextbots}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(int(mode)));
            LoadArena(mode);
            PlayerRig rig = SpawnRig(mode, Vector3(0.0f, 0.0f, 5.0f));
            frames(2);
            ASSERT_FALSE(rig.player->IsDead);
            // Cleared right before the area goes, so that any ShowDie counted below was caused by
            // its going.
            native().ClearCalls();
            c.leave();
            // After the other two kinds of leaving, the rig points to objects that are gone, so
            // the body is read only here. The native call count can be checked in every case.
            if (c.what == Leaves::Volume) {
                frames(3);
                EXPECT_FALSE(rig.player->IsDead);
                EXPECT_TRUE(rig.player->gameObject().activeSelf());
            }
            EXPECT_EQ(native().CountOf("ShowDie"), 0);
            if (c.what == Leaves::World) RestartGame();  // the kit's services for the next case
        }
    }
}

}  // namespace
}  // namespace nba::testing
