/*
 * Tick rebuilds the cues from nothing: it filters the world's audio sources down to nextbot voices
 * out of view, ranks them by gain in heard_, then places them one by one, loudest first. shown_ is
 * both the number of filled slots and the index of the next one, and ClearOfShown reads placed_
 * only below it. It must therefore be zeroed before the loop and raised only once a slot is
 * complete. Slots from shown_ on are switched off at the end.
 */
#include "hud/voice_indicators.h"

#include <algorithm>

#include "character/character_behaviour.h"
#include "frontend/next_bot_info.h"
#include "hud/voice_cue.h"
#include "hud/voice_cue_mark.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progression/game_settings.h"
#include "progression/next_skin.h"

namespace Velmora::Brackfield::Interface {

namespace {

// The nextbot whose skin voice `source` is, or null.
const NextBotInfo* VoiceOf(engine::AudioSource& source) {
    if (!source.loop() || !source.isPlaying()) return nullptr;
    engine::GameObject& go = source.gameObject();
    if (go.CompareTag("Player")) return nullptr;
    const NextBotInfo* info = go.GetComponent<NextBotInfo>();
    // The source must be the very one the info holds, so another looping source on the same object
    // gives no second cue.
    return info && info->audioSource.get() == &source ? info : nullptr;
}

// Where the cue points: the middle of the flat image (or of the model in its place), not the
// feet, so a nextbot filling the view is not taken for one below it.
engine::Vector3 BodyOf(const NextBotInfo& info, const engine::AudioSource& voice) {
    const engine::SpriteRenderer* sprite = info.spriteRenderer.get();
    return sprite ? sprite->transform().position() : voice.transform().position();
}

}  // namespace

size_t VoiceIndicators::ListenForNextbots(const VoiceCueView& view) {
    const size_t room = std::min(slotCount, kMaxCues);
    size_t count = 0;
    engine::AudioSystem* audio = engine::World::current().FindSubsystem<engine::AudioSystem>();
    if (!audio || room == 0) return 0;
    for (engine::AudioSource* source : audio->sources()) {
        const NextBotInfo* info = VoiceOf(*source);
        if (!info) continue;
        const engine::Vector3 at = BodyOf(*info, *source);
        // Gain is taken at the camera's distance to the body, the same point the cue later aims
        // at.
        const float gain = source->DistanceGain(engine::Distance(at, view.position));
        if (gain < kHeardGain || InView(view, at)) continue;
        // Insertion into the few loudest, loudest first.
        size_t i = std::min(count, room - 1);
        // While there is room, i is one past the last entry; once full, it is the quietest entry,
        // and a newcomer that only equals it is dropped. With room 3 and gains 0.9, 0.5, 0.2, a
        // voice of 0.6 moves 0.5 to the last place, pushes out 0.2 and lands second.
        if (count == room && heard_[i].gain >= gain) continue;
        while (i > 0 && heard_[i - 1].gain < gain) {
            heard_[i] = heard_[i - 1];
            --i;
        }
        heard_[i] = {info, at, gain};
        count = std::min(count + 1, room);
    }
    return count;
}

engine::Vector2 VoiceIndicators::ClearOfShown(const VoiceCue& cue) const {
    // Nextbots on the same side would hide each other: a later (quieter) cue steps inwards,
    // away from its edge, until it is clear of the louder ones.
    engine::Vector2 at = cue.position;
    // Every step is tested against all shown cues again, since moving off one can run into
    // another. The tries are bounded, so the position after the last step is taken untested.
    for (size_t tries = 0; tries < kMaxCues; ++tries) {
        bool clear = true;
        for (size_t k = 0; k < shown_; ++k) {
            // Half the summed sizes is the sum of the two radii: sizes 60 and 40 overlap when
            // their centres are closer than 50.
            if (engine::Distance(at, placed_[k].position) < 0.5f * (cue.size + placed_[k].size)) {
                clear = false;
                break;
            }
        }
        if (clear) break;
        at -= cue.direction * cue.size;
    }
    return at;
}

void VoiceIndicators::HideFrom(size_t first) {
    for (size_t i = first; i < std::min(slotCount, kMaxCues); ++i)
        if (engine::RectTransform* rect = slots[i].rect.get())
            if (rect->gameObject().activeSelf()) rect->gameObject().SetActive(false);
}

void VoiceIndicators::Tick() {
    shown_ = 0;
    CharacterBehaviour* character = characterBehaviour.get();
    engine::Camera* camera = character ? character->GetCameraWorld() : nullptr;
    engine::RectTransform* area = gameObject().GetComponent<engine::RectTransform>();
    // Hiding everything here keeps last frame's cues from staying on screen.
    if (!camera || !area || !GameSettings::current().SoundCuesShown()) {
        HideFrom(0);
        return;
    }
    const engine::Transform& eye = camera->transform();
    const VoiceCueView view{.position = eye.position(),
                            .rotation = eye.rotation(),
                            .verticalFov = camera->fieldOfView(),
                            .aspect = camera->aspect(),
                            .halfExtent = area->rect().size() * 0.5f};
    const size_t heard = ListenForNextbots(view);
    for (size_t i = 0; i < heard; ++i) {
        VoiceCue cue = PlaceVoiceCue(view, heard_[i].position, heard_[i].gain);
        const Slot& slot = slots[shown_];
        engine::RectTransform* rect = slot.rect.get();
        VoiceCueMark* mark = slot.mark.get();
        // A skipped cue leaves shown_ alone, so the next voice takes the same slot and the filled
        // slots stay contiguous, as HideFrom needs.
        if (!cue.shown || !rect || !mark) continue;
        cue.position = ClearOfShown(cue);
        placed_[shown_] = {cue.position, cue.size};
        rect->set_anchoredPosition(cue.position);
        rect->set_sizeDelta(engine::Vector2(cue.size, cue.size));
        mark->set_color(cue.color);
        mark->direction = cue.direction;
        if (engine::Image* face = slot.face.get()) {
            const auto& skin = heard_[i].info->nextSkin;
            if (skin && face->sprite() != skin->spr) face->set_sprite(skin->spr);
            // Without a skin sprite only the face goes; the disc and its point still show the
            // direction.
            face->set_enabled(skin && skin->spr);
        }
        // Switched on only after its contents are set, so the slot does not appear with an earlier
        // cue's values.
        if (!rect->gameObject().activeSelf()) rect->gameObject().SetActive(true);
        ++shown_;
    }
    HideFrom(shown_);
}

}  // namespace Velmora::Brackfield::Interface
