/*
 * Owns the free tweens of a world and advances them each frame. add stores a tween with its
 * creation time, onTweens seeks it to its age, and finished or orphaned tweens are only marked
 * dead. compact frees them after the loop, so a callback can kill or add tweens while the list is
 * being walked. m_perOwner counts listed tweens by owner, dead ones included until compaction.
 */
#include "platform/tween/TweenService.h"

#include "platform/core/World.h"

namespace platform::tween {

TweenService::TweenService(World& world) : Service(world) {}

TweenService::~TweenService() = default;

TweenService& TweenService::of(World& world) { return world.service<TweenService>(); }

Tween& TweenService::add(std::unique_ptr<Tween> tween) {
    Tween& t = *tween;
    t.m_service = this;
    t.m_createdAt = world().time().time;
    ++m_perOwner[t.target().owner];
    m_tweens.push_back(std::move(tween));
    // Comes last because it does nothing until m_service is set.
    t.refreshInstant();
    return t;
}

std::unique_ptr<Tween> TweenService::takeForNesting(Tween& tween) {
    // The tween was most likely made just now: look from the back.
    for (std::size_t i = m_tweens.size(); i-- > 0;) {
        if (m_tweens[i].get() != &tween) continue;
        auto it = m_perOwner.find(tween.target().owner);
        if (it != m_perOwner.end() && --it->second == 0) m_perOwner.erase(it);
        m_dirty = true;
        // Leaves an empty slot instead of erasing, so indices held by a running onTweens stay
        // valid.
        return std::move(m_tweens[i]);
    }
    return nullptr;
}

void TweenService::onTweens() {
    const double now = world().time().time;
    const std::size_t n = m_tweens.size();  // tweens made by callbacks wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Fetched by index each time, as a callback may add tweens and reallocate the vector.
        Tween* t = m_tweens[i].get();
        if (!t || t->m_dead) continue;
        if (!t->m_target.alive()) {
            t->m_dead = true;
            m_dirty = true;
            continue;
        }
        // Age comes from the clock rather than summed frame steps, so rounding does not build up.
        t->seek(now - t->m_createdAt);
        if (t->m_completed) {
            t->m_dead = true;
            m_dirty = true;
        }
    }
    if (m_dirty) compact();
}

void TweenService::onObjectDestroyed(GameObject& object) {
    if (m_perOwner.find(&object) == m_perOwner.end()) return;
    for (auto& t : m_tweens) {
        if (t && !t->m_dead && t->target().owner == &object) {
            // The owner count is left alone, since compact lowers it when the tween is dropped.
            t->m_dead = true;
            m_dirty = true;
        }
    }
}

std::size_t TweenService::activeCount() const {
    std::size_t count = 0;
    for (const auto& t : m_tweens)
        if (t && !t->m_dead) ++count;
    return count;
}

void TweenService::killAll() {
    for (auto& t : m_tweens)
        if (t) t->m_dead = true;
    m_dirty = true;
}

void TweenService::compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        std::unique_ptr<Tween>& t = m_tweens[i];
        if (!t) continue;
        if (t->m_dead) {
            // The owner serves only as a key here; the object may already be gone.
            auto it = m_perOwner.find(t->target().owner);
            if (it != m_perOwner.end() && --it->second == 0) m_perOwner.erase(it);
            t.reset();
            continue;
        }
        // Survivors keep their order, so the newer of two tweens on one value still has the last
        // word.
        if (kept != i) m_tweens[kept] = std::move(t);
        ++kept;
    }
    m_tweens.resize(kept);
    m_dirty = false;
}

}  // namespace platform::tween
