/*
 * Simulates particles on the CPU and turns them into one mesh of quads. Update passes the frame
 * time to Simulate, which ages and moves the particles, removes the expired ones and then calls
 * Emit for new ones. Collect rebuilds quads_ to face the given view, so each call replaces the
 * geometry of the call before. Positions are in world or local space depending on
 * simulateInWorldSpace_, and Emit, localBounds and Collect must agree on it.
 */
#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {

namespace {
// A soft round spot, bright in the middle.
std::shared_ptr<Texture2D> MakeSpot() {
    const int n = 32;
    std::vector<Color32> px(size_t(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Texel centres mapped to -1..1. In the corners the distance is above 1, so the clamp
            // makes them fully transparent.
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            px[size_t(y * n + x)] = Color32::From({1, 1, 1, a * a});
        }
    auto t = Texture2D::Create(n, n, std::move(px));
    t->set_name("ParticleSpot");
    t->set_wrapMode(TextureWrapMode::Clamp);
    return t;
}

const std::shared_ptr<Material>& ParticleMaterial() {
    static const auto m = [] {
        auto mat = Material::Create("Particle");
        mat->set_name("Particle-Default");
        mat->set_mainTexture(MakeSpot());
        return mat;
    }();
    return m;
}
}  // namespace

ParticleSystem::ParticleSystem() {
    quads_.set_name("Particles");
    set_castShadows(false);  // sparks and smoke
}

void ParticleSystem::Awake() {
    if (playOnAwake_) Play();
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Quaternion q = t.rotation();
    const float cosMax = std::cos(Mathf::Clamp(coneAngle_, 0.0f, 180.0f) * Mathf::Deg2Rad);
    for (int i = 0; i < count && int(particles_.size()) < maxParticles_; ++i) {
        // Uniform over the spherical cap around +z.
        const float z = Mathf::LerpUnclamped(1.0f, cosMax, Random::value());
        const float phi = Random::Range(0.0f, 2.0f * Mathf::PI);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vector3 dir = q * Vector3(r * std::cos(phi), r * std::sin(phi), z);
        Particle p;
        // In local space the rotation is left out here, because Collect applies the whole
        // transform later.
        p.position = simulateInWorldSpace_ ? t.position() : Vec3::zero;
        p.velocity = simulateInWorldSpace_
                         ? dir * startSpeed_
                         : Vector3(r * std::cos(phi), r * std::sin(phi), z) * startSpeed_;
        // Kept above zero, as Collect divides by it.
        p.lifetime = std::max(1e-3f, startLifetime_);
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const Vector3 gravity = Vec3::down * (9.81f * gravityModifier_);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Done before emitting, so that expired particles make room under maxParticles_. It also keeps
    // age below lifetime, and so the fade factor in Collect above 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && emissionRate_ > 0.0f) {
        // Carries the fraction over to later steps. At 30 per second and dt = 0.016 the debt goes
        // 0.48, 0.96, 1.44; the third step emits 1 and keeps 0.44.
        emitDebt_ += emissionRate_ * dt;
        const int n = int(emitDebt_);
        emitDebt_ -= float(n);
        Emit(n);
    }
}

Bounds ParticleSystem::localBounds() const {
    if (particles_.empty()) return Bounds(Vec3::zero, Vector3(startSize_));
    const Transform& t = transform();
    auto local = [&](const Vector3& p) {
        return simulateInWorldSpace_ ? t.InverseTransformPoint(p) : p;
    };
    Bounds b(local(particles_[0].position), Vector3(0.0f));
    for (const auto& p : particles_) b.Encapsulate(local(p.position));
    b.Expand(startSize_);
    return b;
}

void ParticleSystem::Collect(const CameraView& view, std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    const Transform& t = transform();
    const Vector3 right = Normalize(Cross(view.up, view.forward)) * (startSize_ * 0.5f);
    const Vector3 up = view.up * (startSize_ * 0.5f);
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<uint32_t> tri;
    for (const auto& p : particles_) {
        const Vector3 centre = simulateInWorldSpace_ ? p.position : t.TransformPoint(p.position);
        Color col = startColor_;
        col.a *= 1.0f - p.age / p.lifetime;
        const uint32_t base = uint32_t(v.size());
        v.insert(v.end(), {centre - right - up, centre + right - up, centre + right + up,
                           centre - right + up});
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (int k = 0; k < 4; ++k) {
            n.push_back(-view.forward);
            c.push_back(col);
        }
        // Clockwise as the camera sees it: bottom left, top right, bottom right, then bottom left,
        // top left, top right.
        tri.insert(tri.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    quads_.SetVertices(std::move(v));
    quads_.SetNormals(std::move(n));
    quads_.SetUVs(std::move(uv));
    quads_.SetColors(std::move(c));
    quads_.SetTriangles(std::move(tri));
    // The vertices are already in world space, hence the identity matrix. It cannot tell how far
    // away the particles are, so the distance is taken from the centre of the quads' bounds.
    AddDraw(view, &quads_, DrawMaterial(ParticleMaterial()), Matrix4x4::Identity(), out);
    out.back().distance = Distance(view.position, quads_.bounds().center);
}

void ParticleSystem::HashDrawState(DrawStateHash& hash) const {
    hash.Add(startColor_);
    hash.Add(particles_.size());
    for (const Particle& p : particles_) {
        hash.Add(p.position);
        // Age sets the fade, so it counts even for a particle that does not move.
        hash.Add(p.age);
    }
}

}  // namespace engine
