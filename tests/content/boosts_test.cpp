// The boosts bought in the menu, on the authored player and in the matches' screens: each gives
// the next match what it promises, and the match lists the ones in force.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes.h"
#include "first_person_fixture.h"
#include "matches/active_boosts.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/text.h"
#include "progression/boosts.h"

namespace nba::testing {
namespace {

using engine::PlayerPrefs;
using Velmora::Brackfield::Character;

class BoostsTest : public FirstPersonFixture {
protected:
    // The player of a match after the tutorial, with the boosts bought.
    void BuildWith(const boosts::Bought& bought) {
        PlayerPrefs::SetInt("Tutorial", 1);
        PlayerPrefs::SetInt(boosts::kWeaponKey, bought.weapon);
        PlayerPrefs::SetInt(boosts::kFlyKey, bought.fly);
        PlayerPrefs::SetInt(boosts::kSpeedKey, bought.speed);
        BuildPlayer();
        seconds(1.5f);  // the draw of a boost's weapon
    }
    // Ground speed after walking forward for a while.
    float WalkingSpeed() {
        KeyDown("w");
        seconds(1.5f);
        const engine::Vector3 v = movement->GetVelocity();
        KeyUp("w");
        seconds(1.0f);
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
};

TEST_F(BoostsTest, EachBoughtBoostGivesTheMatchWhatItPromises) {
    struct Case {
        const char* name;
        boosts::Bought bought;
        bool fullFlight;
        float speedFactor;
        bool strongWeapon;
    };
    const Case cases[] = {
        {.name = "none",
         .bought = {},
         .fullFlight = false,
         .speedFactor = 1.0f,
         .strongWeapon = false},
        {.name = "flight",
         .bought = {.weapon = false, .fly = true, .speed = false},
         .fullFlight = true,
         .speedFactor = 1.0f,
         .strongWeapon = false},
        {.name = "speed",
         .bought = {.weapon = false, .fly = false, .speed = true},
         .fullFlight = false,
         .speedFactor = fp::Movement::kBoughtSpeedMultiplier,
         .strongWeapon = false},
        {.name = "weapon",
         .bought = {.weapon = true, .fly = false, .speed = false},
         .fullFlight = false,
         .speedFactor = 1.0f,
         .strongWeapon = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildWith(c.bought);
        // Without the boost the bar starts short of full, so the boost's full bar matters.
        if (c.fullFlight) {
            EXPECT_FLOAT_EQ(character->FlyEnergy, 1.0f);
        } else {
            EXPECT_LT(character->FlyEnergy, 0.5f);
        }
        const float expected =
            movement->speedWalking * c.speedFactor * weapon().GetMultiplierMovementSpeed();
        EXPECT_NEAR(WalkingSpeed(), expected, 0.2f);
        EXPECT_EQ(inventory->GetEquippedIndex() == Character::kStrongWeaponIndex, c.strongWeapon);
        EXPECT_EQ(character->spareMagazines,
                  c.strongWeapon ? Character::kStrongWeaponSpareMagazines : 0);
    }
}

TEST_F(BoostsTest, TheWeaponBoostsSpareMagazinesRefillTheWeaponBeforeTheFallback) {
    BuildWith({.weapon = true, .fly = false, .speed = false});
    ASSERT_EQ(inventory->GetEquippedIndex(), Character::kStrongWeaponIndex);
    for (int spare = Character::kStrongWeaponSpareMagazines; spare >= 0; --spare) {
        SCOPED_TRACE(spare);
        ASSERT_TRUE(weapon().IsFull());
        // The whole magazine, then time for the reload or the draw.
        MouseDown("leftButton");
        for (int i = 0; i < 100 && weapon().HasAmmunition(); ++i) seconds(0.5f);
        MouseUp("leftButton");
        seconds(5.0f);
        const bool spareLeft = spare > 0;
        EXPECT_EQ(inventory->GetEquippedIndex(),
                  spareLeft ? Character::kStrongWeaponIndex : Character::kFallbackWeaponIndex);
        EXPECT_EQ(character->spareMagazines, spareLeft ? spare - 1 : 0);
    }
}

// The timed maps' and the sandbox's screens list the boosts in force.
class BoostListTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerPrefs::SetInt("Tutorial", 1);
        content::RegisterScenes(world());
    }
};

TEST_F(BoostListTest, TheMatchScreensListTheBoostsInForce) {
    for (const int scene : {1, content::kSandboxBuildIndex}) {
        SCOPED_TRACE(scene);
        PlayerPrefs::SetInt(boosts::kWeaponKey, 0);
        PlayerPrefs::SetInt(boosts::kFlyKey, 1);
        PlayerPrefs::SetInt(boosts::kSpeedKey, 1);
        world().scenes().LoadNow(scene);
        step();
        engine::GameObject* list = engine::GameObject::Find("Active Boosts");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetComponent<engine::Text>()->text(), "加成：飞行 速度");

        boosts::EndAll();
        world().scenes().LoadNow(scene);
        step();
        EXPECT_EQ(engine::GameObject::Find("Active Boosts"), nullptr) << "hidden when none";
    }
}

}  // namespace
}  // namespace nba::testing
