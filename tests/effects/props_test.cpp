// The pop-up target folds down when hit and stands again; impact and explosion effects sound,
// flash and remove themselves.
#include <gmock/gmock.h>

#include "effects/explosion_script.h"
#include "effects/impact_script.h"
#include "effects/target_script.h"
#include "effects_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/render/light.h"

namespace nba::testing {
namespace {

using namespace engine;
using namespace Velmora::Brackfield;

using PropsTest = EffectsFixture;

// Degrees the plate leans back from upright.
float Lean(const TargetScript& target) {
    // The angle has no sign: 0 is upright and 90 is flat, whether the plate fell forwards or
    // backwards. The test therefore looks at the direction separately.
    return Angle(target.transform().up(), Vec3::up);
}

// Goes through a full cycle of hit, fold, wait and rise, then shoots again, since a target that
// stood up without becoming ready for hits would pass the first half.
TEST_F(PropsTest, PopUpTargetFoldsWhenHitAndStandsAgainToBeHitAnew) {
    GameObject& stand =
        Instantiate(content::PopUpTargetPrefab(), Vector3(0.0f, 0.0f, 8.0f), QuaternionIdentity());
    auto& target = *stand.GetComponentInChildren<TargetScript>();
    Fire(content::BulletPrefab(), Vector3(0.0f, 0.7f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), 400.0f);
    // The bullet needs about 0.02 s for the 8 units; the rest of the half second is for the fold
    // to finish.
    seconds(0.5f);
    EXPECT_TRUE(target.isHit);
    EXPECT_NEAR(Lean(target), 90.0f, 0.5f) << "flat";
    // The shot travels along +z, so a plate whose up vector points to +z has fallen with the shot.
    EXPECT_GT(target.transform().up().z, 0.99f) << "fallen back, away from the shooter";
    // Together with the half second already spent this goes past downTime, which leaves time for
    // the plate to rise fully.
    seconds(target.downTime);
    EXPECT_FALSE(target.isHit);
    EXPECT_NEAR(Lean(target), 0.0f, 0.5f) << "standing";
    Fire(content::BulletPrefab(), Vector3(0.0f, 0.7f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), 400.0f);
    seconds(0.5f);
    EXPECT_TRUE(target.IsDown()) << "down again";
}

TEST_F(PropsTest, ImpactSoundsOnceAndRemovesItselfAfterItsTimer) {
    Ref<GameObject> impact(Instantiate(content::ImpactPrefab(content::Surface::Metal),
                                       Vector3(0.0f, 1.0f, 0.0f), QuaternionIdentity()));
    auto& script = *impact->GetComponent<ImpactScript>();
    frames();
    EXPECT_TRUE(script.audioSource->isPlaying());
    // Accepts any clip from the list, so the test does not depend on which one was picked.
    EXPECT_THAT(script.impactSounds, ::testing::Contains(script.audioSource->clip()));
    // Alive just before the timer ends and gone 0.1 s later: removal that comes too early fails as
    // surely as removal that comes too late.
    stepUntilJustBefore(script.despawnTimer);
    EXPECT_TRUE(impact);
    seconds(0.1f);
    EXPECT_FALSE(impact);
}

TEST_F(PropsTest, ExplosionFlashesBrieflyBangsAndRemovesItself) {
    Ref<GameObject> explosion(
        Instantiate(content::ExplosionPrefab(), Vector3(0.0f, 1.0f, 0.0f), QuaternionIdentity()));
    auto& script = *explosion->GetComponent<ExplosionScript>();
    EXPECT_FALSE(script.lightFlash->enabled()) << "dark until it goes off";
    frames();
    EXPECT_TRUE(script.lightFlash->enabled());
    EXPECT_TRUE(script.audioSource->isPlaying());
    seconds(script.lightDuration + 0.05f);
    EXPECT_FALSE(script.lightFlash->enabled());
    // About lightDuration + 0.05 has passed since the first frame, so this stops some 0.15 s
    // before despawnTime. The 0.3 s that follow end about 0.15 s after it.
    stepUntilJustBefore(now() + script.despawnTime - script.lightDuration - 0.2f);
    EXPECT_TRUE(explosion);
    seconds(0.3f);
    EXPECT_FALSE(explosion);
}

// Looks up each template and also builds it, since a template registered under one name could
// still produce an object with another.
TEST_F(PropsTest, EveryTemplateIsFoundByItsName) {
    content::RegisterProjectileTemplates();
    for (const char* name : {"Bullet", "ExplosiveProjectile", "HandGrenade", "Explosion",
                             "BloodImpact", "MetalImpact", "DirtImpact", "ConcreteImpact",
                             "NextImpact", "ExplosiveBarrel", "GasTank", "PopUpTarget"}) {
        const Prefab found = Prefab::Find(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(Instantiate(found, Vector3(0.0f), QuaternionIdentity()).name(), name);
    }
}

}  // namespace
}  // namespace nba::testing
