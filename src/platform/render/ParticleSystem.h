#pragma once
// A simple CPU particle system: particles are emitted at the object's position with a start
// colour, size, speed and lifetime, and drawn as camera-facing squares. The simulation runs in
// update, so headless runs see the same particles a window draws.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"

namespace platform {

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    struct Particle {
        glm::vec3 position;  // world space
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    Color startColor{1.0f};
    float startSize = 0.3f;
    float startSpeed = 2.0f;
    float startLifetime = 0.8f;
    float emissionRate = 30.0f;  // particles per second while playing and looping
    int burstCount = 0;          // particles emitted at once when playing starts
    bool looping = true;
    bool playOnAwake = true;
    float spread = 1.0f;  // 0: straight along the object's -z, 1: every direction
    float gravity = 0.0f;
    int maxParticles = 256;
    // Drawn after the systems and transparent meshes of a lower order.
    int sortingOrder = 0;
    // Shared with the template's copies. "_MinX", "_MinY", "_MaxX", "_MaxY" set on it clip the
    // particles to that world rectangle (in x and y).
    std::shared_ptr<Material> sharedMaterial;

    // The share of their particles that every system emits (0..1, 1: all), for a lighter look;
    // each burst still emits one particle at least.
    static void setEmissionShare(float share);
    static float emissionShare();

    void play();
    void stop();  // emission stops; live particles run out
    bool isPlaying() const { return m_playing; }
    void clear() { m_particles.clear(); }
    const std::vector<Particle>& particles() const { return m_particles; }

    void awake() override;
    void update() override;

private:
    void emit(int count);
    std::vector<Particle> m_particles;
    float m_emitCarry = 0.0f;
    bool m_playing = false;
    std::uint32_t m_rng = 0x12345678u;
};

}  // namespace platform
