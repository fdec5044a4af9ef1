// 无尽模式 on a timed map: waves that grow without end and never come back once felled, no
// clock running down and no weapon offer, and a run that ends at the death (or on leaving) with
// its score kept as the map's best and its kills settled.
#include <gtest/gtest.h>

#include "actors/nextbot.h"
#include "actors/player.h"
#include "content/scenes.h"
#include "matches/horde.h"
#include "matches/level.h"
#include "platform/core/engine.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

TEST(HordeWaves, EachWaveIsHalfAgainTheLastUpToTheLargest) {
    struct Case {
        int32_t wave, size;
    };
    const Case cases[] = {{.wave = 1, .size = 5},    {.wave = 2, .size = 8},
                          {.wave = 3, .size = 11},   {.wave = 4, .size = 17},
                          {.wave = 8, .size = 85},   {.wave = 11, .size = 288},
                          {.wave = 12, .size = 300}, {.wave = 40, .size = 300}};
    for (const Case& c : cases) EXPECT_EQ(Horde::WaveSize(c.wave), c.size) << "wave " << c.wave;
}

class HordeTest : public GameFixture {
protected:
    Level* level = nullptr;
    Horde* horde = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        content::RegisterScenes(world());
        PlayerPrefs::SetInt("Tutorial", 1);
        Load("MainMenu");
        // The profile is a data asset of the whole process: no best of an earlier test.
        GameManager::instance->playerInfo->HordeRecords.clear();
    }
    void Load(const char* name) {
        world().scenes().LoadNow(world().scenes().BuildIndexOf(name));
        step();
        level = FindObjectOfType<Level>();
        horde = level ? level->horde.get() : nullptr;
    }
    void PlayTownAsTheHorde() {
        GameManager::instance->GameMod = PlayerEnum::Nextbots;
        GameManager::instance->Horde = true;
        Load("Town");
        ASSERT_NE(horde, nullptr);
    }
    // The nextbots of the waves (the tutorial's target stands switched off).
    static std::vector<Nextbot*> Nextbots() { return FindObjectsOfType<Nextbot>(); }
    void FellAll() {
        for (Nextbot* bot : Nextbots()) bot->GetHit(Nextbot::kHitsToKill);
        step(3);
    }
    void WaitForWave(int32_t wave) {
        for (int i = 0; i < 2000 && !(horde->wave() == wave && horde->alive() > 0 &&
                                      int32_t(Nextbots().size()) == Horde::WaveSize(wave));
             ++i)
            step();
        ASSERT_EQ(horde->wave(), wave);
    }
    Player& HumanPlayer() { return *level->player->GetComponent<Player>(); }
};

TEST_F(HordeTest, WavesGrowAndAFelledNextbotIsGoneForGood) {
    PlayTownAsTheHorde();
    EXPECT_TRUE(horde->running());
    // Fought as the armed human, whatever mode the menu held.
    EXPECT_EQ(GameManager::instance->GameMod, PlayerEnum::Hunman);
    EXPECT_TRUE(level->player->activeSelf());
    EXPECT_TRUE(level->HordePanl->activeSelf());
    EXPECT_TRUE(Nextbots().empty());
    WaitForWave(1);
    EXPECT_EQ(int32_t(Nextbots().size()), 5);
    EXPECT_EQ(horde->waveText->text(), "第 1 波 · 剩余 5");

    FellAll();
    EXPECT_TRUE(Nextbots().empty());
    EXPECT_EQ(GameManager::instance->CurrKill, 5);
    EXPECT_EQ(horde->waveText->text().rfind("第 2 波 · ", 0), 0u);
    WaitForWave(2);
    EXPECT_EQ(int32_t(Nextbots().size()), 8);
    FellAll();
    WaitForWave(3);
    EXPECT_EQ(int32_t(Nextbots().size()), 11);
    // No clock running down and no weapon offer, however long it lasts.
    for (int second = 0; second < 65; ++second) {
        advance(1.0f);
        FellAll();
    }
    EXPECT_EQ(level->TimeLeft, 250);
    EXPECT_FALSE(level->WeaponPanl->activeSelf());
    EXPECT_FALSE(level->IsGamoverPanl);
    EXPECT_GT(horde->survived(), 65.0f);
}

TEST_F(HordeTest, TheDeathEndsTheRunKeepsTheMapsBestAndSettlesTheKills) {
    PlayerInfo& profile = *GameManager::instance->playerInfo;
    const int32_t coins = profile.Money;
    PlayTownAsTheHorde();
    WaitForWave(1);
    FellAll();
    advance(10.0f);
    ASSERT_EQ(GameManager::instance->CurrKill, 5);
    const int32_t seconds = int32_t(horde->survived());
    HumanPlayer().PlayerDead();
    // The fall is seen before the end panel comes up in place of the death panel.
    step();
    EXPECT_TRUE(horde->running());
    advance(Player::kPanelDelay + 0.1f);
    EXPECT_FALSE(horde->running());
    EXPECT_TRUE(level->IsGamoverPanl);
    EXPECT_TRUE(level->GameOver->activeSelf());
    EXPECT_FALSE(level->RespawnPanl->activeSelf());
    const std::string text = level->NumNextBottxt->text();
    EXPECT_NE(text.find("击败了 5 个"), std::string::npos) << text;
    EXPECT_NE(text.find("到达第 2 波"), std::string::npos) << text;
    const int32_t town = world().scenes().BuildIndexOf("Town");
    ASSERT_EQ(profile.HordeRecords.count(town), 1u);
    EXPECT_EQ(profile.HordeRecords.at(town).kills, 5);
    EXPECT_EQ(profile.HordeRecords.at(town).seconds, seconds);
    EXPECT_EQ(profile.Money, coins + 5 * Level::kCoinsPerKill);
    EXPECT_EQ(GameManager::instance->CurrKill, 0);
}

TEST_F(HordeTest, LeavingThroughThePauseKeepsTheScoreToo) {
    PlayerInfo& profile = *GameManager::instance->playerInfo;
    const int32_t coins = profile.Money;
    PlayTownAsTheHorde();
    WaitForWave(1);
    for (Nextbot* bot : Nextbots()) {
        bot->GetHit(Nextbot::kHitsToKill);
        break;
    }
    step(3);
    level->MenuBtn();
    EXPECT_FALSE(horde->running());
    EXPECT_EQ(profile.Money, coins + Level::kCoinsPerKill);
    EXPECT_EQ(profile.HordeRecords.at(world().scenes().BuildIndexOf("Town")).kills, 1);
}

// The menu's third mode plays the chosen map as the horde and shows that map's best.
TEST_F(HordeTest, TheMenusHordeChoiceIsAWayOfPlayingAsTheArmedHuman) {
    auto press = [](const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<Button>()->Press();
    };
    GameManager& manager = *GameManager::instance;
    manager.playerInfo->RecordHorde(1, {.seconds = 95, .kills = 40});
    press("Btn Mode Nextbots");
    press("Btn Mode Horde");
    step();
    EXPECT_TRUE(manager.Horde);
    EXPECT_EQ(manager.GameMod, PlayerEnum::Hunman);
    const std::string selection = GameObject::Find("Selection")->GetComponent<Text>()->text();
    EXPECT_NE(selection.find("模式：无尽"), std::string::npos) << selection;
    EXPECT_NE(selection.find("最佳：1:35 · 40 个"), std::string::npos) << selection;
    press("Btn Mode Hunman");
    EXPECT_FALSE(manager.Horde);
    press("Btn Mode Horde");
    press("Btn Mode Nextbots");
    EXPECT_FALSE(manager.Horde);
}

TEST_F(HordeTest, WithoutTheHordeTheMapIsATimedMatch) {
    GameManager::instance->Horde = false;
    Load("Town");
    ASSERT_NE(horde, nullptr);
    EXPECT_FALSE(horde->isActiveAndEnabled());
    EXPECT_FALSE(level->HordePanl->activeSelf());
    step(2);
    EXPECT_EQ(int32_t(Nextbots().size()), level->NextBOtsNum);
}

}  // namespace
}  // namespace nba::testing
