/*
 * Tests the shop entries and the components that dress a nextbot in its skin. FrontendTest
 * supplies a scene with a manager and a profile, and builds a shop entry around an item; the tests
 * then call BuyItem and compare the coins, the owned items, the label and the refusal panel.
 * SkinTest adds a nextbot made of separate parts, whose skin is applied during the first step
 * after it is built. Whatever a case needs must therefore be in place before that step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frontend/next_bot_info.h"
#include "frontend/player_skin.h"
#include "frontend/shop_item.h"
#include "frontend/shop_item_nextbot.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_override_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/next_skin.h"
#include "progression/player_next_skin.h"
#include "progression/weapon_item.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using engine::GameObject;

// A fresh sprite per call, so two pictures are equal only if they are the same object.
std::shared_ptr<engine::Sprite> Picture() {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4));
}

// 4410 silent samples at 44100 per second make a clip of 0.1 s, long enough to be found still
// playing after the single step the tests take.
std::shared_ptr<engine::AudioClip> Sound() {
    return engine::AudioClip::Create("Voice", std::vector<float>(4410, 0.0f), 1, 44100);
}

class FrontendTest : public GameFixture {
protected:
    // The profile starts with one skin and no weapons added, and the step lets the manager start
    // before a test uses it.
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene([](engine::World& w) {
            GameManager& gm = w.CreateGameObject("GameManager").AddComponent<GameManager>();
            gm.playerInfo = std::make_shared<PlayerInfo>();
            gm.playerInfo->PlayerNextSkin = std::make_shared<PlayerNextSkin>();
            auto first = std::make_shared<NextSkin>();
            first->spr = Picture();
            gm.playerInfo->PlayerNextSkin->Playernexts.push_back(first);
        });
        step();
    }
    GameManager& manager() { return *GameManager::instance; }
    PlayerInfo& profile() { return *manager().playerInfo; }

    // A shop entry with its picture, price label and refusal panel; enabled once built.
    template <class Entry, class Item>
    Entry& MakeEntry(std::shared_ptr<Item> item) {
        GameObject& go = world().CreateGameObject("Entry");
        // Inactive while the fields are filled in. An entry shows its picture and price when it is
        // enabled, and would otherwise do so with no item and no labels.
        go.SetActive(false);
        Entry& entry = go.AddComponent<Entry>();
        entry.item = std::move(item);
        entry.Ionc =
            world().CreateGameObject("Icon", &go.transform()).AddComponent<engine::Image>();
        entry.Pire =
            world().CreateGameObject("Price", &go.transform()).AddComponent<engine::Text>();
        // Not a child of the entry, and hidden at first, so its state changes only when the entry
        // opens it.
        GameObject& refusal = world().CreateGameObject("NoMoney");
        refusal.SetActive(false);
        entry.NoMoney = refusal;
        // Fills in the picture and the label at once; the tests read them without taking a step.
        go.SetActive(true);
        return entry;
    }
};

// Exactly 500 coins buy an item priced 500 and leave 0, while 499 are refused and kept. ShowYS is
// expected for the refusal only.
TEST_F(FrontendTest, WeaponEntrySellsAtItsPriceAndNotForLess) {
    struct Case {
        int money;
        bool sold;
    };
    for (const Case c : {Case{500, true}, Case{499, false}}) {
        SCOPED_TRACE(c.money);
        // A new weapon for each case, as the one sold in the first is marked as bought and could
        // not be refused for its price in the second.
        auto weapon = std::make_shared<WeaponItem>();
        weapon->BuyMoney = 500;
        weapon->Icon = Picture();
        ShopItem& entry = MakeEntry<ShopItem>(weapon);
        EXPECT_EQ(entry.Ionc->sprite(), weapon->Icon);
        EXPECT_EQ(entry.Pire->text(), "500");
        profile().Money = c.money;
        native().ClearCalls();

        entry.BuyItem();
        EXPECT_EQ(weapon->IsBuy, c.sold);
        EXPECT_EQ(profile().Money, c.sold ? 0 : c.money);
        EXPECT_EQ(entry.Pire->text(), c.sold ? "已拥有" : "500");
        EXPECT_EQ(entry.NoMoney->activeSelf(), !c.sold);
        EXPECT_EQ(native().CountOf("ShowYS"), c.sold ? 0 : 1);
        const auto& owned = profile().PlayerNextSkin->PlayerweaponItems;
        // Counts this one weapon by pointer, so it fails both when the weapon is not handed over
        // and when it is added twice.
        EXPECT_EQ(std::count(owned.begin(), owned.end(), weapon), c.sold ? 1 : 0);
    }
}

// Buys the same skin twice and expects one payment, 1000 - 300 = 700, and one copy in the list.
TEST_F(FrontendTest, AnOwnedEntryIsNotSoldAgain) {
    auto skin = std::make_shared<NextSkin>();
    skin->BuyMoney = 300;
    skin->spr = Picture();
    ShopItemNextbot& entry = MakeEntry<ShopItemNextbot>(skin);
    EXPECT_EQ(entry.Ionc->sprite(), skin->spr);
    profile().Money = 1000;
    entry.BuyItem();
    // Emptied so that the second call has to write the owned label itself; the text left by the
    // first would hide it if that did not happen.
    entry.Pire->set_text("");
    native().ClearCalls();
    entry.BuyItem();
    EXPECT_EQ(profile().Money, 700);
    const auto& owned = profile().PlayerNextSkin->Playernexts;
    EXPECT_EQ(std::count(owned.begin(), owned.end(), skin), 1);
    EXPECT_EQ(entry.Pire->text(), "已拥有");
    EXPECT_FALSE(entry.NoMoney->activeSelf());
    EXPECT_EQ(native().CountOf("ShowYS"), 0);

    // Owned from the start (a goal's reward, a saved profile), with too few coins to pay.
    auto weapon = std::make_shared<WeaponItem>();
    weapon->BuyMoney = 5000;
    weapon->IsBuy = true;
    ShopItem& ownedEntry = MakeEntry<ShopItem>(weapon);
    // The weapon costs 5000 and only 700 coins are left. The refusal panel stays closed, so
    // ownership is looked at before the coins.
    ownedEntry.BuyItem();
    EXPECT_EQ(profile().Money, 700);
    EXPECT_FALSE(ownedEntry.NoMoney->activeSelf());
}

// The item is marked as bought before the entry is enabled, so the owned label has to appear in
// place of the price of 70 without a call to BuyItem.
TEST_F(FrontendTest, EntryShowsOwnershipWhenEnabled) {
    auto weapon = std::make_shared<WeaponItem>();
    weapon->BuyMoney = 70;
    weapon->IsBuy = true;
    ShopItem& entry = MakeEntry<ShopItem>(weapon);
    EXPECT_EQ(entry.Pire->text(), "已拥有");
}

// Plain pointers to parts of one nextbot. The scene owns them, so they are good only while that
// nextbot exists.
struct Dressed {
    NextBotInfo* info;
    engine::SpriteRenderer* sprite;
    engine::Animator* animator;
    engine::AudioSource* voice;
    GameObject* model1;
    GameObject* model2;
};

class SkinTest : public FrontendTest {
protected:
    // The animations a nextbot starts with. Override controllers are built on top of it, and
    // comparing against it shows whether a skin has replaced them.
    std::shared_ptr<engine::AnimatorController> base_ = [] {
        auto c = engine::AnimatorController::Create("Nextbot");
        c->AddState(c->AddLayer("Base"), "Idle");
        return c;
    }();

    // Puts a nextbot together but does not step, so a test can still change the parts before the
    // skin is applied.
    Dressed MakeNextbot(std::shared_ptr<NextSkin> skin) {
        GameObject& go = world().CreateGameObject("Nextbot");
        Dressed d{};
        d.animator = &go.AddComponent<engine::Animator>();
        d.animator->set_runtimeAnimatorController(base_);
        d.voice = &go.AddComponent<engine::AudioSource>();
        // Keeps the source from starting by itself, so a voice found playing was started by the
        // code under test.
        d.voice->set_playOnAwake(false);
        d.sprite = &world()
                        .CreateGameObject("Face", &go.transform())
                        .AddComponent<engine::SpriteRenderer>();
        d.model1 = &world().CreateGameObject("Model1", &go.transform());
        d.model2 = &world().CreateGameObject("Model2", &go.transform());
        // Both models start hidden, so a visible one was switched on by the skin.
        d.model1->SetActive(false);
        d.model2->SetActive(false);
        d.info = &go.AddComponent<NextBotInfo>();
        d.info->nextSkin = std::move(skin);
        d.info->spriteRenderer = *d.sprite;
        d.info->audioSource = *d.voice;
        d.info->animator = *d.animator;
        d.info->ModObj1 = *d.model1;
        d.info->ModObj2 = *d.model2;
        return d;
    }
};

// Walks through the four combinations of the two model flags. Any model hides the flat image and
// leaves the animations alone, and if both flags are set the first model wins. With neither, the
// image is shown and the skin's own animations take over.
TEST_F(SkinTest, NextbotWearsItsSkinBeforeItsFirstFrame) {
    struct Case {
        const char* name;
        bool mod1, mod2;
        bool showsModel1, showsModel2, showsImage, replacesAnimations;
    };
    const Case cases[] = {
        {"image", false, false, false, false, true, true},
        {"first model", true, false, true, false, false, false},
        {"second model", false, true, false, true, false, false},
        {"both models", true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto skin = std::make_shared<NextSkin>();
        skin->spr = Picture();
        skin->audioClip = Sound();
        skin->ModObj1 = c.mod1;
        skin->ModObj2 = c.mod2;
        skin->animator = std::make_shared<engine::AnimatorOverrideController>(base_, "Skin");
        Dressed d = MakeNextbot(skin);
        step();
        EXPECT_EQ(d.model1->activeSelf(), c.showsModel1);
        EXPECT_EQ(d.model2->activeSelf(), c.showsModel2);
        EXPECT_EQ(d.sprite->enabled(), c.showsImage);
        // The skin has an override controller in all four cases, so where it is not used the
        // reason is the model and not a missing controller.
        EXPECT_EQ(d.animator->runtimeAnimatorController() == skin->animator, c.replacesAnimations);
        // Image and sound are set in every case.
        EXPECT_EQ(d.sprite->sprite(), skin->spr);
        EXPECT_EQ(d.voice->clip(), skin->audioClip);
        EXPECT_TRUE(d.voice->isPlaying());
    }
}

// With no controller in the skin the nextbot keeps its base one; putting the null in its place
// would leave the image without animation.
TEST_F(SkinTest, AnImageSkinWithoutReplacementsKeepsTheAnimations) {
    auto skin = std::make_shared<NextSkin>();
    skin->spr = Picture();
    Dressed d = MakeNextbot(skin);
    step();
    EXPECT_EQ(d.animator->runtimeAnimatorController(), base_);
    EXPECT_TRUE(d.sprite->enabled());
}

TEST_F(SkinTest, ASkinWithoutASoundLeavesTheVoiceSilentAndTheLogQuiet) {
    auto skin = std::make_shared<NextSkin>();
    skin->spr = Picture();
    Dressed d = MakeNextbot(skin);
    d.voice->set_clip(Sound());  // what the template's source held before
    // Dropped here so that only what the step itself logs is counted.
    engine::Log::ClearCapture();
    step();
    // The old clip is cleared and not kept, otherwise this nextbot would speak with the voice of
    // another.
    EXPECT_EQ(d.voice->clip(), nullptr);
    EXPECT_FALSE(d.voice->isPlaying());
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), 0);
}

// A null skin gives an error that names the component, and the step still completes with the first
// model left hidden.
TEST_F(SkinTest, MissingSkinIsLoggedNotFatal) {
    Dressed d = MakeNextbot(nullptr);
    step();
    EXPECT_TRUE(logged(engine::LogType::Error, "NextBotInfo"));
    EXPECT_FALSE(d.model1->activeSelf());
}

// PlayerSkin is given no skin by the test. It has to take the manager's current one, which is why
// CurrNextSkin is set before the step.
TEST_F(SkinTest, PlayersNextbotWearsTheSelectedSkin) {
    auto selected = std::make_shared<NextSkin>();
    selected->spr = Picture();
    selected->audioClip = Sound();
    manager().CurrNextSkin = selected;
    GameObject& go = world().CreateGameObject("NextbotPlayer");
    engine::AudioSource& voice = go.AddComponent<engine::AudioSource>();
    voice.set_playOnAwake(false);
    engine::SpriteRenderer& sprite = go.AddComponent<engine::SpriteRenderer>();
    PlayerSkin& skin = go.AddComponent<PlayerSkin>();
    skin.spriteRenderer = sprite;
    skin.audioSource = voice;
    step();
    EXPECT_EQ(skin.nextSkin, selected);
    EXPECT_EQ(sprite.sprite(), selected->spr);
    EXPECT_EQ(voice.clip(), selected->audioClip);
    EXPECT_TRUE(voice.isPlaying());
}

}  // namespace
}  // namespace nba::testing
