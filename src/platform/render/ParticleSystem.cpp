/*
 * Simulates particles on the CPU. awake reserves their storage and may call play, which resets the
 * emission carry and sends out the burst. Each update then ages, moves and fades the live
 * particles, removes the expired ones and emits new ones at the steady rate. The emission share is
 * one value for every system, read at each burst and each emitting update.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
std::atomic<float> g_share{1.0f};
}  // namespace

// A NaN would pass through clamp, so a share that is not finite counts as 1.
void ParticleSystem::setEmissionShare(float share) { g_share = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 1.0f; }
float ParticleSystem::emissionShare() { return g_share; }

void ParticleSystem::awake() {
    m_particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    m_playing = true;
    m_emitCarry = 0.0f;
    // A burst of 10 at share 0.25 rounds 2.5 up to 3; at share 0 it still sends 1.
    if (burstCount > 0) emit(std::max(1, static_cast<int>(std::lround(static_cast<float>(burstCount) * emissionShare()))));
}

void ParticleSystem::stop() { m_playing = false; }

void ParticleSystem::emit(int count) {
    // A private generator keeps the game's random draws untouched by effects.
    auto next = [this] {
        m_rng = m_rng * 1664525u + 1013904223u;
        // The upper 24 bits over 2^24 fit a float exactly and give 0 up to, but not including, 1.
        return static_cast<float>(m_rng >> 8) / 16777216.0f;
    };
    const glm::vec3 origin = transform().position();
    const glm::vec3 back = -transform().forward();
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
        glm::vec3 random(next() * 2 - 1, next() * 2 - 1, next() * 2 - 1);
        // A vector this short has no usable direction to normalise.
        if (glm::dot(random, random) < 1e-6f) random = back;
        const glm::vec3 dir = glm::normalize(glm::mix(back, glm::normalize(random), std::clamp(spread, 0.0f, 1.0f)));
        m_particles.push_back({origin, dir * startSpeed * (0.5f + next()), 0.0f, startLifetime * (0.7f + 0.6f * next()),
                               startSize * (0.6f + 0.8f * next()), startColor});
    }
}

void ParticleSystem::update() {
    const float dt = Time::deltaTime();
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.color.a = startColor.a * std::max(0.0f, 1.0f - p.age / p.lifetime);
    }
    // Expired particles go before emission, so their places count as free under maxParticles.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (m_playing && looping && emissionRate > 0.0f) {
        // The fraction is carried over: 30 per second at 1/60 s adds 0.5, so one particle leaves
        // every second frame.
        m_emitCarry += emissionRate * emissionShare() * dt;
        const int n = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(n);
        emit(n);
    } else if (m_playing && !looping && m_particles.empty()) {
        m_playing = false;
    }
}

}  // namespace platform
