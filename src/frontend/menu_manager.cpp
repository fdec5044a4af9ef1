/*
 * Runs the main menu: coins and boosts, the choice of map and mode, the weapon and skin pickers,
 * and the loading screen. Choices go into CurrMap and CurrMapImg here and into the shared
 * GameManager, which also holds the profile and the current weapon and skin. StartGame either
 * opens a preparation panel or loads at once; StartMod loads the chosen map. Both end in the
 * Loading coroutine, which fills a timed bar before letting the scene in.
 */
#include "frontend/menu_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bridge/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/boosts.h"
#include "progression/game_manager.h"
#include "progression/next_skin.h"
#include "progression/required.h"
#include "progression/saturating_sum.h"
#include "progression/weapon_item.h"

using namespace engine;

namespace {

// Looks the instance up on every call and throws when there is none, so callers use the result
// without a check of their own.
GameManager& Manager() {
    GameManager* manager = GameManager::instance.get();
    if (!manager) throw MissingReferenceException("The menu needs a GameManager.");
    return *manager;
}

PlayerInfo& Profile() {
    return Required(Manager().playerInfo, "profile (playerInfo)");
}

// A panel that is unset or gone is passed over, so a menu without some of its panels still works.
void Show(const Ref<GameObject>& panel, bool shown = true) {
    if (GameObject* go = panel.get()) go->SetActive(shown);
}

}  // namespace

// Binds method names to calls, so these strings must match the names used by whatever invokes
// them. SetMap, SetMapImg and SetGameMod take arguments and are not bound here.
MenuManager::MenuManager() {
    RegisterMethod("BuyMoney", [this] { BuyMoney(); });
    RegisterMethod("AddXP", [this] { AddXP(); });
    RegisterMethod("BuyWeapon", [this] { BuyWeapon(); });
    RegisterMethod("BuyFly", [this] { BuyFly(); });
    RegisterMethod("BuySpeed", [this] { BuySpeed(); });
    RegisterMethod("StartGame", [this] { StartGame(); });
    RegisterMethod("StartMod", [this] { StartMod(); });
    RegisterMethod("PickUpWeaponLight", [this] { PickUpWeaponLight(); });
    RegisterMethod("PickUpWeaponRight", [this] { PickUpWeaponRight(); });
    RegisterMethod("PickUpSkinLight", [this] { PickUpSkinLight(); });
    RegisterMethod("PickUpSkinRight", [this] { PickUpSkinRight(); });
    RegisterMethod("ShowYS", [this] { ShowYS(); });
}

void MenuManager::Start() {
    // A boost lasts until the menu is seen again.
    boosts::EndAll();
    // Adding 0 leaves the balance alone and just writes it into the text.
    UpdateMoney(0);
    Profile().TakeComplete();
}

void MenuManager::UpdateMoney(int32_t amount) {
    PlayerInfo& profile = Profile();
    // Saturating, so a balance near the limit of int32_t stays there instead of wrapping to a
    // negative number.
    AddSaturating(profile.Money, amount);
    if (Text* text = MoneyText.get()) text->set_text(std::to_string(profile.Money));
}

void MenuManager::BuyMoney() {
    // Nothing is paid here: the coins are added when the ad manager runs the action it was handed.
    ADManager::Instance().SetAction(*this, [this] { UpdateMoney(kRewardedCoins); });
}

void MenuManager::AddXP() {
    ADManager::Instance().SetAction(*this, [this] {
        Manager().AdsAddXP();
        // A goal the bonus reached may have paid coins.
        UpdateMoney(0);
    });
}

// Shared by the three boost purchases, which differ only in the key. ShowYS comes before the price
// check, so it runs for refused purchases too.
void MenuManager::Buy(const char* boostKey) {
    ShowYS();
    // A balance exactly equal to kBoostPrice is enough and leaves 0 coins.
    if (Profile().Money < kBoostPrice) {
        Show(NoMoneyPanl);
        return;
    }
    PlayerPrefs::SetInt(boostKey, 1);
    UpdateMoney(-kBoostPrice);
    Show(BuyScuPanl);
}

void MenuManager::BuyWeapon() {
    Buy(boosts::kWeaponKey);
}

void MenuManager::BuyFly() {
    Buy(boosts::kFlyKey);
}

void MenuManager::BuySpeed() {
    Buy(boosts::kSpeedKey);
}

// The first map button passes 0 and so selects scene 1. The mode is checked again here because map
// and mode can be chosen in either order.
void MenuManager::SetMap(int32_t map) {
    // Map buttons count from 0; scene 0 is this menu.
    CurrMap = map + 1;
    KeepHunmanOnlyScene();
}

void MenuManager::KeepHunmanOnlyScene() {
    // The nextbot mode may have been chosen before this map.
    if (CurrMap == kHunmanOnlyScene) Manager().GameMod = PlayerEnum::Hunman;
}

void MenuManager::SetMapImg(std::shared_ptr<Sprite> sprite) {
    CurrMapImg = std::move(sprite);
}

void MenuManager::SetGameMod(int32_t choice) {
    GameManager& manager = Manager();
    // The horde is a way of playing the armed human's mode; the other two choices leave it.
    manager.Horde = choice == kHordeChoice;
    // Choice 0, the horde and the human-only map all give Hunman. Any other choice gives Nextbots
    // once the Tutorial preference is non-zero; until then GameMod keeps its former value and the
    // tip is shown.
    if (choice == 0 || choice == kHordeChoice || CurrMap == kHunmanOnlyScene) {
        manager.GameMod = PlayerEnum::Hunman;
    } else if (PlayerPrefs::GetInt("Tutorial") != 0) {
        manager.GameMod = PlayerEnum::Nextbots;
    } else {
        Show(NextBotTip);
        ShowYS();
    }
}

void MenuManager::StartGame() {
    // Maps in this list go straight to loading, with no panel and no ShowYS call.
    if (std::find(mapsWithoutPreparation.begin(), mapsWithoutPreparation.end(), CurrMap) !=
        mapsWithoutPreparation.end()) {
        LoadScene(CurrMap, CurrMapImg);
        return;
    }
    ShowYS();
    KeepHunmanOnlyScene();
    // Read after KeepHunmanOnlyScene, which may just have changed it; read earlier, it could open
    // the nextbot panel for a human-only map.
    const PlayerEnum mode = Manager().GameMod;
    // The panel opens on the current selection, before any arrow is tapped.
    if (mode == PlayerEnum::Nextbots) {
        ShowSkin();
        Show(NextBotPanl);
    } else if (mode == PlayerEnum::Hunman) {
        ShowWeapon();
        Show(PlayerPanl);
    }
}

void MenuManager::StartMod() {
    ShowYS();
    KeepHunmanOnlyScene();
    LoadScene(CurrMap, CurrMapImg);
}

// The picture is moved into the coroutine, which then owns a share of it for as long as it runs,
// even if CurrMapImg is replaced.
void MenuManager::LoadScene(int32_t buildIndex, std::shared_ptr<Sprite> picture) {
    StartCoroutine(Loading(buildIndex, std::move(picture)));
}

// Parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first co_await.
Routine MenuManager::Loading(int32_t buildIndex, std::shared_ptr<Sprite> picture) {
    Show(loadingScreen);
    Image* bar = LoadingBar.get();
    if (bar) bar->set_fillAmount(0.0f);
    if (picture) {
        if (Image* image = LoadingImagle.get()) image->set_sprite(picture);
    }
    asyncOperation = SceneManager::Current().LoadSceneAsync(buildIndex);
    if (!asyncOperation) {
        // The scene manager has logged the unknown index; the menu stays usable.
        Show(loadingScreen, false);
        co_return;
    }
    // Keeps a quickly loaded map from replacing the menu before the bar is full.
    asyncOperation->allowSceneActivation = false;
    // Held back, the load never reports done: the bar decides when the map comes in.
    float fill = 0.0f;
    // The bar follows elapsed time, not the real load progress. It takes about 1 / kLoadingRate
    // seconds, so a rate of 0.5 would mean two. The isDone test ends the wait early should the
    // load finish regardless.
    while (fill < 1.0f && !asyncOperation->isDone()) {
        fill += Time::deltaTime() * kLoadingRate;
        if (bar) bar->set_fillAmount(fill);
        co_await NextFrame();
    }
    // Without this the finished load would stay held back and the map would never appear.
    asyncOperation->allowSceneActivation = true;
    Show(loadingScreen, false);
}

void MenuManager::ShowWeapon() {
    const std::shared_ptr<WeaponItem>& weapon = Manager().CurrWeapon;
    // With no weapon selected the image keeps whatever it showed before.
    if (!weapon) return;
    if (Image* image = WeaponSpr.get()) image->set_sprite(weapon->Icon);
}

void MenuManager::ShowSkin() {
    const std::shared_ptr<NextSkin>& skin = Manager().CurrNextSkin;
    // Likewise, a missing skin leaves the previous picture in place.
    if (!skin) return;
    if (Image* image = SkinSpr.get()) image->set_sprite(skin->spr);
}

void MenuManager::PickUpWeaponLight() {
    // The manager moves the selection first; drawing before that would show the weapon just left
    // behind.
    Manager().PickUpWeaponLight();
    ShowWeapon();
}

void MenuManager::PickUpWeaponRight() {
    Manager().PickUpWeaponRight();
    ShowWeapon();
}

void MenuManager::PickUpSkinLight() {
    // Same order as for weapons: ShowSkin reads CurrNextSkin, so the selection must already have
    // moved.
    Manager().PickUpSkinLight();
    ShowSkin();
}

void MenuManager::PickUpSkinRight() {
    Manager().PickUpSkinRight();
    ShowSkin();
}

void MenuManager::ShowYS() {
    ADManager::Instance().ShowYS();
}
