#pragma once
// A world with one animated object ("Arms") and a component on it that records the animation
// events it receives, in order.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "support/world_fixture.h"

namespace anim_test {

using namespace engine;

class EventRecorder : public Component {
public:
    std::vector<std::string> calls;  // "Name" or "Name(argument)"

    void Listen(const std::string& method) {
        RegisterMethod(
            method, Method([this, method](const std::string& argument) {
                calls.push_back(argument.empty() ? method : method + "(" + argument + ")");
            }));
    }
    int Count(const std::string& call) const {
        return int(std::count(calls.begin(), calls.end(), call));
    }
};

// Counts the entries and exits of the state it sits on, per animator copy.
class CountingBehaviour : public StateMachineBehaviour {
public:
    int entered = 0;
    int exited = 0;
    int lastLayer = -1;
    float enteredAtNormalizedTime = -1.0f;
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override {
        ++entered;
        lastLayer = layer;
        enteredAtNormalizedTime = info.normalizedTime;
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exited; }
};

class AnimFixture : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        LoadScene([](World&) {});
    }

    Animator& MakeAnimator(std::shared_ptr<RuntimeAnimatorController> controller,
                           const std::string& name = "Arms") {
        GameObject& go = world().CreateGameObject(name);
        recorder = &go.AddComponent<EventRecorder>();
        Animator& a = go.AddComponent<Animator>();
        a.set_runtimeAnimatorController(std::move(controller));
        return a;
    }

    // One frame of `dt` seconds; the animation phase advances every animator by it.
    void frame(float dt) { step(dt); }

    EventRecorder* recorder = nullptr;
};

}  // namespace anim_test
