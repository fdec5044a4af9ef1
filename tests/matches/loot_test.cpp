/*
 * Checks who may take a pickup, what the taker receives and when the pickup returns. Load builds a
 * small scene for one mode and one pickup type, and Touch hands a collider straight to the
 * pickup's trigger handler, so the rules can be tested without walking; one test goes through
 * physics to cover the contact itself. A taken pickup is hidden and not destroyed, which is why
 * loot_ can still be read afterwards. Effects reach the character over later frames, so the tests
 * step before reading energy, speed or the weapon in hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/humman.h"
#include "character/character.h"
#include "character/inventory_behaviour.h"
#include "character/movement.h"
#include "content/actor_templates.h"
#include "content/catalogue.h"
#include "content/player_character.h"
#include "matches/loot.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "progression/game_manager.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using Velmora::Brackfield::Character;
using Type = Loot::Type;

// A floor, the player's character of the mode, and one pickup well away from it.
class LootTest : public GameFixture {
protected:
    void Load(PlayerEnum mode, Type type, bool rewarded = false) {
        // Bound before the scene is built, so the mode can be looked up by the time the character
        // is created.
        Velmora::Brackfield::CharacterBehaviour::BindGameModeService();
        // Copies mode, type and rewarded into the builder and uses this only for the two handles
        // it fills in.
        LoadScene([=, this](engine::World& w) {
            GameManager& gm = w.CreateGameObject("GameManager").AddComponent<GameManager>();
            gm.GameMod = mode;
            gm.playerInfo = content::MakeStartingProfile();
            GameObject& floor = w.CreateGameObject("Floor");
            // A box one unit high centred at -0.5 has its top at 0, the height at which the player
            // is placed.
            floor.transform().set_position(Vector3(0, -0.5f, 0));
            floor.AddComponent<engine::BoxCollider>().set_size(Vector3(40, 1, 40));
            player_ = engine::Instantiate(content::PlayerCharacterPrefab(mode), Vector3(0),
                                          engine::QuaternionIdentity())
                          .GetComponent<Character>();
            GameObject& go = w.CreateGameObject("Loot");
            go.transform().set_position(Vector3(8, 0.8f, 0));
            auto& box = go.AddComponent<engine::BoxCollider>();
            // A trigger reports contact without blocking, so a character can stand inside the
            // pickup. The box reaches from 7.4 to 8.6 along x, far from the player at the origin.
            box.set_isTrigger(true);
            box.set_size(Vector3(1.2f, 1.6f, 1.2f));
            loot_ = &go.AddComponent<Loot>();
            loot_->_type = type;
            loot_->_adPickup = rewarded;
        });
        // Runs the start-up of the new objects; type and reward flag are set before it, so the
        // pickup starts with its final settings.
        step();
    }
    Loot& loot() { return *loot_; }
    Character& player() { return *player_; }
    // Asks the pickup's own active flag, which goes off when it is taken and on again when it
    // returns.
    bool taken() { return !loot_->gameObject().activeSelf(); }
    // The object passed in must carry a collider itself, since the result is dereferenced
    // unchecked.
    void Touch(GameObject& who) { loot().OnTriggerEnter(*who.GetComponent<engine::Collider>()); }

    Loot* loot_ = nullptr;
    engine::Ref<Character> player_;
};

// Jump and Wings share index 0. The weapons keep their own number up to 19, but Weapon_20 maps to
// 21 and the speed pickup to 22, so the index is not simply the enum's value and 20 is left out.
TEST(LootIndex, JumpAndWingsAreTheFlightRefill) {
    struct Case {
        Type type;
        int index;
    };
    for (const Case c : {Case{Type::Jump, 0}, Case{Type::Wings, 0}, Case{Type::Weapon_1, 1},
                         Case{Type::Weapon_7, 7}, Case{Type::Weapon_19, 19},
                         Case{Type::Weapon_20, 21}, Case{Type::InfinitySpeed, 22}}) {
        EXPECT_EQ(Loot::LootIndex(c.type), c.index) << int(c.type);
    }
}

TEST_F(LootTest, ThePlayerTakesEveryKindAsAHumanButOnlyWingsAsANextbot) {
    struct Case {
        PlayerEnum mode;
        Type type;
        bool taken;
    };
    // Every kind appears once per mode: a human takes all four, a nextbot only the wings.
    const Case cases[] = {
        {PlayerEnum::Hunman, Type::Jump, true},
        {PlayerEnum::Hunman, Type(5), true},
        {PlayerEnum::Hunman, Type::Wings, true},
        {PlayerEnum::Hunman, Type::InfinitySpeed, true},
        {PlayerEnum::Nextbots, Type::Jump, false},
        {PlayerEnum::Nextbots, Type(5), false},
        {PlayerEnum::Nextbots, Type::Wings, true},
        {PlayerEnum::Nextbots, Type::InfinitySpeed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.mode)) + " / " + std::to_string(int(c.type)));
        // A fresh scene for each row, as a pickup taken in one row would be hidden in the next.
        Load(c.mode, c.type);
        Touch(player().gameObject());
        EXPECT_EQ(taken(), c.taken);
        // The pickup remembers its taker only if it was really taken, so a refusal leaves no
        // trace.
        EXPECT_EQ(bool(loot().player), c.taken);
    }
}

TEST_F(LootTest, WalkingIntoThePickupHandsTheCharacterItsWeapon) {
    Load(PlayerEnum::Hunman, Type(5));
    advance(1.0f);
    // Guards the last check, which would pass without any pickup if slot 5 were in hand from the
    // start.
    ASSERT_NE(player().GetInventory()->GetEquippedIndex(), 5);
    // Puts the character inside the trigger just above the floor; the contact must then come from
    // the physics steps.
    player().transform().set_position(Vector3(8, 0.05f, 0));
    advance(0.1f);
    EXPECT_TRUE(taken());
    // Leaves time for the change of weapon, which is not complete at the moment of contact.
    advance(3.0f);
    EXPECT_EQ(player().GetInventory()->GetEquippedIndex(), 5);
}

TEST_F(LootTest, TheSpeedPickupSpeedsThePlayerUpAndHandsOverNoWeapon) {
    Load(PlayerEnum::Hunman, Type::InfinitySpeed);
    // Remembers the slot, so the test does not depend on which weapon the character starts with.
    const int held = player().GetInventory()->GetEquippedIndex();
    Touch(player().gameObject());
    // Long enough for a change of weapon to show if there were one, and it has to stay shorter
    // than the effect, which is checked right after.
    advance(2.0f);
    // Its loot index is the physics gun's slot; the player keeps the weapon in hand.
    EXPECT_EQ(player().GetInventory()->GetEquippedIndex(), held);
    auto* movement = player().GetComponent<Velmora::Brackfield::Movement>();
    EXPECT_FLOAT_EQ(movement->SpeedMultiplier(), Character::kSpeedPickupMultiplier);
    // Another full duration on top of the two seconds already passed, so the effect is over by a
    // clear margin.
    advance(Character::kSpeedPickupSeconds);
    EXPECT_FLOAT_EQ(movement->SpeedMultiplier(), 1.0f);
}

// The nextbot player carries no weapons, and its wings refill its flight all the same.
TEST_F(LootTest, TheFlightRefillReachesTheCharacterAlsoTheNextbotsWithoutWeapons) {
    struct Case {
        PlayerEnum mode;
        Type type;
    };
    for (const Case c :
         {Case{PlayerEnum::Hunman, Type::Jump}, Case{PlayerEnum::Hunman, Type::Wings},
          Case{PlayerEnum::Nextbots, Type::Wings}}) {
        SCOPED_TRACE(std::to_string(int(c.mode)) + " / " + std::to_string(int(c.type)));
        Load(c.mode, c.type);
        // Empties the gauge and lets a frame pass with it empty, so the full value read later
        // comes from the pickup.
        player().FlyEnergy = 0.0f;
        step();
        Touch(player().gameObject());
        step();
        EXPECT_FLOAT_EQ(player().FlyEnergy, 1.0f);
        if (c.mode == PlayerEnum::Nextbots) {
            // Confirms that this character has no inventory at all, so the refill cannot depend on
            // one.
            ASSERT_EQ(player().GetInventory(), nullptr);
            EXPECT_TRUE(player().WingsObj->activeSelf()) << "the wings show again";
        }
    }
}

TEST_F(LootTest, ARewardedPickupPaysOnlyForAWatchedVideoAndHidesEitherWay) {
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        Load(PlayerEnum::Hunman, Type::Jump, true);
        player().FlyEnergy = 0.25f;
        Touch(player().gameObject());
        // Hidden on touch, before the outcome of the video is known.
        EXPECT_TRUE(taken());
        EXPECT_EQ(native().CountOf("ShowVideo"), 1);
        // Touching alone must not pay: the energy stays at 0.25 until a reward arrives. A declined
        // video is played here simply by delivering none.
        step();
        EXPECT_FLOAT_EQ(player().FlyEnergy, 0.25f);
        if (granted) native().DeliverReward();
        step(2);
        EXPECT_FLOAT_EQ(player().FlyEnergy, granted ? 1.0f : 0.25f);
        // The count of ShowVideo must be one in each turn, so the first turn's call is cleared.
        native().ClearCalls();
    }
}

TEST_F(LootTest, AnArmedHumanTakesAnythingButTheJumpAid) {
    for (const Type type : {Type::Jump, Type(3), Type::Wings}) {
        SCOPED_TRACE(int(type));
        Load(PlayerEnum::Hunman, type);
        // Placed 16 units from the pickup, so only the call to Touch can bring the two together.
        Humman& human = *engine::Instantiate(content::HummanPrefab(), Vector3(-8, 0, 0),
                                             engine::QuaternionIdentity())
                             .GetComponent<Humman>();
        step();
        // The weapon starts hidden; otherwise its being visible later would say nothing about the
        // pickup.
        ASSERT_FALSE(human.Weapon->activeSelf());
        Touch(human.gameObject());
        const bool takes = type != Type::Jump;
        EXPECT_EQ(taken(), takes);
        EXPECT_EQ(human.IsAttack, takes);
        EXPECT_EQ(human.Weapon->activeSelf(), takes);
    }
}

// Two seconds before the pause and 2.9 after it make 4.9, still short of five; 0.2 more make 5.1.
// The ten seconds of stopped time in between must add nothing.
TEST_F(LootTest, ATakenPickupIsBackAfterFiveSecondsOfGameTime) {
    Load(PlayerEnum::Hunman, Type::InfinitySpeed);
    Touch(player().gameObject());
    ASSERT_TRUE(taken());
    advance(2.0f);
    // Stopped time holds it back.
    engine::Time::set_timeScale(0.0f);
    advance(10.0f);
    EXPECT_TRUE(taken());
    engine::Time::set_timeScale(1.0f);
    advance(2.9f);
    EXPECT_TRUE(taken());
    advance(0.2f);
    EXPECT_FALSE(taken());
}

}  // namespace
}  // namespace nba::testing
