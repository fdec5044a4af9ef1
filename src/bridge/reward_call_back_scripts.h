#pragma once
// The actions waiting for the next rewarded video. Each runs once when a reward arrives, in the
// order they were handed over; a video without reward leaves them waiting for the next one.
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/run_state.h"

struct RewardAction {
    std::function<void()> run;
    // Objects the action works on. When one of them is gone by the time the reward arrives (its
    // scene was left), the action is skipped.
    std::vector<engine::Ref<engine::Object>> needs;

    bool CanRun() const;
};

class RewardCallBackScripts {
public:
    static inline std::vector<RewardAction> MyRewardCallBack;

private:
    // The waiting actions are the run's: a new run starts with none.
    static inline const bool kForgottenWithTheRun =
        engine::RunState::Register([] { MyRewardCallBack.clear(); });
};
