#include "hud/hit_marker.h"

#include <algorithm>

#include "kit/hit_feed.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progression/game_manager.h"

namespace Velmora::Brackfield::Interface {

namespace {

int KillsSoFar() {
    GameManager* manager = GameManager::instance.get();
    return manager ? manager->CurrKill : 0;
}

}  // namespace

void HitMarker::Start() {
    // What happened before this display came is not this display's to show.
    seenHits_ = HitFeed::Current().hits();
    seenKills_ = KillsSoFar();
    for (const auto& ref : ticks) {
        const engine::Image* tick = ref.get();
        const auto* rect = tick ? tick->GetComponent<engine::RectTransform>() : nullptr;
        placed_.push_back(rect ? rect->anchoredPosition() : engine::Vector2(0.0f));
    }
    Fade(0.0f);
}

void HitMarker::Update() {
    const int hits = HitFeed::Current().hits();
    const int kills = KillsSoFar();
    // A new match starts the counter again from 0: that is no kill.
    if (kills > seenKills_) {
        Show(true);
    } else if (hits > seenHits_) {
        Show(false);
    }
    seenHits_ = hits;
    seenKills_ = kills;
    // Real time: a pause right after the shot does not hold the flash on the screen.
    Fade(engine::Time::unscaledDeltaTime());
}

void HitMarker::Show(bool kill) {
    // A hit during a kill's flash does not shorten it.
    if (kill_ && left_ > 0.0f && !kill) return;
    kill_ = kill;
    left_ = kill ? kKillSeconds : kHitSeconds;
    for (const auto& ref : ticks)
        if (engine::Image* tick = ref.get()) tick->set_color(kill ? killColor : hitColor);
    Spread(kill ? kKillScale : 1.0f);
    if (engine::AudioSource* s = source.get()) {
        if (const auto& clip = kill ? killSound : hitSound) s->PlayOneShot(clip);
    }
}

void HitMarker::Spread(float scale) {
    for (size_t i = 0; i < ticks.size() && i < placed_.size(); ++i) {
        engine::Image* tick = ticks[i].get();
        auto* rect = tick ? tick->GetComponent<engine::RectTransform>() : nullptr;
        if (rect) rect->set_anchoredPosition(placed_[i] * scale);
    }
}

void HitMarker::Fade(float seconds) {
    left_ = std::max(0.0f, left_ - seconds);
    if (left_ <= 0.0f) kill_ = false;
    const float full = kill_ ? kKillSeconds : kHitSeconds;
    if (engine::CanvasGroup* g = group.get()) g->set_alpha(std::clamp(left_ / full, 0.0f, 1.0f));
}

}  // namespace Velmora::Brackfield::Interface
