/*
 * Keeps one timer and requests an interstitial each time TargetTime has passed: Awake decides
 * which timer stays, Start sets the first reference time and FixedUpdate measures from it.
 */
#include "matches/time_game.h"

#include "bridge/ad_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

void TimeGame::Awake() {
    if (!instance)
        instance = this;
    else
        engine::Destroy(&gameObject());
    engine::DontDestroyOnLoad(gameObject());
}

void TimeGame::Start() {
    time = engine::Time::time();
    if (!(TargetTime > 0.0f)) {
        engine::Debug::LogError("TimeGame on '" + name() +
                                "': TargetTime must be positive; no interstitials are requested.");
    }
}

void TimeGame::FixedUpdate() {
    // A duplicate lives until the end of its first frame; it must not ask meanwhile.
    if (instance != this) return;
    const float now = engine::Time::time();
    timee = now;
    if (!(TargetTime > 0.0f) || now - time < TargetTime) return;
    // Counts from this step, not the due time: a request at 120.02 puts the next at 240.02.
    time = now;
    ADManager::Instance().ShowAD("Time");
}
