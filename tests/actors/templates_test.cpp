#include <gtest/gtest.h>

#include "actor_fixture.h"
#include "actors/hit_zone_trigger.h"
#include "platform/anim/animator.h"

namespace nba::testing {
namespace {

using engine::Vector3;

class TemplatesTest : public ActorFixture {};

// What other parts rely on: a struck "HitZone" object carries its actor (projectiles call GetHit
// on it), humans are hunted as "Player", and the animation states the actors play exist.
TEST_F(TemplatesTest, BodiesCarryTheirActors) {
    LoadArena();
    struct Case {
        engine::Prefab prefab;
        const char* tag;
        const char* state;  // played by the actor, "" when none
        const char* layer;  // the state's
    };
    const Case cases[] = {
        {content::NextbotPrefab(), "HitZone", "Attack", "Base Layer"},
        {content::AlliesPrefab(), "HitZone", "", ""},
        {content::HummanPrefab(), "Player", "Fire", "Upper Body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab.name());
        engine::GameObject& go =
            engine::Instantiate(c.prefab, Vector3(0.0f), engine::QuaternionIdentity());
        EXPECT_EQ(go.tag(), c.tag);
        AI* ai = go.GetComponent<AI>();
        ASSERT_NE(ai, nullptr);
        if (auto* zone = go.GetComponent<HitZoneTrigger>()) {
            EXPECT_EQ(zone->aI.get(), ai);
        }
        EXPECT_EQ(go.GetComponent<HitZoneTrigger>() != nullptr, std::string(c.tag) == "HitZone");
        if (*c.state) {
            auto* animator = go.GetComponent<engine::Animator>();
            EXPECT_TRUE(animator->HasState(animator->GetLayerIndex(c.layer),
                                           engine::Animator::StringToHash(c.state)));
        }
    }
}

TEST_F(TemplatesTest, PlayersNextbotIsTheDangerousPlyaerHitZone) {
    LoadArena(PlayerEnum::Nextbots);
    Player& body = Spawn<Player>(content::PlayerBodyPrefab(PlayerEnum::Nextbots), Vector3(0.0f));
    EXPECT_EQ(body.gameObject().tag(), "PlyaerHitZone");
    EXPECT_TRUE(body.IsAttack);
    Player& human =
        Spawn<Player>(content::PlayerBodyPrefab(PlayerEnum::Hunman), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(human.gameObject().tag(), "Player");
    EXPECT_FALSE(human.IsAttack);
}

}  // namespace
}  // namespace nba::testing
