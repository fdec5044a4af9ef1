#include <gtest/gtest.h>

#include <cmath>

#include "content/first_person_weapons.h"
#include "first_person_fixture.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace {

using namespace nba::testing;

// Held aim, for each firearm of the inventory: the sight line sits on the view's centre and the
// arms stay out of the middle of the screen.
class FirstPersonAimTest : public FirstPersonFixture {
protected:
    // Distance of `world` from the view's centre through `camera`, in screen heights.
    static float OffCentre(const engine::Camera& camera, const engine::Vector3& world) {
        const engine::Vector3 v = camera.WorldToViewportPoint(world);
        return std::hypot((v.x - 0.5f) * camera.aspect(), v.y - 0.5f);
    }

    // Whether a renderer's box, seen through `camera`, covers the square of half side `half`
    // (in screen heights) around the view's centre.
    static bool CoversCentre(const engine::Camera& camera, const engine::Renderer& r, float half) {
        const engine::Bounds b = r.bounds();
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 p(corner & 1 ? b.max().x : b.min().x,
                                    corner & 2 ? b.max().y : b.min().y,
                                    corner & 4 ? b.max().z : b.min().z);
            const engine::Vector3 v = camera.WorldToViewportPoint(p);
            if (v.z <= 0.0f) continue;
            const float s[2] = {(v.x - 0.5f) * camera.aspect(), v.y - 0.5f};
            for (int i = 0; i < 2; ++i) {
                lo[i] = std::min(lo[i], s[i]);
                hi[i] = std::max(hi[i], s[i]);
            }
        }
        return lo[0] < half && hi[0] > -half && lo[1] < half && hi[1] > -half;
    }
};

TEST_F(FirstPersonAimTest, AimingPutsEachWeaponsSightOnTheCentreWithTheArmsAside) {
    BuildPlayer();
    const engine::Camera& depth = *character->GetCameraDepth();
    const engine::Camera& view = *character->GetCameraWorld();
    engine::Transform* arms = depth.transform().Find("Arms");
    ASSERT_NE(arms, nullptr);
    const auto& weapons = content::WeaponDefinitions();
    for (size_t slot = 1; slot < weapons.size(); ++slot) {
        if (weapons[slot].kind == content::WeaponKind::PhysicsGun) continue;
        SCOPED_TRACE(weapons[slot].name);
        EquipNow(int(slot));
        ASSERT_EQ(weapon().name(), weapons[slot].name);
        MouseDown("rightButton");
        seconds(1.5f);
        ASSERT_TRUE(character->IsAiming());
        engine::Transform* sight = weapon().transform().Find(content::kWeaponSightName);
        ASSERT_NE(sight, nullptr);
        const float off = OffCentre(depth, sight->position());
        EXPECT_LT(off, 0.02f);
        // The same through the world camera, whose picture the crosshair sits on.
        EXPECT_LT(OffCentre(view, sight->position()), 0.02f);
        for (const char* side : {"Arm Left", "Arm Right"}) {
            for (auto* r :
                 arms->Find(side)->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
                EXPECT_FALSE(CoversCentre(depth, *r, 0.1f)) << side << " / " << r->name();
            }
        }
        MouseUp("rightButton");
        seconds(0.5f);
    }
}

}  // namespace
