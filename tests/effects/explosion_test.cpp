// Explosions: the explosive projectile's blast gives three hits to every actor body in reach, the
// hand grenade's pushes bodies and sets off props but damages nobody, barrels and gas tanks go
// off in a chain, and a missing explosion template is logged while the blast still happens.
#include <gmock/gmock.h>

#include "effects/explosion_script.h"
#include "effects/explosive_barrel_script.h"
#include "effects/gas_tank_script.h"
#include "effects/grenade_script.h"
#include "effects/projectile_script.h"
#include "effects/target_script.h"
#include "effects_fixture.h"
#include "kit/hit_feed.h"
#include "platform/render/light.h"

namespace nba::testing {
namespace {

using namespace engine;
using namespace Velmora::Brackfield;

// Every test builds a small scene with the fixture's helpers, lets game time run, then reads what
// is left: live objects named "Explosion", damage and death on the actors, the speed of loose
// crates. Things expected to vanish are held by Ref, which turns false once the object is
// destroyed; things read afterwards by pointer or reference must still exist then. Shells are
// fired at speed 0 because their own script pushes them, while bullets get their speed from Fire.
// Time windows are set tightly around fuses and delays, so changing those in a template moves the
// checks too.
constexpr Vector3 kAhead(0.0f, 0.0f, 1.0f);

using ExplosionTest = EffectsFixture;

TEST_F(ExplosionTest, ExplosiveProjectileGivesThreeHitsToEveryActorBodyInItsBlast) {
    // Plain pointers, read again after the deaths, so a killed nextbot has to stay in the world at
    // least until the checks below.
    std::vector<Nextbot*> near;
    for (float x : {-3.0f, 0.0f, 3.0f})
        near.push_back(&Spawn<Nextbot>(content::NextbotPrefab(), Vector3(x, 0.0f, 10.0f)));
    // About 22 units from the middle nextbot at (0, 0, 10), where the shell strikes: 20 across and
    // 10 deep.
    Nextbot& far = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(-20.0f, 0.0f, 20.0f));
    // Spans x 1.25 to 1.75, clear of the shell's path along x = 0, so only the blast can move it.
    // The blast comes from its left, hence the push towards +x.
    Rigidbody& crate = Crate(Vector3(1.5f, 0.25f, 8.0f));
    Ref<GameObject> shell =
        Fire(content::ExplosiveProjectilePrefab(), Vector3(0.0f, 1.0f, 0.0f), kAhead, 0.0f);
    seconds(0.5f);
    for (Nextbot* n : near) EXPECT_TRUE(n->IsDead) << "each one dies of its three hits";
    EXPECT_EQ(manager().CurrKill, 3);
    // Counts strikes, not damage: three bodies give 3 marks, although each strike carries three
    // hits.
    EXPECT_EQ(Velmora::Brackfield::HitFeed::Current().hits(), 3) << "one strike each, marked";
    EXPECT_FALSE(far.IsDead);
    EXPECT_EQ(far.CurrDamg, 0) << "out of reach";
    EXPECT_GT(crate.velocity().x, 0.5f) << "pushed away from the blast";
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_FALSE(shell) << "destroyed once its blast struck actors";
}

TEST_F(ExplosionTest, ExplosiveProjectileStrikingThePlayerPassesWithoutExploding) {
    // Only the tag makes this box a player; no character is registered with the game-mode service.
    // Its near face is at z = 4.75.
    Wall("Someone", "Player", Vector3(0.0f, 1.0f, 5.0f), Vector3(1.0f, 2.0f, 0.5f));
    GameObject& shell =
        Fire(content::ExplosiveProjectilePrefab(), Vector3(0.0f, 1.0f, 0.0f), kAhead, 0.0f);
    auto& script = *shell.GetComponent<ProjectileScript>();
    seconds(0.15f);
    // The two checks below would also pass for a shell that never reached the box, so the lost
    // speed is what proves the contact.
    EXPECT_LT(shell.GetComponent<Rigidbody>()->velocity().z, 50.0f) << "it did meet them";
    EXPECT_FALSE(script.hasCollided);
    EXPECT_EQ(Count("Explosion"), 0);
}

TEST_F(ExplosionTest, ExplosiveProjectileLeavesThroughThePlayersOwnColliderUndeflected) {
    // Weapons fire from the camera, inside the player's capsule.
    PlayerCharacterAt(Vector3(0.3f, 1.0f, 0.0f));
    // The near face is at z = 11.85, half the 0.3 thickness before the centre, which is where the
    // explosion is expected.
    Wall("Wall", "Concrete", Vector3(0.0f, 1.0f, 12.0f), Vector3(6.0f, 3.0f, 0.3f));
    // Starts 0.3 from the axis of a capsule with radius 0.4, so inside it and off centre. A
    // collision with it would push the shell sideways and show up in x.
    Fire(content::ExplosiveProjectilePrefab(), Vector3(0.0f, 1.5f, 0.0f), kAhead, 0.0f);
    seconds(0.5f);
    ASSERT_EQ(Count("Explosion"), 1);
    const Vector3 at = Objects("Explosion").front()->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 0.05f) << "straight on";
    EXPECT_NEAR(at.z, 12.0f - 0.15f, 0.1f) << "on the wall";
}

TEST_F(ExplosionTest, ExplosiveProjectileStrikingAStandingTargetExplodesTwiceAndKnocksItDown) {
    auto& target =
        *Instantiate(content::PopUpTargetPrefab(), Vector3(0.0f, 0.0f, 8.0f), QuaternionIdentity())
             .GetComponentInChildren<TargetScript>();
    Fire(content::ExplosiveProjectilePrefab(), Vector3(0.0f, 0.7f, 0.0f), kAhead, 0.0f);
    seconds(0.3f);
    EXPECT_TRUE(target.isHit);
    EXPECT_EQ(Count("Explosion"), 2) << "a second one for the target it struck";
}

TEST_F(ExplosionTest, PropelledProjectileDestroysItselfWithAnExplosionThatHarmsNobody) {
    // Built here so that the timings belong to the test: explosion 0.5 s after the start, removal
    // 0.2 s later. Without gravity the shot stays at its height and meets no floor.
    const Prefab propelled("Propelled", [](GameObject& root) {
        root.AddComponent<SphereCollider>().set_radius(0.1f);
        root.AddComponent<Rigidbody>().set_useGravity(false);
        ProjectileScript& script = root.AddComponent<ProjectileScript>();
        script.useConstantForce = true;
        script.constantForceSpeed = 50.0f;
        script.explodeAfter = 0.5f;
        script.destroyDelay = 0.2f;
        script.explosionTemplate = content::ExplosionPrefab();
    });
    Nextbot& nextbot = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(3.0f, 0.0f, 0.0f));
    Ref<GameObject> shot = Fire(propelled, Vector3(0.0f, 5.0f, 0.0f), kAhead, 0.0f);
    // The waits add up around the two deadlines: three frames plus 0.45 s is still short of 0.5,
    // another 0.1 passes it, and a further 0.3 passes the removal at 0.7. This needs three frames
    // to take less than 0.05 s.
    frames(3);
    EXPECT_GT(shot->GetComponent<Rigidbody>()->velocity().z, 0.5f) << "one push at its first step";
    EXPECT_TRUE(shot->GetComponent<ProjectileScript>()->hasStartedExplode);
    seconds(0.45f);
    EXPECT_EQ(Count("Explosion"), 0);
    seconds(0.1f);
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_TRUE(shot->GetComponent<Collider>()->isTrigger()) << "spent, lingering";
    seconds(0.3f);
    EXPECT_FALSE(shot);
    EXPECT_EQ(nextbot.CurrDamg, 0);
}

TEST_F(ExplosionTest, GrenadeExplodesAtItsFusePushingBodiesButDamagingNobody) {
    // Thrown at the floor, it comes to rest near where it lands.
    Ref<GameObject> grenade = Fire(content::HandGrenadePrefab(), Vector3(0.0f, 1.0f, 0.0f),
                                   Vector3(0.0f, -1.0f, 0.0f), 0.0f);
    // Nearer than the crate at 3 units that the blast does push, so its lack of damage cannot be
    // put down to distance.
    Nextbot& nextbot = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(2.0f, 0.0f, 0.0f));
    auto& barrel = *Instantiate(content::ExplosiveBarrelPrefab(), Vector3(0.0f, 0.0f, -4.0f),
                                QuaternionIdentity())
                        .GetComponent<ExplosiveBarrelScript>();
    Rigidbody& nearCrate = Crate(Vector3(-3.0f, 0.25f, 0.0f));
    Rigidbody& farCrate = Crate(Vector3(-15.0f, 0.25f, 0.0f));
    // The two waits bracket the fuse: nothing at 4.9 s, all over at 5.05 s.
    seconds(4.9f);
    ASSERT_TRUE(grenade);
    EXPECT_LT(Magnitude(grenade->transform().position() - Vector3(0.0f, 0.07f, 0.0f)), 2.0f)
        << "at rest near where it landed";
    EXPECT_EQ(Count("Explosion"), 0);
    EXPECT_FALSE(barrel.explode);
    // Kept short because the barrel set off here has a blast of its own, which does hurt actors.
    // Waiting longer could damage the nextbot by the barrel and destroy the barrel before its flag
    // is read.
    seconds(0.15f);
    EXPECT_FALSE(grenade) << "gone at the end of its fuse";
    // At least one, not exactly one, since the barrel may add its own.
    ASSERT_GE(Count("Explosion"), 1);
    EXPECT_NEAR(Objects("Explosion").front()->transform().position().y, 0.0f, 0.01f)
        << "on the ground below";
    EXPECT_LT(nearCrate.velocity().x, -0.5f) << "pushed away";
    // An exact comparison, so the crate must have come fully to rest by then.
    EXPECT_EQ(farCrate.velocity(), Vec3::zero) << "beyond the radius";
    EXPECT_TRUE(barrel.explode) << "props are set off";
    EXPECT_EQ(nextbot.CurrDamg, 0) << "a grenade hits no actor";
    EXPECT_FALSE(nextbot.IsDead);
}

TEST_F(ExplosionTest, BarrelsGoOffOneAfterAnotherAndKillWhatStandsBeside) {
    std::vector<Ref<GameObject>> row;
    // Neighbours are 3 apart, near enough for one blast to set off the next. The barrel at x = 22
    // is 13 from the last of the row.
    for (float x : {0.0f, 3.0f, 6.0f, 9.0f})
        row.emplace_back(Instantiate(content::ExplosiveBarrelPrefab(), Vector3(x, 0.0f, 10.0f),
                                     QuaternionIdentity()));
    Ref<GameObject> apart(Instantiate(content::ExplosiveBarrelPrefab(), Vector3(22.0f, 0.0f, 10.0f),
                                      QuaternionIdentity()));
    // Stands 2 from the last barrel, 5 from the third and 8 from the second.
    Nextbot& beside = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(11.0f, 0.0f, 10.0f));
    // Aimed along x = 0, so it strikes only the first barrel; the others can go off only through
    // the chain.
    Fire(content::BulletPrefab(), Vector3(0.0f, 0.5f, 0.0f), kAhead, 400.0f);
    while (row.front() && now() < 1.0f) frames();
    // The loop above steps frame by frame to stop as soon as the first barrel is gone, before the
    // chain reaches the last. Its time limit turns a barrel that never goes off into this failure
    // instead of an endless loop.
    ASSERT_FALSE(row.front()) << "the shot barrel went off";
    EXPECT_TRUE(row.back()) << "the last one not yet: the chain takes its time";
    seconds(2.0f);
    for (const auto& barrel : row) EXPECT_FALSE(barrel);
    // One for each barrel of the row. Count sees live objects only, so the first explosion must
    // still exist after the 2 s wait.
    EXPECT_EQ(Count("Explosion"), 4);
    EXPECT_TRUE(beside.IsDead);
    // Each blast that reaches it (the last two barrels' do) counts the kill of its three hits.
    EXPECT_GE(manager().CurrKill, 1);
    EXPECT_TRUE(apart) << "out of every blast's reach";
}

TEST_F(ExplosionTest, ShotGasTankVentsFliesAndExplodesWhenItsTimerRunsOut) {
    GameObject& tank =
        Instantiate(content::GasTankPrefab(), Vector3(0.0f, 0.0f, 8.0f), QuaternionIdentity());
    Ref<GameObject> handle(tank);
    auto& script = *tank.GetComponent<GasTankScript>();
    // Read before the shot, while the tank is untouched, and used for the windows below instead of
    // a fixed number.
    const float fuse = script.explosionTimer;
    Fire(content::BulletPrefab(), Vector3(0.0f, 0.5f, 0.0f), kAhead, 400.0f);
    seconds(0.1f);
    ASSERT_TRUE(script.isHit);
    // Taken a little after the real hit: 8 units at 400 a second need about 0.02 s, while this is
    // 0.1 s after the shot. Taking 0.1 off again below stops at about the fuse's length after the
    // shot, just before the tank is due at fuse + 0.02; the next 0.2 s goes past it.
    const float hitAt = now();
    stepUntilJustBefore(hitAt + fuse - 0.1f);
    // Must come before the plain reference is used, which would dangle if the tank had already
    // gone off.
    ASSERT_TRUE(handle);
    EXPECT_GT(tank.transform().position().y, 1.0f) << "thrust off the floor by its gas";
    EXPECT_EQ(Count("Explosion"), 0);
    seconds(0.2f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Count("Explosion"), 1);
}

TEST_F(ExplosionTest, BlastReachingAGasTankSetsItOffAtOnce) {
    GameObject& barrel = Instantiate(content::ExplosiveBarrelPrefab(), Vector3(0.0f, 0.0f, 8.0f),
                                     QuaternionIdentity());
    Ref<GameObject> tank(
        Instantiate(content::GasTankPrefab(), Vector3(2.0f, 0.0f, 8.0f), QuaternionIdentity()));
    // Sets the barrel off without a bullet, so the tank 2 units away can only be triggered by the
    // blast.
    barrel.GetComponent<ExplosiveBarrelScript>()->explode = true;
    seconds(0.4f);
    EXPECT_FALSE(tank) << "within a moment of the barrel";
    // One from the barrel and one from the tank.
    EXPECT_EQ(Count("Explosion"), 2);
}

// A missing explosion template is logged; the blast goes on without its effect.
struct Missing {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Builds the exploder with its template emptied and returns it still alive; the test lets time
    // run only afterwards.
    std::function<GameObject&(EffectsFixture&)> make;
    // Compared with the log text, so it must match the component name written there exactly.
    const char* component;
};
// GoogleTest finds this by argument-dependent lookup; without it, failures would show the
// parameter as raw bytes.
void PrintTo(const Missing& c, std::ostream* os) {
    *os << c.name;
}

class MissingExplosionTest : public ExplosionTest, public ::testing::WithParamInterface<Missing> {
public:
    using EffectsFixture::Fire;
};

TEST_P(MissingExplosionTest, IsLoggedAndTheBlastStillHappens) {
    const Vector3 start(1.5f, 0.25f, 0.0f);
    Rigidbody& crate = Crate(start);
    GameObject& thing = GetParam().make(*this);
    // Copied before time runs, because the object may be destroyed by the time the message is
    // checked.
    const std::string object = thing.name();
    // Must outlast the slowest case, the grenade, whose fuse ends at about 5 s.
    seconds(5.5f);
    EXPECT_TRUE(logged(LogType::Error, std::string("Component ") + GetParam().component +
                                           " on GameObject " + object + " has missing references"));
    // Measures distance moved, not speed, since the crate may have come to rest again long after
    // an early blast.
    EXPECT_GT(engine::Distance(crate.transform().position(), start), 0.3f) << "pushed all the same";
    EXPECT_EQ(Count("Explosion"), 0);
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Exploders, MissingExplosionTest,
    ::testing::Values(Missing{"ExplosiveProjectile",
                              [](EffectsFixture& f) -> GameObject& {
                                  // Pointed down from a height of 1, so it strikes the floor 1.5
                                  // units beside the crate.
                                  GameObject& shell =
                                      Instantiate(content::ExplosiveProjectilePrefab(),
                                                  Vector3(0.0f, 1.0f, 0.0f),
                                                  LookRotation(Vector3(0.0f, -1.0f, 0.0f)));
                                  // Changes this instance only, before its first step, so the
                                  // script never runs with the template in place.
                                  shell.GetComponent<ProjectileScript>()->explosionTemplate =
                                      Prefab();
                                  (void)f;
                                  return shell;
                              },
                              "ProjectileScript"},
                      Missing{"HandGrenade",
                              [](EffectsFixture&) -> GameObject& {
                                  GameObject& grenade = Instantiate(
                                      content::HandGrenadePrefab(), Vector3(0.0f, 0.5f, 0.0f),
                                      LookRotation(Vector3(0.0f, -1.0f, 0.0f)));
                                  grenade.GetComponent<GrenadeScript>()->explosionTemplate =
                                      Prefab();
                                  return grenade;
                              },
                              "GrenadeScript"},
                      Missing{"ExplosiveBarrel",
                              [](EffectsFixture&) -> GameObject& {
                                  GameObject& barrel =
                                      Instantiate(content::ExplosiveBarrelPrefab(), Vector3(0.0f),
                                                  QuaternionIdentity());
                                  auto& script = *barrel.GetComponent<ExplosiveBarrelScript>();
                                  script.explosionTemplate = Prefab();
                                  // Starts the barrel without a shot; the template is already
                                  // empty when the script first sees the flag.
                                  script.explode = true;
                                  return barrel;
                              },
                              "ExplosiveBarrelScript"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nba::testing
