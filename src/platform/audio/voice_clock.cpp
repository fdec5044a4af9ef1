/*
 * Moves a voice between playing, paused and stopped, and keeps its position within the clip as
 * time advances.
 */
#include "platform/audio/voice_clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VoiceClock::Start(double clipLength, double offset, const VoiceParams& startParams) {
    length = clipLength;
    position = std::clamp(offset, 0.0, length);
    state = VoiceState::Playing;
    params = startParams;
}

void VoiceClock::Pause() {
    if (state == VoiceState::Playing) state = VoiceState::Paused;
}

void VoiceClock::Resume() {
    if (state == VoiceState::Paused) state = VoiceState::Playing;
}

void VoiceClock::Seek(double seconds) {
    position = std::clamp(seconds, 0.0, length);
}

bool VoiceClock::Advance(double seconds) {
    if (state != VoiceState::Playing) return false;
    // A negative pitch counts as 0, so it holds the position. With length 2, position 1.5 and 0.5
    // seconds at pitch 2, the sum is 2.5: a loop wraps to 0.5, others stop at 0.
    position += seconds * double(std::max(0.0f, params.pitch));
    if (position < length) return false;
    if (params.loop && length > 0.0) {
        position = std::fmod(position, length);
        return false;
    }
    state = VoiceState::Stopped;
    position = 0.0;
    return true;
}

}  // namespace engine
