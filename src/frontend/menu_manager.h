#pragma once
// The main menu: the coins, three one-off boosts, the rewarded coin and XP bonuses, the map and
// mode choice (the nextbot mode only after the tutorial; the endless horde as a third way to
// play a timed map), the weapon and skin selection, and the
// loading screen whose bar holds the chosen map back until it has filled.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class MenuManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingScreen;
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    engine::Ref<engine::Image> LoadingImagle;
    engine::Ref<engine::Image> LoadingBar;
    // Build index of the scene to load.
    int32_t CurrMap = 1;
    std::shared_ptr<engine::Sprite> CurrMapImg;
    engine::Ref<engine::Text> MoneyText;
    engine::Ref<engine::GameObject> NoMoneyPanl;
    engine::Ref<engine::GameObject> BuyScuPanl;
    engine::Ref<engine::GameObject> PlayerPanl;
    engine::Ref<engine::GameObject> NextBotPanl;
    engine::Ref<engine::GameObject> NextBotTip;
    engine::Ref<engine::Image> WeaponSpr;
    engine::Ref<engine::Image> SkinSpr;
    // Maps (build indices) played without a weapon or skin (the portal maps' flying camera):
    // 开始游戏 loads them at once, with no preparation panel and no interstitial.
    std::vector<int32_t> mapsWithoutPreparation;

    static constexpr int32_t kBoostPrice = 100;
    static constexpr int32_t kRewardedCoins = 100;
    // Fill of the loading bar per second of game time.
    static constexpr float kLoadingRate = 0.1f;
    // The map that is always played as an armed human.
    static constexpr int32_t kHunmanOnlyScene = 3;
    // SetGameMod's choices: 0 the armed human, 1 the nextbot, this one the endless horde.
    static constexpr int32_t kHordeChoice = 2;

    MenuManager();
    void Start() override;

    void UpdateMoney(int32_t amount);
    void BuyMoney();
    void AddXP();
    void BuyWeapon();
    void BuyFly();
    void BuySpeed();
    void SetMap(int32_t map);
    void SetMapImg(std::shared_ptr<engine::Sprite> sprite);
    void SetGameMod(int32_t choice);
    void StartGame();
    void StartMod();
    void LoadScene(int32_t buildIndex, std::shared_ptr<engine::Sprite> picture);
    void PickUpWeaponLight();
    void PickUpWeaponRight();
    void PickUpSkinLight();
    void PickUpSkinRight();
    void ShowYS();

private:
    // Charges a boost and marks it bought for the next match (progression/boosts.h); the
    // refusal panel when the coins do not suffice.
    void Buy(const char* boostKey);
    // Scene 3 never runs in the nextbot mode, whichever was chosen first, map or mode.
    void KeepHunmanOnlyScene();
    engine::Routine Loading(int32_t buildIndex, std::shared_ptr<engine::Sprite> picture);
    void ShowWeapon();
    void ShowSkin();
};
