/*
 * Holds the process-wide volumes and multiplies them into the gain of a group. Both setters go
 * through Accept, so a stored volume stays within 0 to 1.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/run_state.h"

namespace engine {

namespace {

struct Volumes {
    float master = 1.0f;
    std::array<float, AudioMixer::kGroupCount> groups{1.0f, 1.0f};
};

// Created on first use, so it is ready even when called during static initialisation.
Volumes& Current() {
    static Volumes volumes;
    return volumes;
}

const bool kForgottenWithTheRun = RunState::Register([] { AudioMixer::Reset(); });

bool Accept(float& slot, float volume, const char* what) {
    // Tested first because std::clamp would let NaN through: its comparisons with NaN are all
    // false.
    if (std::isnan(volume)) {
        Debug::LogErrorf("AudioMixer: the {} volume cannot be NaN; it stays {}.", what, slot);
        return false;
    }
    slot = std::clamp(volume, 0.0f, 1.0f);
    return true;
}

// Keeps a group outside the enum within the array: a value of 7 uses index 1, the music slot.
size_t Index(AudioGroup group) {
    return std::min(size_t(group), size_t(AudioMixer::kGroupCount - 1));
}

}  // namespace

const char* ToString(AudioGroup group) {
    switch (group) {
        case AudioGroup::Effects:
            return "effects";
        case AudioGroup::Music:
            return "music";
    }
    return "unknown";
}

float AudioMixer::masterVolume() {
    return Current().master;
}

void AudioMixer::set_masterVolume(float volume) {
    Accept(Current().master, volume, "master");
}

float AudioMixer::volume(AudioGroup group) {
    return Current().groups[Index(group)];
}

void AudioMixer::set_volume(AudioGroup group, float volume) {
    Accept(Current().groups[Index(group)], volume, ToString(group));
}

float AudioMixer::Gain(AudioGroup group) {
    return Current().master * volume(group);
}

void AudioMixer::Reset() {
    Current() = Volumes{};
}

}  // namespace engine
