#pragma once
// Shows that a shot struck: four short ticks around the crosshair flash and fade, white for a
// hit, larger and red for a kill, each with its sound. Once a frame it compares the world's hit
// feed and the game manager's kill counter with what it last saw.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace engine {
class AudioClip;
class AudioSource;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace Velmora::Brackfield::Interface {

class HitMarker : public engine::Component {
public:
    static constexpr float kHitSeconds = 0.25f;  // the hit's flash, fading out
    static constexpr float kKillSeconds = 0.5f;
    static constexpr float kKillScale = 1.6f;  // of the marker's size at a hit

    engine::Ref<engine::CanvasGroup> group;  // the ticks; hidden at alpha 0
    // The marks, placed about the centre as at a hit; a kill spreads them by kKillScale.
    std::vector<engine::Ref<engine::Image>> ticks;
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> hitSound;
    std::shared_ptr<engine::AudioClip> killSound;
    engine::Color hitColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color killColor{1.0f, 0.2f, 0.15f, 1.0f};

    void Start() override;
    void Update() override;

    // Seconds the marker still shows (0 when hidden), and whether it shows a kill.
    float showing() const { return left_; }
    bool showingKill() const { return kill_; }

private:
    void Show(bool kill);
    void Fade(float seconds);
    void Spread(float scale);

    std::vector<engine::Vector2> placed_;  // each tick's place at a hit
    int seenHits_ = 0;
    int seenKills_ = 0;
    float left_ = 0.0f;
    bool kill_ = false;
};

}  // namespace Velmora::Brackfield::Interface
