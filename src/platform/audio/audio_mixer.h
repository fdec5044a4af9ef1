#pragma once
// The volume groups every sound plays in: a master volume over everything, and one volume per
// group (music, effects). A source names its group; its voices are heard at the source's own
// volume times its group's times the master volume, re-read at the end of every frame, so a
// settings slider moved during play is heard from the next frame the device mixes.
//
// One mixer per process: the player's settings belong to the program, not to a scene or world.
#include <array>

namespace engine {

enum class AudioGroup {
    Effects,  // shots, footsteps, voices of monsters, clicks, beeps
    Music,    // tunes
};

class AudioMixer {
public:
    static constexpr int kGroupCount = 2;

    // Volumes from 0 (muted) to 1 (as made). A value outside is clamped; one that is not a number
    // is refused with a logged error and the volume stays.
    static float masterVolume();
    static void set_masterVolume(float volume);
    static float volume(AudioGroup group);
    static void set_volume(AudioGroup group, float volume);

    static float musicVolume() { return volume(AudioGroup::Music); }
    static void set_musicVolume(float v) { set_volume(AudioGroup::Music, v); }
    static float effectsVolume() { return volume(AudioGroup::Effects); }
    static void set_effectsVolume(float v) { set_volume(AudioGroup::Effects, v); }

    // What a voice of `group` is multiplied by: the group's volume times the master volume.
    static float Gain(AudioGroup group);

    // Every volume back to 1 (also done when a run is reset).
    static void Reset();
};

const char* ToString(AudioGroup group);

}  // namespace engine
