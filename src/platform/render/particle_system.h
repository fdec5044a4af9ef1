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

    float startLifetime = 1.0f;  // seconds
    float startSpeed = 5.0f;     // units per second
    float startSize = 0.2f;      // world units across
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // times 9.81 downwards
    float coneAngle = 25.0f;       // degrees from the forward axis (180: every direction)
    float emissionRate = 0.0f;     // per second while playing
    int maxParticles = 1000;
    bool playOnAwake = true;
    bool simulateInWorldSpace = true;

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
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitDebt_ = 0.0f;
    Mesh quads_;
};

}  // namespace engine
