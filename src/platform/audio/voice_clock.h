#pragma once
// A voice's play state and position on the frames' clock: advanced by each update's seconds and
// never read back from a sound card, so that what the game sees of its sounds (a one-shot that
// ended, a footstep to restart) is the same with a sound card, without one and in a replay.
#include "platform/audio/audio_device.h"

namespace engine {

struct VoiceClock {
    double length = 0.0;
    double position = 0.0;
    VoiceState state = VoiceState::Stopped;
    VoiceParams params;

    void Start(double clipLength, double offset, const VoiceParams& startParams);
    void Pause();
    void Resume();
    void Seek(double seconds);
    // Moves a playing voice on by `seconds` at its pitch; true when it ended in this advance (a
    // looping one wraps around instead).
    bool Advance(double seconds);
};

}  // namespace engine
