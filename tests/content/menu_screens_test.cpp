// The menu as a person sees it: each panel covers the whole main screen (its 商店, 目标 and 设置
// buttons included) and the panels it is opened from, everything of it lies on the screen at 16:9
// (1920 x 1080 and 1280 x 720) and on a 20:9 phone, and the shop shows the coins it spends,
// purchase by purchase. The chosen map and mode are marked on their buttons, the XP of the mode
// reads as a number, every map has a picture of its own, and the portal maps, which fly a
// camera, load at once without a weapon choice or an interstitial.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/menu_scene.h"
#include "content/pictures.h"
#include "content/scenes.h"
#include "content/settings_panel.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/mode_xp.h"
#include "progression/player_info.h"
#include "progression/player_next_skin.h"
#include "progression/weapon_item.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

// Loads the menu scene at a chosen screen size, finds objects by name whether shown or hidden,
// presses their buttons and reads the result from active flags, texts, screen rectangles and
// recorded native calls. SetUp registers the scenes first, because LoadMenu loads scene 0 from
// them. LoadMenu sets the size before loading, so the menu starts at that size. Presses are
// followed by a step before the outcome is checked. TearDown restores 1920 x 1080, since the size
// is shared static state that would otherwise reach later tests.
class MenuScreens : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content::RegisterScenes(world());
    }
    void TearDown() override {
        Screen::SetSize(1920, 1080);
        GameFixture::TearDown();
    }
    void LoadMenu(int width, int height) {
        Screen::SetSize(width, height);
        world().scenes().LoadNow(0);
        step(2);
    }
    // By name, shown or hidden.
    static GameObject* Object(const std::string& name) {
        // The true argument takes in inactive objects, so a closed panel can be found and then
        // opened. The first match wins. An unknown name gives null, which callers that use the
        // result directly do not check.
        for (RectTransform* r : FindObjectsOfType<RectTransform>(true))
            if (r->gameObject().name() == name) return &r->gameObject();
        return nullptr;
    }
    // Climbs from t itself, so root counts as lying within root. Objects are compared by address,
    // which keeps two objects of the same name apart.
    static bool Within(const Transform& t, const GameObject& root) {
        for (const Transform* p = &t; p; p = p->parent())
            if (&p->gameObject() == &root) return true;
        return false;
    }
};

TEST_F(MenuScreens, EveryPanelCoversTheMenuAndLiesWhollyOnTheScreen) {
    struct Size {
        int width, height;
    };
    const char* const panels[] = {
        "PlayerPanl", "NextBotPanl", "ShopPanl",  "GoalPanl", content::kSettingsPanelName,
        "NextBotTip", "NoMoneyPanl", "BuyScuPanl"};
    // 2400 / 1080 is about 2.22, the same as 20 / 9. The menu is loaded anew for each size instead
    // of being resized while open.
    for (const Size size : {Size{1920, 1080}, Size{1280, 720}, Size{2400, 1080}}) {
        LoadMenu(size.width, size.height);
        for (const char* name : panels) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            GameObject* panel = Object(name);
            ASSERT_TRUE(panel);
            panel->SetActive(true);
            step();
            EventSystem& events = EventSystem::current();
            // The panel was opened just now, so the layout is brought up to date before any
            // rectangle is read or any ray is cast.
            events.UpdateLayout();
            for (RectTransform* r : panel->GetComponentsInChildren<RectTransform>()) {
                const Rect at = r->GetScreenRect();
                // Half a pixel of slack absorbs rounding in the layout: at 1280 wide a right edge
                // of 1280.4 passes and one of 1281 fails.
                EXPECT_TRUE(at.xMin() >= -0.5f && at.xMax() <= float(size.width) + 0.5f &&
                            at.yMin() >= -0.5f && at.yMax() <= float(size.height) + 0.5f)
                    << r->gameObject().name() << " from " << at.xMin() << ", " << at.yMin()
                    << " to " << at.xMax() << ", " << at.yMax();
            }
            // Whatever else could be pressed lies under the panel.
            for (Selectable* s : FindObjectsOfType<Selectable>()) {
                // The panel's own buttons are meant to be reachable, so they are left out of the
                // check.
                if (Within(s->transform(), *panel)) continue;
                // Casts at the centre of the outside button and asks what is on top there. Hitting
                // nothing fails as well, because the panel must cover that point itself and not
                // merely leave the button unhit.
                const Graphic* top =
                    events.Raycast(s->GetComponent<RectTransform>()->GetScreenRect().center());
                EXPECT_TRUE(top && Within(top->transform(), *panel))
                    << s->gameObject().name() << " can be pressed through the panel";
            }
            // Closed before the next name, so a panel left open cannot cover the buttons on behalf
            // of the one under test.
            panel->SetActive(false);
        }
    }
}

TEST_F(MenuScreens, TheShopShowsTheCoinsItSpends) {
    LoadMenu(1920, 1080);
    PlayerInfo& profile = *GameManager::instance->playerInfo;
    // Set before the shop opens, so the first reading must come from the profile as it is at
    // opening.
    profile.Money = 1000;
    Object("ShopPanl")->SetActive(true);
    step();
    Text* coins = Object("Shop MoneyText")->GetComponent<Text>();
    EXPECT_EQ(coins->text(), "1000");
    // The cheapest weapon not owned yet, bought from its entry.
    std::shared_ptr<WeaponItem> item;
    int entry = 0;
    const auto& weapons = profile.PlayerNextSkin->weaponItems;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (!weapons[i]->IsBuy && (!item || weapons[i]->BuyMoney < item->BuyMoney)) {
            // The strict comparison keeps the first of several equal prices.
            item = weapons[i];
            // Entry names count from 1 and the list from 0: the weapon at index 2 is bought with
            // "Weapon 3 Buy".
            entry = int(i) + 1;
        }
    // Stops here when every weapon is owned, which leaves item null, or when the cheapest costs
    // more than the 1000 coins; the lines below need a purchase that goes through.
    ASSERT_TRUE(item && item->BuyMoney <= 1000);
    Object("Weapon " + std::to_string(entry) + " Buy")->GetComponent<Button>()->Press();
    step();
    EXPECT_TRUE(item->IsBuy);
    EXPECT_EQ(coins->text(), std::to_string(1000 - item->BuyMoney));
    Object("ShopPanl")->SetActive(false);
    step();
    // The menu has a text of its own, apart from the shop's. After buying for 300, both would have
    // to read 700.
    EXPECT_EQ(Object("MoneyText")->GetComponent<Text>()->text(),
              std::to_string(1000 - item->BuyMoney))
        << "the menu's own count is behind";
}

TEST_F(MenuScreens, TheChosenMapAndModeAreMarkedAndTheModesXPIsShown) {
    LoadMenu(1920, 1080);
    PlayerPrefs::SetInt("Tutorial", 1);
    // The two modes get different XP, so showing the wrong mode's number cannot pass unnoticed.
    // The values are written after the menu has loaded, so the presses below have to bring the
    // text up to date.
    PlayerInfo& profile = *GameManager::instance->playerInfo;
    *ModeXP(profile, PlayerEnum::Hunman) = 17;
    *ModeXP(profile, PlayerEnum::Nextbots) = 4;
    // Looks at direct children only and reads the frame's own flag. A missing frame is recorded as
    // a failure, since the plain false returned for it would satisfy the checks that expect no
    // mark.
    auto chosen = [](const std::string& button) {
        for (Transform* child : Object(button)->transform().children())
            if (child->gameObject().name() == "Chosen") return child->gameObject().activeSelf();
        ADD_FAILURE() << button << " has no frame";
        return false;
    };
    auto press = [this](const std::string& button) {
        Object(button)->GetComponent<Button>()->Press();
        step();
    };
    press("Btn Map 2");
    press("Btn Mode Nextbots");
    // Runs after the mode press too, so choosing a mode must leave map 2 as the one marked map.
    for (int map = 1; map <= 6; ++map)
        EXPECT_EQ(chosen("Btn Map " + std::to_string(map)), map == 2) << map;
    EXPECT_TRUE(chosen("Btn Mode Nextbots"));
    EXPECT_FALSE(chosen("Btn Mode Hunman"));
    EXPECT_EQ(Object("XPText")->GetComponent<Text>()->text(), "经验：4");
    press("Btn Mode Hunman");
    EXPECT_TRUE(chosen("Btn Mode Hunman"));
    EXPECT_EQ(Object("XPText")->GetComponent<Text>()->text(), "经验：17");
}

// Not a tint of another: most of any two pictures differ.
TEST_F(MenuScreens, EveryMapHasAPictureOfItsOwn) {
    // Starting b at a + 1 compares each pair once and no picture with itself: 15 pairs for six
    // maps.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            const auto& one = content::MapPicture(a)->texture()->pixels();
            const auto& other = content::MapPicture(b)->texture()->pixels();
            // The loop below indexes both pictures with one counter, so unequal sizes must end the
            // test first.
            ASSERT_EQ(one.size(), other.size());
            size_t differ = 0;
            for (size_t i = 0; i < one.size(); ++i) {
                const auto d = [&](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)); };
                // Adds up the differences of red, green and blue; alpha is ignored. A shift of 20
                // in each channel makes 60 and does not count, while 21 in each makes 63 and does.
                if (d(one[i].r, other[i].r) + d(one[i].g, other[i].g) + d(one[i].b, other[i].b) >
                    60)
                    ++differ;
            }
            EXPECT_GT(differ, one.size() / 2)
                << content::MapTitle(a) << " and " << content::MapTitle(b);
        }
}

TEST_F(MenuScreens, APortalMapLoadsAtOnceWithoutAWeaponChoiceOrAnInterstitial) {
    LoadMenu(1920, 1080);
    Object("Btn Map 5")->GetComponent<Button>()->Press();
    step();
    // Cleared after the map is chosen, so the calls examined at the end come from starting the
    // game alone.
    native().ClearCalls();
    Object("Btn StartGame")->GetComponent<Button>()->Press();
    step();
    EXPECT_FALSE(Object("PlayerPanl")->activeSelf());
    EXPECT_FALSE(Object("NextBotPanl")->activeSelf());
    // Read one step after the press: the loading screen must already be up, with neither choice
    // panel opened in between.
    EXPECT_TRUE(Object("LoadingScreen")->activeSelf());
    for (const auto& call : native().calls()) EXPECT_NE(call.method, "ShowYS");
}

}  // namespace
}  // namespace nba::testing
