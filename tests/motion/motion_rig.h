#pragma once
// A first-person rig for the motion tests: the character's stand-ins with an arms state machine
// and a feel manager, one weapon with its item data, and a camera and an item applier. Curves
// are straight ramps (value = slope × time) so that a target reads back as slope × time.
#include <functional>
#include <memory>

#include "arms_parameters.h"
#include "motion/feel_manager.h"
#include "motion/item_animation_data.h"
#include "motion/motion_applier.h"
#include "support/first_person_doubles.h"
#include "support/world_fixture.h"

namespace nba::testing {

namespace fpm = Velmora::Brackfield;

// Three straight curves from `from` to `to` with `keys` keys each, of the given slopes.
inline std::vector<engine::AnimationCurve> Ramps(engine::Vector3 slopes, float from, float to,
                                                 int keys) {
    std::vector<engine::AnimationCurve> out;
    for (int axis = 0; axis < 3; ++axis) {
        engine::AnimationCurve c;
        for (int k = 0; k < keys; ++k) {
            const float t = from + (to - from) * float(k) / float(keys - 1);
            c.AddKey(engine::Keyframe(t, slopes[axis] * t, slopes[axis], slopes[axis]));
        }
        out.push_back(c);
    }
    return out;
}

inline std::shared_ptr<Velmora::ACurves> RampCurves(engine::Vector3 location,
                                                    engine::Vector3 rotation, float from = -10.0f,
                                                    float to = 10.0f, int keys = 3) {
    auto c = std::make_shared<Velmora::ACurves>();
    c->locationCurves = Ramps(location, from, to, keys);
    c->rotationCurves = Ramps(rotation, from, to, keys);
    return c;
}

class MotionRig : public WorldFixture {
protected:
    FirstPersonDoubles fp;
    engine::Animator* arms = nullptr;
    fpm::FeelManager* feelManager = nullptr;
    fpm::ItemAnimationData* itemData = nullptr;
    fpm::MotionApplier* cameraApplier = nullptr;
    fpm::MotionApplier* itemApplier = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::GameObject* itemObject = nullptr;
    std::shared_ptr<fpm::FeelPreset> preset = [] {
        auto p = std::make_shared<fpm::FeelPreset>();
        p->cameraFeel = std::make_shared<fpm::Feel>();
        p->itemFeel = std::make_shared<fpm::Feel>();
        return p;
    }();

    // Builds the rig; `add` places the motions under test (their fields set before they wake).
    void Build(const std::function<void(engine::World&)>& add) {
        LoadScene([&](engine::World& w) {
            auto& player = w.CreateGameObject("Player");
            auto& weapon = w.CreateGameObject("Weapon");
            weapon.transform().SetParent(&player.transform());
            fp.Build(player, weapon);
            arms = &player.AddComponent<engine::Animator>();
            arms->set_runtimeAnimatorController(ArmsParameters());
            feelManager = &player.AddComponent<fpm::FeelManager>();
            feelManager->preset = preset;
            itemData = &weapon.AddComponent<fpm::ItemAnimationData>();
            cameraObject = &w.CreateGameObject("Camera");
            cameraApplier = &cameraObject->AddComponent<fpm::MotionApplier>();
            itemObject = &w.CreateGameObject("Item");
            itemApplier = &itemObject->AddComponent<fpm::MotionApplier>();
            add(w);
        });
    }

    fpm::Feel& feel(fpm::MotionType type) {
        return type == fpm::MotionType::Camera ? *preset->cameraFeel : *preset->itemFeel;
    }
    engine::GameObject& applierObject(fpm::MotionType type) {
        return type == fpm::MotionType::Camera ? *cameraObject : *itemObject;
    }
    void SetArms(bool running, bool aim, bool crouching) {
        arms->SetBool("Running", running);
        arms->SetBool("Aim", aim);
        arms->SetBool("Crouching", crouching);
    }
};

}  // namespace nba::testing
