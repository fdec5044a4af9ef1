// What a hit, a kill and a death look like: the display's hit marker and kill count, a killed
// nextbot's short fall where it died, and the view of the player's own fall before the panel.
#include <gtest/gtest.h>

#include "actors/death_view.h"
#include "actors/nextbot.h"
#include "actors/player.h"
#include "content/actor_templates.h"
#include "content/falling_figure.h"
#include "content/scenes.h"
#include "content/weapon_hud.h"
#include "hud/hit_marker.h"
#include "hud/text_kill_count.h"
#include "kit/hit_feed.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;
namespace ui = Velmora::Brackfield::Interface;

class FeltHitsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene([](World& w) { w.CreateGameObject("GameManager").AddComponent<GameManager>(); });
        step();
    }
    GameManager& manager() { return *GameManager::instance.get(); }
};

TEST_F(FeltHitsTest, AHitFlashesTheMarkerAndAKillFlashesItLargerAndRedAndCounts) {
    Instantiate(content::WeaponHudPrefab());
    step(2);
    auto* marker = FindObjectOfType<ui::HitMarker>();
    ASSERT_NE(marker, nullptr);
    const CanvasGroup& group = *marker->group.get();
    const Text& kills = *FindObjectOfType<ui::TextKillCount>()->Text.get();
    EXPECT_EQ(group.alpha(), 0.0f) << "nothing struck yet";
    EXPECT_EQ(kills.text(), "击杀 0");

    Velmora::Brackfield::HitFeed::Current().Report();
    step();
    EXPECT_GT(group.alpha(), 0.8f);
    EXPECT_FALSE(marker->showingKill());
    EXPECT_EQ(marker->ticks.front()->color(), marker->hitColor);
    const Vector2 atHit = marker->ticks.front()->GetComponent<RectTransform>()->anchoredPosition();
    advance(ui::HitMarker::kHitSeconds + 0.05f);
    EXPECT_EQ(group.alpha(), 0.0f) << "the flash fades";

    Velmora::Brackfield::HitFeed::Current().Report();
    manager().CurrKill += 1;
    step();
    EXPECT_TRUE(marker->showingKill());
    EXPECT_EQ(marker->ticks.front()->color(), marker->killColor);
    const RectTransform& tick = *marker->ticks.front()->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(Magnitude(tick.anchoredPosition()),
                    Magnitude(atHit) * ui::HitMarker::kKillScale)
        << "spread wider";
    EXPECT_EQ(kills.text(), "击杀 1");
    advance(ui::HitMarker::kKillSeconds + 0.05f);
    EXPECT_EQ(group.alpha(), 0.0f);
}

// The counter starting again at a new match is no kill.
TEST_F(FeltHitsTest, TheCounterGoingBackToZeroShowsNoKill) {
    manager().CurrKill = 5;
    Instantiate(content::WeaponHudPrefab());
    step(2);
    auto* marker = FindObjectOfType<ui::HitMarker>();
    manager().CurrKill = 0;
    step();
    EXPECT_EQ(marker->showing(), 0.0f);
    EXPECT_EQ(FindObjectOfType<ui::TextKillCount>()->Text->text(), "击杀 0");
}

// A killed nextbot is taken back at once (here, as in a match, moved away), and where it died its
// figure tips, turns and shrinks away within a second.
TEST_F(FeltHitsTest, AKilledNextbotsFigureFallsWhereItDiedAndIsGone) {
    const Vector3 died(2.0f, 0.0f, 5.0f);
    GameObject& go = Instantiate(content::NextbotPrefab(), died, QuaternionIdentity());
    Nextbot& nextbot = *go.GetComponent<Nextbot>();
    nextbot.CallReviveNextBot += [](AI& ai) { ai.transform().set_position(Vector3(40, 0, 40)); };
    step();
    nextbot.GetHit(Nextbot::kHitsToKill);
    auto figures = FindObjectsOfType<content::FallingFigure>();
    ASSERT_EQ(figures.size(), 1u);
    Ref<GameObject> figure(figures[0]->gameObject());
    EXPECT_EQ(figure->transform().position(), died);
    EXPECT_GT(figure->GetComponentsInChildren<Renderer>().size(), 0u) << "it shows the figure";
    const Quaternion standing = figure->transform().rotation();
    advance(content::FallingFigure::kSeconds * 0.6f);
    ASSERT_TRUE(figure);
    EXPECT_GT(Angle(standing, figure->transform().rotation()), 45.0f) << "it tips and turns";
    EXPECT_LT(figure->transform().localScale().x, 1.0f) << "it shrinks";
    advance(content::FallingFigure::kSeconds * 0.5f);
    EXPECT_FALSE(figure) << "and is gone";
}

class PlayerFallTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content::RegisterScenes(world());
        world().scenes().LoadNow(world().scenes().BuildIndexOf("Town"));
        step();
    }
};

// The view stays on the fallen body for the moment before the panel, backing away from it, and
// goes when the player plays again.
TEST_F(PlayerFallTest, TheFallIsSeenBeforeTheDeathPanelAndTheViewGoesAtTheRevival) {
    Player* player = nullptr;
    for (Player* p : FindObjectsOfType<Player>())
        if (p->gameObject().activeInHierarchy()) player = p;
    ASSERT_NE(player, nullptr);
    step(10);
    const Vector3 stood = player->transform().position();
    player->PlayerDead();
    step();
    auto views = FindObjectsOfType<DeathView>();
    ASSERT_EQ(views.size(), 1u);
    Ref<GameObject> view(views[0]->gameObject());
    const Camera& camera = *view->GetComponent<Camera>();
    EXPECT_TRUE(camera.isActiveAndEnabled());
    EXPECT_FALSE(player->RespawnPanl->activeInHierarchy()) << "not yet: the fall comes first";
    advance(Player::kPanelDelay * 0.8f);
    // The body is in the middle of the view, from a few metres away.
    const Vector3 seen = camera.WorldToViewportPoint(views[0]->LookPoint());
    EXPECT_NEAR(seen.x, 0.5f, 0.05f);
    EXPECT_NEAR(seen.y, 0.5f, 0.05f);
    EXPECT_GT(seen.z, 1.5f);
    EXPECT_LT(Distance(stood, views[0]->LookPoint()), 1.0f) << "it looks where the player fell";
    advance(Player::kPanelDelay * 0.4f);
    EXPECT_TRUE(player->RespawnPanl->activeInHierarchy());
    player->gameObject().SetActive(true);
    step();
    EXPECT_FALSE(view);
}

}  // namespace
}  // namespace nba::testing
