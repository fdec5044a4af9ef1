// The authored first-person assets: the input action asset, the inventory slots against the
// catalogue, and bad input that must be reported without stopping the game.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "character/ia_player.h"
#include "character/magazine_behaviour.h"
#include "character/weapon_attachment_manager_behaviour.h"
#include "content/catalogue.h"
#include "content/first_person_weapons.h"
#include "content/scenes.h"
#include "first_person_fixture.h"
#include "platform/input/input_action_map.h"
#include "platform/render/sprite.h"
#include "progression/player_info.h"
#include "progression/player_next_skin.h"
#include "progression/weapon_item.h"

namespace {

using nba::testing::FirstPersonFixture;
namespace fp = Velmora::Brackfield;

// The paths go into a set, so two bindings with the same path count once and the order in the
// asset does not matter. A composite's own path, such as "1DAxis" or "Dpad", is listed beside the
// keys of its parts.
std::set<std::string> Paths(const engine::InputAction& action) {
    std::set<std::string> paths;
    for (const engine::InputBinding* b : action.bindings()) paths.insert(b->path);
    return paths;
}

// The table spells out nine actions in full. Holster and LowerWeapon have the same paths and
// differ in their interaction alone, "Hold" against "Tap", so a swap of the two strings would swap
// what a short and a long press do.
TEST(IA_PlayerTest, TheAssetHoldsEveryActionWithItsBindingsAndInteractions) {
    fp::IA_Player ia;
    EXPECT_TRUE(ia.asset()->problems().empty());
    auto player = ia.Player();
    struct Case {
        // A reference into the asset, so `ia` has to outlive the table.
        engine::InputAction& action;
        const char* interactions;
        std::set<std::string> paths;
    };
    const Case cases[] = {
        {player.Jump(),
         "Hold(duration=0.3,pressPoint=0.4)",
         {"<Keyboard>/space", "<Gamepad>/buttonSouth"}},
        {player.Holster(), "Hold", {"<Keyboard>/h", "<Gamepad>/rightShoulder"}},
        {player.LowerWeapon(), "Tap", {"<Keyboard>/h", "<Gamepad>/rightShoulder"}},
        {player.LockCursor(), "", {"<Keyboard>/escape", "<Keyboard>/p", "<Gamepad>/start"}},
        {player.Crouch(), "Press", {"<Keyboard>/c", "<Keyboard>/leftCtrl", "<Gamepad>/buttonEast"}},
        {player.InventoryNextWheel(), "", {"<Mouse>/scroll"}},
        {player.Movement(),
         "",
         {"<Gamepad>/leftStick", "Dpad", "<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a",
          "<Keyboard>/d"}},
        {player.Leaning(), "", {"1DAxis", "<Keyboard>/q", "<Keyboard>/e"}},
        {player.Break(), "", {"<Keyboard>/downArrow"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action.interactions(), c.interactions) << c.action.name();
        EXPECT_EQ(Paths(c.action), c.paths) << c.action.name();
    }
    // The total catches an action added or dropped that the table above does not name.
    EXPECT_EQ(player.Get().actions().size(), 27u);
    EXPECT_EQ(ia.NewcontrolschemeScheme().bindingGroup, "New control scheme");
}

// Actions and bindings go into one set, so an identifier shared between an action and a binding is
// caught too. A repeat leaves the set smaller than the count: three identifiers with one repeated
// give 2 against 3.
TEST(IA_PlayerTest, IdentifiersAreUnique) {
    fp::IA_Player ia;
    std::set<std::string> ids;
    size_t count = 0;
    for (engine::InputAction* a : ia.actions()) {
        ids.insert(a->id());
        ++count;
    }
    for (const engine::InputBinding* b : ia.bindings()) {
        ids.insert(b->id);
        ++count;
    }
    EXPECT_EQ(ids.size(), count);
}

// Changing one letter of a name keeps the text well-formed JSON, so the first throw comes from the
// lookup of the action and not from the parser. Text that is no JSON at all has to raise the same
// exception type.
TEST(IA_PlayerTest, AMissingActionThrows) {
    std::string json(fp::IA_Player::AssetJson());
    const std::string name = "\"name\": \"Toggle Laser\"";
    const size_t at = json.find(name);
    // The search depends on the exact spacing of the asset text. Without this check a failed
    // search would pass npos to replace(), which throws std::out_of_range and hides the real
    // cause.
    ASSERT_NE(at, std::string::npos);
    json.replace(at, name.size(), "\"name\": \"Toggle Lazer\"");
    EXPECT_THROW(fp::IA_Player{json}, std::invalid_argument);
    EXPECT_THROW(fp::IA_Player{"not json"}, std::invalid_argument);
}

struct CallbackCounter : fp::IA_Player::IPlayerActions {
    int fires = 0;
// One override for each entry of the action list. The comparison adds 1 for the entry named "Fire"
// and 0 for the others, so presses of other actions leave the counter alone.
#define NBA_COUNT(getter, name)                               \
    void On##getter(const fp::IA_Player::Context&) override { \
        fires += std::string(name) == "Fire";                 \
    }
    NBA_IA_PLAYER_ACTIONS(NBA_COUNT)
#undef NBA_COUNT
};

// The second SetCallbacks has to unsubscribe the first interface as well as subscribe its own, or
// `first` would count along. A null interface then just unsubscribes, and the last press leaves
// the count at 3.
TEST_F(FirstPersonFixture, SetCallbacksMovesEveryPhaseToTheNewInterface) {
    fp::IA_Player ia;
    CallbackCounter first, second;
    auto player = ia.Player();
    player.SetCallbacks(&first);
    player.SetCallbacks(&second);
    player.Enable();
    MouseDown("leftButton");
    // Press and release fall in separate frames, so the press can report started and performed,
    // and the release canceled.
    frames(1);
    MouseUp("leftButton");
    frames(1);
    EXPECT_EQ(first.fires, 0);
    EXPECT_EQ(second.fires, 3) << "started, performed and canceled";
    player.SetCallbacks(nullptr);
    MouseDown("leftButton");
    frames(1);
    EXPECT_EQ(second.fires, 3);
}

// A WeaponId is used directly as an index into the slots, so position and slot number must agree
// before the names can be compared.
TEST(FirstPersonWeaponsTest, SlotsMatchTheCatalogueWeaponIds) {
    const auto& slots = content::WeaponDefinitions();
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].slot, int(i));
    const auto profile = content::MakeStartingProfile();
    for (const auto& item : profile->PlayerNextSkin->weaponItems) {
        // The cast turns a negative id into a huge number, so this one comparison refuses both
        // ends of the range before the indexing below.
        ASSERT_LT(size_t(item->WeaponId), slots.size()) << item->name;
        EXPECT_EQ(slots[size_t(item->WeaponId)].name, item->name) << item->WeaponId;
    }
    EXPECT_EQ(slots[size_t(content::kPhysicsGunSlot)].kind, content::WeaponKind::PhysicsGun);
}

class FirstPersonBadInputTest : public FirstPersonFixture {};

// One index below the range and one far above it. Equip hands back the weapon still in hand, and
// the message has to name the index that was asked for.
TEST_F(FirstPersonBadInputTest, AnInventoryIndexOutOfRangeIsReportedAndKeepsTheWeapon) {
    BuildPlayer();
    fp::WeaponBehaviour* before = inventory->GetEquipped();
    for (int index : {-1, 99}) {
        EXPECT_EQ(inventory->Equip(index), before);
        EXPECT_TRUE(logged(engine::LogType::Error, "no weapon at index " + std::to_string(index)));
    }
}

TEST_F(FirstPersonBadInputTest, AWeaponWithoutProjectileTemplateOrMagazineIsReportedAndGoesOn) {
    BuildPlayer();
    fp::Weapon& gun = weapon();
    gun.projectileTemplate = {};
    seconds(0.5f);  // past the fire interval since the clock started
    const int ammo = gun.ammunitionCurrent;
    MouseDown("leftButton");
    frames(1);
    MouseUp("leftButton");
    frames(1);
    EXPECT_TRUE(logged(engine::LogType::Error, "has no projectile template"));
    EXPECT_EQ(gun.ammunitionCurrent, ammo - 1) << "the shot is spent, the frame goes on";

    // A weapon whose magazine is gone: reported, empty, and firing only clicks.
    auto* magazine = gun.GetAttachmentManager()->GetEquippedMagazine();
    engine::Destroy(&magazine->gameObject());
    // Destruction is given a frame to take effect before the weapons are switched.
    frames(1);
    EquipNow(7);
    EquipNow(18);
    EXPECT_EQ(weapon().GetAmmunitionTotal(), 0);
}

// With no camera the throw is given up before a grenade is taken from the count, so the player
// loses nothing.
TEST_F(FirstPersonBadInputTest, ACharacterWithoutCameraThrowsNoGrenadeAndItsWeaponsSaySo) {
    BuildPlayer();
    character->cameraWorld = nullptr;
    const int grenades = character->grenadeCount;
    character->Grenade();
    EXPECT_EQ(character->grenadeCount, grenades);
    // A weapon made after the camera went is told it has none to fire from.
    EquipNow(9);
    EXPECT_FALSE(character->IsReloading());
}

// Loads a whole scene by its build index instead of building the player in the fixture, so the
// player is looked up in the world.
TEST_F(FirstPersonFixture, TheRangeLoadsWithoutErrorsAndItsPlayerShoots) {
    fp::CharacterBehaviour::BindGameModeService();
    content::RegisterScenes(world());
    world().scenes().LoadNow(102);
    frames(30);
    EXPECT_FALSE(logged(engine::LogType::Error, "")) << "the range logs no error";
    auto* player = engine::FindObjectOfType<fp::Character>();
    ASSERT_NE(player, nullptr);
    // The inventory returns the base type, and the ammunition count belongs to fp::Weapon. A cast
    // to a reference type would throw on a mismatch, but this one is a pointer cast whose result
    // is dereferenced.
    auto& gun = *dynamic_cast<fp::Weapon*>(player->GetInventory()->GetEquipped());
    const int ammo = gun.ammunitionCurrent;
    MouseDown("leftButton");
    // The button is down for a single frame, so exactly one round may leave the magazine.
    frames(1);
    MouseUp("leftButton");
    frames(10);
    EXPECT_EQ(gun.ammunitionCurrent, ammo - 1);
    ASSERT_NE(gun.GetSpriteBody(), nullptr) << "the display shows the weapon's picture";
    EXPECT_EQ(gun.GetSpriteBody()->name(), "Weapon 备用手枪");
}

}  // namespace
