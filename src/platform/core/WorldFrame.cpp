#include "platform/core/World.h"

// The world's side of the frame: scene switches, pending starts, delayed calls, routines and
// the step that runs them in the frame's order. Objects and their lifetimes are in World.cpp.

#include <algorithm>
#include <exception>

#include "platform/core/Assert.h"
#include "platform/log/Log.h"

namespace platform {

// ---------------------------------------------------------------- scenes

void World::registerScene(const std::string& name, std::function<void(World&)> builder) { m_scenes[name] = std::move(builder); }

bool World::hasScene(const std::string& name) const { return m_scenes.count(name) != 0; }

bool World::loadSceneAsync(const std::string& name) {
    if (!hasScene(name)) {
        log::errorf("Scene '{}' is not registered; staying in '{}'", name, m_activeScene);
        return false;
    }
    m_pendingScene = name;
    return true;
}

void World::loadSceneNow(const std::string& name) {
    if (!loadSceneAsync(name)) return;
    applySceneSwitch();
}

void World::applySceneSwitch() {
    if (m_pendingScene.empty()) return;
    const std::string name = std::move(m_pendingScene);
    m_pendingScene.clear();
    std::vector<Ref<GameObject>> roots(m_roots.begin(), m_roots.end());
    for (auto& r : roots)
        if (GameObject* o = r.get())
            if (!o->m_kept) destroySubtreeNow(*o);
    if (m_liveHasHoles) compactLive();
    m_activeScene = name;
    m_settleFrames = kSceneSettleFrames;
    auto builder = m_scenes.at(name);
    try {
        builder(*this);
    } catch (const std::exception& e) {
        log::errorf("Building scene '{}' failed: {}", name, e.what());
    }
    for (std::size_t si = 0; si < m_services.size(); ++si) m_services[si]->onSceneSwitched();
}

// ---------------------------------------------------------------- schedules

void World::runStarts() {
    if (m_pendingStarts.empty()) return;
    // The two lists trade places and keep their room, so queueing a start allocates nothing
    // once they have grown. Components made during a start wait for the next frame.
    std::vector<Ref<Component>>& batch = m_startBatch;
    batch.swap(m_pendingStarts);
    for (auto& r : batch) {
        Component* c = r.get();
        if (!c) continue;
        c->m_startQueued = false;
        if (c->m_started || c->m_destroyPending) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
        c->m_started = true;
        guarded("start", c, [&] { c->start(); });
    }
    batch.clear();
}

void World::runInvokes() {
    if (m_invokes.empty()) return;
    const std::size_t n = m_invokes.size();
    // A member list, so that a frame with a due call allocates nothing for it.
    std::vector<std::size_t>& due = m_dueInvokes;
    due.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (!m_invokes[i].cancelled && m_invokes[i].due <= m_time.time) due.push_back(i);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (m_invokes[a].due != m_invokes[b].due) return m_invokes[a].due < m_invokes[b].due;
        return m_invokes[a].order < m_invokes[b].order;
    });
    for (std::size_t i : due) {
        Invoke& inv = m_invokes[i];
        if (inv.cancelled) continue;
        Component* owner = inv.owner.get();
        if (!owner) {
            inv.cancelled = true;
            continue;
        }
        std::function<void()> fn = inv.fn;  // the call may add invokes and move the vector
        if (inv.repeat > 0.0f)
            inv.due += inv.repeat;
        else
            inv.cancelled = true;
        guarded("invoke", owner, fn);
    }
    std::erase_if(m_invokes, [](const Invoke& inv) { return inv.cancelled; });
}

RoutineId World::addRoutine(Component& owner, Routine routine) {
    RoutineEntry entry;
    entry.owner = Ref<Component>(&owner);
    entry.id = m_nextRoutine++;
    entry.handle = routine.release();
    if (!entry.handle) return 0;
    if (!resumeRoutine(entry)) {
        entry.handle.destroy();
        return entry.id;
    }
    m_routines.push_back(entry);
    return entry.id;
}

// Resumes once; false when the routine has finished (or failed) and must be freed.
bool World::resumeRoutine(RoutineEntry& entry) {
    auto& p = entry.handle.promise();
    p.wait = Routine::promise_type::Wait::None;
    entry.handle.resume();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            reportException("routine", entry.owner.get(), e.what());
        } catch (...) {
            reportException("routine", entry.owner.get(), "unknown exception");
        }
        return false;
    }
    return !entry.handle.done();
}

void World::runRoutines() {
    const std::size_t n = m_routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (m_routines[i].done) continue;
        if (!m_routines[i].owner) {
            m_routines[i].done = true;
            continue;
        }
        auto& p = m_routines[i].handle.promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::promise_type::Wait::None: ready = true; break;
            case Routine::promise_type::Wait::Frame: ready = m_time.frameCount > p.frame; break;
            case Routine::promise_type::Wait::Seconds: ready = m_time.time >= p.until; break;
            case Routine::promise_type::Wait::Until: {
                Component* owner = m_routines[i].owner.get();
                guarded("routine condition", owner, [&] { ready = p.predicate(); });
                break;
            }
        }
        if (!ready) continue;
        RoutineEntry entry = m_routines[i];  // resuming may start routines and move the vector
        const bool alive = resumeRoutine(entry);
        if (!alive) {
            for (auto& e : m_routines)
                if (e.id == entry.id) e.done = true;
        }
    }
    for (auto& e : m_routines)
        if (e.done && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(m_routines, [](const RoutineEntry& e) { return e.done; });
}

void World::stopRoutine(RoutineId id) {
    for (auto& e : m_routines)
        if (e.id == id) e.done = true;
}

void World::stopRoutinesOf(const Component& c) {
    for (auto& e : m_routines)
        if (e.owner.get() == &c) e.done = true;
}

// ---------------------------------------------------------------- the frame

void World::step(float dt) {
    if (m_pacer && !m_pacing) {
        Pacer pacer = m_pacer;  // the pacer may replace itself while it runs
        m_pacing = true;
        pacer(*this, dt);
        m_pacing = false;
        return;
    }
    GYRO_ASSERT(m_kind == Kind::Live, "the template world never runs");
    World* previous = current();
    setCurrent(this);

    if (dt < 0.0f) dt = 0.0f;
    if (dt > m_time.maximumDeltaTime) dt = m_time.maximumDeltaTime;
    ++m_time.frameCount;
    m_time.unscaledDeltaTime = dt;
    m_time.unscaledTime += dt;
    const float scaled = dt * m_time.timeScale;

    // Calls `fn` on every started, enabled component of an active object, in creation order.
    // Components made meanwhile wait for the next frame (the count is taken first).
    auto runLive = [this](const char* where, void (Component::*fn)()) {
        const std::size_t n = m_live.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = m_live[i];
            if (!c || !c->m_started || !c->m_enabled || !c->m_owner->m_activeInHierarchy) continue;
            guarded(where, c, [c, fn] { (c->*fn)(); });
        }
    };

    // 1. scene switch
    applySceneSwitch();
    // 2. starts
    runStarts();
    // 3. fixed steps, catching game time up in steps of fixedDeltaTime
    const double target = m_time.time + scaled;
    m_time.inFixedStep = true;
    m_time.deltaTime = m_time.fixedDeltaTime;
    while (m_time.fixedTime + m_time.fixedDeltaTime <= target + 1e-9) {
        m_time.fixedTime += m_time.fixedDeltaTime;
        runLive("fixedUpdate", &Component::fixedUpdate);
        for (std::size_t si = 0; si < m_services.size(); ++si) m_services[si]->onFixedStep();
    }
    m_time.inFixedStep = false;
    m_time.time = target;
    m_time.deltaTime = scaled;
    // 4. input
    for (std::size_t si = 0; si < m_services.size(); ++si) m_services[si]->onInput();
    // 5. update, delayed calls, routines, tweens, late update
    runLive("update", &Component::update);
    runInvokes();
    runRoutines();
    for (std::size_t si = 0; si < m_services.size(); ++si) m_services[si]->onTweens();
    runLive("lateUpdate", &Component::lateUpdate);
    // 6. destroys, drawing
    flushDestroys();
    if (m_settleFrames > 0) m_settleFrames = m_pendingStarts.empty() ? 0 : m_settleFrames - 1;
    for (std::size_t si = 0; si < m_services.size(); ++si) m_services[si]->onDraw();

    setCurrent(previous ? previous : this);
}

}  // namespace platform
