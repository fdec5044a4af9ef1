#pragma once
// Shows, at the edge of the view, where the nextbots are that the player would hear: one cue
// for each nextbot voice that carries to the player's ears and is not in view, the loudest
// first, up to the number of authored slots. It follows the player's "声音提示" setting (off,
// on, or only while the sound is off).
//
// A nextbot voice is the playing, looping source that the nextbot's skin holder plays its
// skin's sound on; the player's own nextbot body is not one. Each frame walks the world's
// sources and fills the slots in place: nothing is allocated while a match runs.
#include <array>
#include <cstddef>

#include "hud/element.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class NextBotInfo;

namespace Velmora::Brackfield::Interface {

class VoiceCueMark;
struct VoiceCue;
struct VoiceCueView;

class VoiceIndicators : public Element {
public:
    static constexpr size_t kMaxCues = 8;

    // One cue on screen: its element (a child of this one, centred), the disc and the face.
    struct Slot {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<VoiceCueMark> mark;
        engine::Ref<engine::Image> face;
    };
    // Authored; at most kMaxCues are used.
    std::array<Slot, kMaxCues> slots;
    size_t slotCount = 0;

    void Tick() override;
    // The cues shown in the last frame.
    size_t shownCount() const { return shown_; }

private:
    struct Heard {
        const NextBotInfo* info = nullptr;
        engine::Vector3 position;
        float gain = 0.0f;
    };
    // The loudest voices of this frame heard from out of view, loudest first; returns how many.
    size_t ListenForNextbots(const VoiceCueView& view);
    void HideFrom(size_t first);
    // `cue`'s position, moved inwards off the cues already shown this frame.
    engine::Vector2 ClearOfShown(const VoiceCue& cue) const;

    std::array<Heard, kMaxCues> heard_{};
    struct Placed {
        engine::Vector2 position;
        float size = 0.0f;
    };
    std::array<Placed, kMaxCues> placed_{};
    size_t shown_ = 0;
};

}  // namespace Velmora::Brackfield::Interface
