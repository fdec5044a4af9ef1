#pragma once
// Loudness over time: the percussive rise-and-decay of hits and shots, and the
// attack-decay-sustain-release shape of held notes and voices.
namespace content::sounds {

// Rises linearly for `attack` seconds, then falls by e every `decay` seconds.
float Percussive(float t, float attack, float decay);

// The same envelope sample by sample, one multiplication each (no exp per sample), for the
// long loops of the recipes.
class PercussiveEnvelope {
public:
    PercussiveEnvelope(float attack, float decay);
    float Next();

private:
    int attackFrames_;
    int frame_ = 0;
    float fall_;
    float level_ = 1.0f;
};

struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;  // level held after the decay, 0 to 1
    float release = 0.2f;
    // The level `t` seconds into a note held for `held` seconds (0 after its release).
    float At(float t, float held) const;
};

}  // namespace content::sounds
