// The bullet: it stops at a thin wall at full speed, never touches the player character who fires
// it, ignores other bullets, leaves the effect of the surface it strikes, hits actor bodies once
// per bullet and sets off the scenery props; missing templates are logged, never fatal.
#include <gmock/gmock.h>

#include "effects/explosive_barrel_script.h"
#include "effects/gas_tank_script.h"
#include "effects/target_script.h"
#include "effects_fixture.h"
#include "kit/hit_feed.h"

namespace nba::testing {
namespace {

using namespace engine;
using Velmora::Brackfield::Projectile;

// Height 1.5 is the middle of the 3-unit-high walls placed at kWallZ, so a level shot along +z
// meets them well away from their edges.
constexpr Vector3 kMuzzle(0.0f, 1.5f, 0.0f);
constexpr Vector3 kAhead(0.0f, 0.0f, 1.0f);
// Off the step grid of every speed below, so that no step happens to end inside the wall.
constexpr float kWallZ = 15.3f;

// The tag goes to the wall and also decides what is checked: only "Concrete" leads to the checks
// on the impact effect, while the empty tag tests stopping alone.
struct ThinWall {
    const char* name;
    float speed;
    float thickness;
    const char* tag;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ThinWall. Without it a failing case would be printed as raw bytes.
void PrintTo(const ThinWall& c, std::ostream* os) {
    *os << c.name;
}

using ProjectileTest = EffectsFixture;

class ThinWallTest : public EffectsFixture, public ::testing::WithParamInterface<ThinWall> {};

// Two bodies of equal speed fly at the same wall, and the difference between them is the result.
// In the "Fast" case the wall is 0.02 thick and the speed 1000, so the wall's depth is crossed in
// 0.00002 s, far less than a simulation step; checking for overlap at the end of a step would miss
// it.
TEST_P(ThinWallTest, BulletAtFullSpeedStopsAtTheWall) {
    const ThinWall& c = GetParam();
    Wall("Wall", c.tag, Vector3(0.0f, 1.5f, kWallZ), Vector3(4.0f, 3.0f, c.thickness));
    // What the look-ahead is for: a plain ball of the bullet's size, as fast, passes through.
    GameObject& plain = world().CreateGameObject("Plain");
    // One unit to the side keeps the two balls from touching, and the 4-unit-wide wall, reaching
    // from x = -2 to 2, still stands in the way of both.
    plain.transform().set_position(kMuzzle + Vector3(1.0f, 0.0f, 0.0f));
    plain.AddComponent<SphereCollider>().set_radius(0.03f);
    Rigidbody& plainBody = plain.AddComponent<Rigidbody>();
    // Without gravity the ball keeps its height, so it cannot get past the wall by dropping.
    plainBody.set_useGravity(false);
    plainBody.set_velocity(kAhead * c.speed);

    // Held as a Ref because the bullet is destroyed during the loop; the Ref then tests false,
    // where a plain reference would dangle.
    Ref<GameObject> bullet = Fire(content::BulletPrefab(), kMuzzle, kAhead, c.speed);
    float furthest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        frames();
        // The maximum is kept from frame to frame, as the position can no longer be read once the
        // bullet is gone. A bullet that went through and was removed later would still be caught.
        if (bullet) furthest = std::max(furthest, bullet->transform().position().z);
    }
    EXPECT_LT(furthest, kWallZ) << "never into the wall, let alone beyond it";
    EXPECT_FALSE(bullet) << "removed after its contact";
    // This guards the test itself: if the plain ball were stopped too, the speed and thickness of
    // the case would prove nothing about the bullet.
    EXPECT_GT(plain.transform().position().z, kWallZ + 1.0f) << "the fault the bullet avoids";
    if (std::string(c.tag) == "Concrete") {
        // Fatal on purpose, since front() on an empty list is undefined.
        ASSERT_EQ(Count("ConcreteImpact"), 1);
        const Vector3 mark = Objects("ConcreteImpact").front()->transform().position();
        // For a wall 0.05 thick the near face lies at 15.3 - 0.025 = 15.275. The tolerance of 0.1
        // allows for a mark set slightly off the face.
        EXPECT_NEAR(mark.z, kWallZ - c.thickness * 0.5f, 0.1f) << "on the wall's near face";
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, ThinWallTest,
                         ::testing::Values(ThinWall{"Rifle", 400.0f, 0.05f, "Concrete"},
                                           ThinWall{"Slow", 100.0f, 0.05f, "Concrete"},
                                           ThinWall{"Fast", 1000.0f, 0.02f, "Concrete"},
                                           ThinWall{"UntaggedPlank", 400.0f, 0.02f, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// What the player fires starts inside the player's own capsule and may cross it.
struct OwnShot {
    const char* name;
    Vector3 from;
};
void PrintTo(const OwnShot& c, std::ostream* os) {
    *os << c.name;
}

class OwnColliderTest : public EffectsFixture, public ::testing::WithParamInterface<OwnShot> {};

// Checks the cause and the outcome: the pair of colliders is marked as ignored after one frame,
// and the bullet then leaves its mark on the wall behind the player.
TEST_P(OwnColliderTest, BulletOfThePlayerPassesThePlayersOwnCollider) {
    GameObject& player = PlayerCharacterAt(kMuzzle);
    Wall("Wall", "Concrete", Vector3(0.0f, 1.5f, kWallZ), Vector3(4.0f, 3.0f, 0.2f));
    Ref<GameObject> bullet = Fire(content::BulletPrefab(), GetParam().from, kAhead, 400.0f);
    // One frame lets the bullet set up the ignored pair. Waiting longer would risk reading the
    // collider of a bullet that has already struck the wall and gone.
    frames();
    EXPECT_TRUE(Physics::GetIgnoreCollision(*player.GetComponent<Collider>(),
                                            *bullet->GetComponent<Collider>()));
    // At 400 units per second this covers 80 units, ample even for the shot from behind, which has
    // 20.3 to go.
    seconds(0.2f);
    EXPECT_EQ(Count("ConcreteImpact"), 1) << "it flew on to the wall";
    // Still at z = 0, so the bullet did not push the player on its way through.
    EXPECT_NEAR(player.transform().position().z, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shots, OwnColliderTest,
                         ::testing::Values(OwnShot{"FromInside", kMuzzle},
                                           OwnShot{"FromBehind", kMuzzle - kAhead * 5.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// One bullet hangs still 10 units ahead and the other reaches it after about 0.025 s. The rest of
// the 0.15 s is there for a wrongly started removal to show.
TEST_F(ProjectileTest, BulletTouchingAnotherBulletIsUnaffectedByIt) {
    // Both on the default layer, so that they do touch (the game's layers keep bullets apart).
    GameObject& resting = Fire(content::BulletPrefab(), kMuzzle + kAhead * 10.0f, kAhead, 0.0f);
    resting.set_layer(0);
    // With gravity the resting bullet would sink out of the line of fire before the other arrives.
    resting.GetComponent<Rigidbody>()->set_useGravity(false);
    GameObject& moving = Fire(content::BulletPrefab(), kMuzzle, kAhead, 400.0f);
    moving.set_layer(0);
    Ref<GameObject> a(resting), b(moving);
    seconds(0.15f);
    // The resting bullet started at speed 0, so forward speed can only come from the collision.
    // Without this check a miss would pass the test as well.
    EXPECT_GT(resting.GetComponent<Rigidbody>()->velocity().z, 1.0f) << "they did meet";
    EXPECT_TRUE(a && b) << "longer than the contact timer of either";
    for (auto surface :
         {"BloodImpact", "MetalImpact", "DirtImpact", "ConcreteImpact", "NextImpact"})
        EXPECT_EQ(Count(surface), 0) << surface;
}

// The effect follows the tag of what the bullet strikes.
struct Surface {
    // Compared with case: "Concrete" has an effect and "concrete" has none.
    const char* tag;
    const char* effect;  // none for surfaces without one
};
void PrintTo(const Surface& c, std::ostream* os) {
    *os << '"' << c.tag << '"';
}

class SurfaceTest : public EffectsFixture, public ::testing::WithParamInterface<Surface> {};

// Steps to the frame of the contact and then takes one of two paths: a tagged surface removes the
// bullet at once, an untagged one leaves it to a short timer.
TEST_P(SurfaceTest, EffectChosenByTheStruckTag) {
    const Surface& c = GetParam();
    Wall("Wall", c.tag, Vector3(0.0f, 1.5f, kWallZ), Vector3(4.0f, 3.0f, 0.2f));
    GameObject& shot = Fire(content::BulletPrefab(), kMuzzle, kAhead, 400.0f);
    Ref<GameObject> bullet(shot);
    // The loop below needs both ends of this Ref: on a tagged surface the body vanishes with its
    // bullet, on an untagged one it lives on but has lost its speed.
    Ref<Rigidbody> body(shot.GetComponent<Rigidbody>());
    // Until the frame of the contact, which stops it.
    while (body && body->velocity().z > 100.0f && now() < 1.0f) frames();
    ASSERT_LT(now(), 1.0f) << "the bullet never struck";
    const bool tagged = c.effect != nullptr;
    if (tagged) {
        EXPECT_FALSE(bullet) << "removed in the frame of its tagged contact";
        ASSERT_EQ(Count(c.effect), 1);
        const Transform& effect = Objects(c.effect).front()->transform();
        // Both vectors have length 1, so a dot product above 0.99 means the effect points back
        // along the shot to within about 8 degrees.
        EXPECT_GT(Dot(effect.forward(), -kAhead), 0.99f) << "facing out of the surface";
    } else {
        EXPECT_TRUE(bullet && !bullet->pendingDestroy()) << "an untagged surface ends it later";
        seconds(0.1f);
        EXPECT_FALSE(bullet) << "by its contact timer";
    }
    for (auto other : {"BloodImpact", "MetalImpact", "DirtImpact", "ConcreteImpact", "NextImpact"})
        if (!tagged || std::string(other) != c.effect) {
            // A wrong effect shown in addition to the right one fails here, which the count of the
            // expected effect alone would not reveal.
            EXPECT_EQ(Count(other), 0) << other;
        }
}

INSTANTIATE_TEST_SUITE_P(Tags, SurfaceTest,
                         ::testing::Values(Surface{"Blood", "BloodImpact"},
                                           Surface{"Metal", "MetalImpact"},
                                           Surface{"Dirt", "DirtImpact"},
                                           Surface{"Concrete", "ConcreteImpact"},
                                           Surface{"concrete", nullptr}, Surface{"", nullptr}),
                         [](const auto& p) {
                             // GoogleTest wants names that are unique and not empty. The empty tag
                             // becomes "UntaggedNoEffect", and "concrete" becomes
                             // "concreteNoEffect".
                             return std::string(*p.param.tag ? p.param.tag : "Untagged") +
                                    (p.param.effect ? "" : "NoEffect");
                         });

class HitZoneTest : public EffectsFixture, public ::testing::WithParamInterface<bool> {};

// The counts grow by exactly one with each shot, so a bullet that registered twice on the same
// body would break the equality at once. The parameter switches destroyOnImpact, because a bullet
// that stays after its contact has more chances to hit again.
TEST_P(HitZoneTest, EachBulletHitsTheStruckActorOnceAndTheThirdKillsANextbot) {
    Nextbot& nextbot = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(0.0f, 0.0f, 10.0f));
    for (int shot = 1; shot <= 3; ++shot) {
        GameObject& bullet =
            Fire(content::BulletPrefab(), Vector3(0.0f, 1.0f, 0.0f), kAhead, 400.0f);
        bullet.GetComponent<Projectile>()->destroyOnImpact = GetParam();
        // The nextbot stands 10 units away, about 0.025 s of flight, so the shot is over before
        // the next one is fired.
        seconds(0.1f);
        EXPECT_EQ(Count("NextImpact"), shot) << "the body effect of shot " << shot;
        EXPECT_EQ(Velmora::Brackfield::HitFeed::Current().hits(), shot) << "for the hit marker";
        // The third hit kills and sets CurrDamg back to 0, so the running count matches the shot
        // number for the first two only.
        if (shot < 3) {
            EXPECT_EQ(nextbot.CurrDamg, shot);
        }
    }
    EXPECT_TRUE(nextbot.IsDead);
    EXPECT_EQ(nextbot.CurrDamg, 0);
    EXPECT_EQ(manager().CurrKill, 1);
}

INSTANTIATE_TEST_SUITE_P(Removal, HitZoneTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "AtImpact" : "AfterImpact"; });

TEST_F(ProjectileTest, BulletSetsOffTheScenery) {
    auto& target =
        *Instantiate(content::PopUpTargetPrefab(), Vector3(-3.0f, 0.0f, 8.0f), QuaternionIdentity())
             .GetComponentInChildren<Velmora::Brackfield::TargetScript>();
    auto& barrel = *Instantiate(content::ExplosiveBarrelPrefab(), Vector3(0.0f, 0.0f, 8.0f),
                                QuaternionIdentity())
                        .GetComponent<Velmora::Brackfield::ExplosiveBarrelScript>();
    auto& tank =
        *Instantiate(content::GasTankPrefab(), Vector3(3.0f, 0.0f, 8.0f), QuaternionIdentity())
             .GetComponent<Velmora::Brackfield::GasTankScript>();
    // Read before the shots, because the timer runs down once the tank is hit.
    const float fuse = tank.explosionTimer;
    for (float x : {-3.0f, 0.0f, 3.0f})
        Fire(content::BulletPrefab(), Vector3(x, 0.6f, 0.0f), kAhead, 400.0f);
    frames(3);
    EXPECT_TRUE(target.isHit);
    EXPECT_TRUE(barrel.explode);
    EXPECT_TRUE(tank.isHit);
    // Three frames may take a little off the timer, hence the margin of 0.1; a bullet that cut the
    // fuse short would take off more.
    EXPECT_GT(tank.explosionTimer, fuse - 0.1f) << "a bullet leaves the tank its own fuse";
}

// Bad templates are logged and lose nothing else.
TEST_F(ProjectileTest, EffectTemplateNeverSetIsLoggedAndTheBulletGoesOn) {
    Wall("Wall", "Concrete", Vector3(0.0f, 1.5f, kWallZ), Vector3(4.0f, 3.0f, 0.2f));
    Ref<GameObject> bullet = Fire(content::BulletPrefab(), kMuzzle, kAhead, 400.0f);
    // A list holding one empty Prefab is not the same as an empty list: there is an entry to show,
    // but nothing behind it, and that is what gets logged. It is replaced before the first frame,
    // ahead of the contact.
    bullet->GetComponent<Projectile>()->concreteImpactTemplates = {Prefab()};
    seconds(0.1f);
    EXPECT_TRUE(
        logged(LogType::Error, "Component Projectile on GameObject Bullet has missing references"));
    // The failed effect does not keep the bullet from being removed.
    EXPECT_FALSE(bullet);
}

// The counterpart to the template that was never set: with no entries at all there is nothing to
// report, so the log has to stay free of errors while the damage is still counted.
TEST_F(ProjectileTest, EmptyEffectListsShowNothingAndTheHitStillCounts) {
    Nextbot& nextbot = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(0.0f, 0.0f, 10.0f));
    // A body tagged "HitZone" without an actor: no damage, nothing else wrong.
    Wall("Dummy", "HitZone", Vector3(4.0f, 1.0f, 10.0f), Vector3(1.0f, 2.0f, 1.0f));
    for (float x : {0.0f, 4.0f}) {
        GameObject& bullet = Fire(content::BulletPrefab(), Vector3(x, 1.0f, 0.0f), kAhead, 400.0f);
        bullet.GetComponent<Projectile>()->NextTemplates.clear();
    }
    seconds(0.1f);
    EXPECT_EQ(nextbot.CurrDamg, 1);
    EXPECT_EQ(Count("NextImpact"), 0);
    // Both bullets are gone, including the one that struck the dummy with no actor behind it.
    EXPECT_EQ(Count("Bullet"), 0);
    EXPECT_EQ(Log::Count(LogType::Error), 0);
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

TEST_F(ProjectileTest, TemplateWithoutABodyCannotMoveAndSimplyExpires) {
    // Has a collider and the script but no Rigidbody, so Fire has nothing to give the speed to.
    // The lifetime of 0.5 s is then the one way left for it to end.
    const Prefab still("StillBullet", [](GameObject& root) {
        root.AddComponent<SphereCollider>().set_radius(0.03f);
        root.AddComponent<Projectile>().destroyAfter = 0.5f;
    });
    Ref<GameObject> bullet = Fire(still, kMuzzle, kAhead, 400.0f);
    seconds(0.4f);
    // Checked at 0.4 s, before the lifetime ends, and again at 0.6 s, after it. It is fatal
    // because the next line reads the bullet's transform.
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->transform().position(), kMuzzle);
    seconds(0.2f);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace nba::testing
