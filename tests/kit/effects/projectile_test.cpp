// The bullet: it stops at a thin wall at full speed, never touches the player character who fires
// it, ignores other bullets, leaves the effect of the surface it strikes, hits actor bodies once
// per bullet and sets off the scenery props; missing templates are logged, never fatal.
#include <gmock/gmock.h>

#include "effects_fixture.h"
#include "kit/effects/explosive_barrel_script.h"
#include "kit/effects/gas_tank_script.h"
#include "kit/effects/target_script.h"

namespace nba::testing {
namespace {

using namespace engine;
using Velmora::Brackfield::Projectile;

constexpr Vector3 kMuzzle(0.0f, 1.5f, 0.0f);
constexpr Vector3 kAhead(0.0f, 0.0f, 1.0f);
// Off the step grid of every speed below, so that no step happens to end inside the wall.
constexpr float kWallZ = 15.3f;

struct ThinWall {
    const char* name;
    float speed;
    float thickness;
    const char* tag;
};
void PrintTo(const ThinWall& c, std::ostream* os) {
    *os << c.name;
}

class ThinWallTest : public EffectsFixture, public ::testing::WithParamInterface<ThinWall> {};

TEST_P(ThinWallTest, BulletAtFullSpeedStopsAtTheWall) {
    const ThinWall& c = GetParam();
    Wall("Wall", c.tag, Vector3(0.0f, 1.5f, kWallZ), Vector3(4.0f, 3.0f, c.thickness));
    // What the look-ahead is for: a plain ball of the bullet's size, as fast, passes through.
    GameObject& plain = world().CreateGameObject("Plain");
    plain.transform().SetPosition(kMuzzle + Vector3(1.0f, 0.0f, 0.0f));
    plain.AddComponent<SphereCollider>().set_radius(0.03f);
    Rigidbody& plainBody = plain.AddComponent<Rigidbody>();
    plainBody.set_useGravity(false);
    plainBody.set_velocity(kAhead * c.speed);

    Ref<GameObject> bullet = Fire(content::BulletPrefab(), kMuzzle, kAhead, c.speed);
    float furthest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        frames();
        if (bullet) furthest = std::max(furthest, bullet->transform().position().z);
    }
    EXPECT_LT(furthest, kWallZ) << "never into the wall, let alone beyond it";
    EXPECT_FALSE(bullet) << "removed after its contact";
    EXPECT_GT(plain.transform().position().z, kWallZ + 1.0f) << "the fault the bullet avoids";
    if (std::string(c.tag) == "Concrete") {
        ASSERT_EQ(Count("ConcreteImpact"), 1);
        const Vector3 mark = Objects("ConcreteImpact").front()->transform().position();
        EXPECT_NEAR(mark.z, kWallZ - c.thickness * 0.5f, 0.1f) << "on the wall's near face";
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, ThinWallTest,
                         ::testing::Values(ThinWall{"Rifle", 400.0f, 0.05f, "Concrete"},
                                           ThinWall{"Slow", 100.0f, 0.05f, "Concrete"},
                                           ThinWall{"Fast", 1000.0f, 0.02f, "Concrete"},
                                           ThinWall{"UntaggedPlank", 400.0f, 0.02f, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nba::testing
