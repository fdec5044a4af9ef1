#pragma once
// Simple CPU particles: emitted in bursts (Emit) or at a rate while playing, flying in a cone
// around the object's forward axis, fading out over their lifetime; drawn as camera-facing
// quads (additive by default).
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_2d.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    float startLifetime() const { return startLifetime_; }  // seconds
    void set_startLifetime(float seconds) { startLifetime_ = seconds; }
    float startSpeed() const { return startSpeed_; }  // units per second
    void set_startSpeed(float speed) { startSpeed_ = speed; }
    float startSize() const { return startSize_; }  // world units across
    void set_startSize(float size) { startSize_ = size; }
    Color startColor() const { return startColor_; }
    void set_startColor(Color color) { startColor_ = color; }
    float gravityModifier() const { return gravityModifier_; }  // times 9.81 downwards
    void set_gravityModifier(float modifier) { gravityModifier_ = modifier; }
    // Degrees from the forward axis (180: every direction).
    float coneAngle() const { return coneAngle_; }
    void set_coneAngle(float degrees) { coneAngle_ = degrees; }
    float emissionRate() const { return emissionRate_; }  // per second while playing
    void set_emissionRate(float rate) { emissionRate_ = rate; }
    int maxParticles() const { return maxParticles_; }
    void set_maxParticles(int count) { maxParticles_ = count; }
    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool play) { playOnAwake_ = play; }
    bool simulateInWorldSpace() const { return simulateInWorldSpace_; }
    void set_simulateInWorldSpace(bool world) { simulateInWorldSpace_ = world; }

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Emits `count` particles now (up to maxParticles alive).
    void Emit(int count);
    void Clear() { particles_.clear(); }
    int particleCount() const { return int(particles_.size()); }

    void Awake() override;
    void Update() override;
    // Advances the particles by `dt` seconds (Update does it with the frame time).
    void Simulate(float dt);

    Bounds localBounds() const override;
    void Collect(const CameraView& view, std::vector<DrawItem>& out) override;
    void HashDrawState(DrawStateHash& hash) const override;

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    float startLifetime_ = 1.0f;
    float startSpeed_ = 5.0f;
    float startSize_ = 0.2f;
    Color startColor_ = Color::white();
    float gravityModifier_ = 0.0f;
    float coneAngle_ = 25.0f;
    float emissionRate_ = 0.0f;
    int maxParticles_ = 1000;
    bool playOnAwake_ = true;
    bool simulateInWorldSpace_ = true;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitDebt_ = 0.0f;
    Mesh quads_;
};

}  // namespace engine
