#pragma once
// One nextbot appearance (a data asset shared for the whole run).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AnimatorOverrideController;
class AudioClip;
class Sprite;
}  // namespace engine

class NextSkin {
public:
    // The asset's name; the saved profile refers to the item by it.
    std::string name;
    // The flat image that represents the nextbot.
    std::shared_ptr<engine::Sprite> spr;
    std::shared_ptr<engine::AudioClip> audioClip;
    // Optional replacement animations for the nextbot's state machine.
    std::shared_ptr<engine::AnimatorOverrideController> animator;
    bool IsBuy = false;
    int32_t BuyMoney = 0;
    // Show the first 3D model instead of the flat image.
    bool ModObj1 = false;
    // Show the second 3D model instead of the flat image (only without ModObj1).
    bool ModObj2 = false;
    bool ModObj3 = false;
};
