#pragma once
// A mono signal at the synthesiser's rate, the buffer every recipe writes into, and the few
// operations on whole buffers (mixing, levels, fades, echoes) that recipes share.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace content::sounds {

// Enough for footsteps, shots and voices on a phone speaker; half the work of 44.1 kHz.
inline constexpr int kSampleRate = 22050;
// The loudest sample a finished clip holds: headroom below full scale, so clips never clip.
inline constexpr float kPeakLevel = 0.89f;

using Signal = std::vector<float>;

int Frames(float seconds);
float Seconds(int frames);
Signal Silence(float seconds);

// Adds `part` times `gain` into `into` starting `atSeconds` in; what runs past the end is cut.
void MixInto(Signal& into, std::span<const float> part, float atSeconds, float gain = 1.0f);
float Peak(std::span<const float> s);
float Rms(std::span<const float> s);
// Scales the signal so that its loudest sample is `peak` (a silent signal stays silent).
void Normalise(Signal& s, float peak = kPeakLevel);
// Short fades at both ends, so a clip starts and stops (and loops) without a click.
void FadeEdges(Signal& s, float seconds = 0.005f);
// Rounds off peaks the way an overdriven amplifier does (`drive` 1: gentle, 10: fuzz).
void Saturate(Signal& s, float drive);
// Takes out a constant offset (what a lopsided waveform or saturation leaves), which would only
// waste headroom.
void RemoveDc(Signal& s);
// A feedback echo: each repeat `delaySeconds` later and `feedback` as loud.
void Echo(Signal& s, float delaySeconds, float feedback, float wet);

// The finished clip: without offset, normalised to `peak`, with clean edges.
std::shared_ptr<engine::AudioClip> ToClip(std::string name, Signal s, float peak = kPeakLevel);

// The first `loopSeconds` of `s`, with what follows them faded into their start: played over
// and over, the end runs on into the start without a seam. `s` must be longer than the loop.
Signal CloseLoop(Signal s, float loopSeconds);
// A clip that loops: its mean taken out and normalised to `peak`, but no edge fades, which would
// dip at every turn; the recipe closes the loop itself (CloseLoop).
std::shared_ptr<engine::AudioClip> ToLoopClip(std::string name, Signal s, float peak = kPeakLevel);

}  // namespace content::sounds
