/*
 * Owns the objects of one world and takes them and their components through creation, awake,
 * enabling, disabling and destruction. Active flags are settled for a whole subtree before hooks
 * run, and copies are woken once their tree is complete. An ordinary destroy only marks and
 * queues; flushDestroys() later runs the hooks and frees the memory. Hooks may destroy or switch
 * other objects, so the loops that call them hold Ref handles and look again before each use.
 * m_owned holds the objects and m_live the awoken components, and each element stores its own
 * index there.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/CloneMap.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
World* g_current = nullptr;
}

World::World(Kind kind) : m_kind(kind) {
    // The first live world becomes the current one; a template world never does so by itself.
    if (m_kind == Kind::Live && g_current == nullptr) g_current = this;
    m_dueInvokes.reserve(16);  // the first due call of a run's steady frames allocates nothing either
}

World::~World() {
    // Tear down without running game hooks of a half-gone world: onDisable/onDestroy run
    // for the live objects, as at shutdown.
    std::vector<GameObject*> roots = m_roots;
    // Walks a copy, because each destroy takes its object out of m_roots.
    for (GameObject* r : roots) destroySubtreeNow(*r);
    for (auto& entry : m_routines)
        if (entry.handle) entry.handle.destroy();
    m_routines.clear();
    // Cleared after the objects, whose destruction still calls onObjectDestroyed() on the
    // services.
    m_services.clear();
    if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }
void World::setCurrent(World* world) { g_current = world; }

World& World::templates() {
    // Never destroyed: cached templates may be released during static destruction.
    static World* w = new World(Kind::Templates);
    return *w;
}

void World::reportException(const char* where, const Component* component, const char* what) {
    if (component) {
        log::errorf("{} in {} on \"{}\": {}", where, component->typeName(),
                    component->m_owner ? component->m_owner->name() : std::string("?"), what);
    } else {
        log::errorf("{}: {}", where, what);
    }
}

// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* obj = owned.get();
    // The index must equal the slot in m_owned, since freeObject() finds the object by it.
    obj->m_ownedIndex = m_owned.size();
    m_owned.push_back(std::move(owned));
    if (parent) {
        GYRO_ASSERT(&parent->gameObject().world() == this, "parent belongs to another world");
        // Linked by hand instead of through setParent(): a new object has no components to switch
        // and no world placement to keep.
        obj->m_transform.m_parent = parent;
        parent->m_children.push_back(&obj->m_transform);
        obj->m_activeInHierarchy = parent->gameObject().m_activeInHierarchy;
    } else {
        m_roots.push_back(obj);
    }
    return obj;
}

// Gives -1 for an object that is not a root, which onReparented() uses to avoid listing one twice.
int World::rootIndex(const GameObject& object) const {
    auto it = std::find(m_roots.begin(), m_roots.end(), &object);
    return it == m_roots.end() ? -1 : static_cast<int>(it - m_roots.begin());
}

// The index counts places among the other roots and is clamped to the list. Call it for roots
// only: an object with a parent would be listed as a root as well.
void World::setRootIndex(GameObject& object, int index) {
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), &object), m_roots.end());
    index = std::clamp(index, 0, static_cast<int>(m_roots.size()));
    m_roots.insert(m_roots.begin() + index, &object);
}

// Visits parents before their children, inactive objects included. The walk runs over the live
// lists, so fn must not add, remove or reorder objects.
void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        fn(o);
        for (Transform* c : o.m_transform.children()) walk(c->gameObject());
    };
    for (GameObject* r : m_roots) walk(*r);
}

// Depth first: a match deep under the first root wins over a later root of the same name. Inactive
// objects are found too.
GameObject* World::find(std::string_view name) const {
    GameObject* found = nullptr;
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        if (o.name() == name) {
            found = &o;
            return true;
        }
        for (Transform* c : o.m_transform.children())
            if (walk(c->gameObject())) return true;
        return false;
    };
    for (GameObject* r : m_roots)
        if (walk(*r)) break;
    return found;
}

// ---------------------------------------------------------------- components

void World::attachComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_owner = &object;
    object.m_components.push_back(std::move(component));
    // On an inactive object the component is not even awoken; that waits until setActive() or
    // onReparented() switches the object on.
    if (m_kind == Kind::Templates || !object.m_activeInHierarchy) return;
    enableComponent(*c);
}

// Awakes (once) and enables a component of an active object.
void World::enableComponent(Component& c) {
    // Either hook may destroy the component, so the handle is tested after each before c is
    // touched again.
    Ref<Component> ref(&c);
    if (!c.m_awoken) {
        // Set before the hook, so that a nested call from awake() cannot awake it twice.
        c.m_awoken = true;
        c.m_liveIndex = m_live.size();
        m_live.push_back(&c);
        guarded("awake", &c, [&] { c.awake(); });
        if (!ref) return;
    }
    // Read after awake(), which may have disabled the component, switched its object off or asked
    // for its destruction.
    if (c.m_enabled && !c.m_enabledCalled && c.m_owner->m_activeInHierarchy && !c.m_destroyPending) {
        c.m_enabledCalled = true;
        guarded("onEnable", &c, [&] { c.onEnable(); });
        if (!ref) return;
        queueStart(c);
    }
}

void World::disableComponent(Component& c) {
    // Pairs the hooks: onDisable runs only after an onEnable. Clearing the flag before the hook
    // keeps a nested call from running it again.
    if (!c.m_enabledCalled) return;
    c.m_enabledCalled = false;
    guarded("onDisable", &c, [&] { c.onDisable(); });
}

void World::componentEnabledChanged(Component& c) {
    // Before the first awake a change of the flag needs no action, as enableComponent() reads
    // m_enabled when the object becomes active.
    if (m_kind == Kind::Templates || !c.m_awoken || !c.m_owner->m_activeInHierarchy) return;
    if (c.m_enabled)
        enableComponent(c);
    else
        disableComponent(c);
}

void World::queueStart(Component& c) {
    // Switching a component off and on while its start is still queued does not queue it again.
    if (c.m_started || c.m_startQueued) return;
    c.m_startQueued = true;
    m_pendingStarts.emplace_back(&c);
}

// ---------------------------------------------------------------- activation

void World::refreshActive(GameObject& o, bool parentActive, std::vector<Component*>& toEnable,
                          std::vector<Component*>& toDisable) {
    // Only objects whose effective state flips give up their components. When a parent is shown, a
    // child with its own flag off stays false and adds nothing, and its children follow it.
    // Parents are listed before children.
    const bool now = parentActive && o.m_activeSelf;
    if (now != o.m_activeInHierarchy) {
        o.m_activeInHierarchy = now;
        for (auto& c : o.m_components) (now ? toEnable : toDisable).push_back(c.get());
    }
    for (Transform* child : o.m_transform.children()) refreshActive(child->gameObject(), now, toEnable, toDisable);
}

void World::setActive(GameObject& object, bool active) {
    if (object.m_activeSelf == active) return;
    object.m_activeSelf = active;
    const bool parentActive = object.m_transform.parent() ? object.m_transform.parent()->gameObject().m_activeInHierarchy : true;
    // Lists kept per nesting depth (an enable hook may switch other objects), so that showing
    // and hiding objects in a run's frames allocates nothing once the lists have grown.
    if (m_activeDepth == m_activeScratch.size()) m_activeScratch.push_back(std::make_unique<ActiveScratch>());
    // The entries sit behind unique_ptr, so this reference stays good when a nested call grows
    // m_activeScratch.
    ActiveScratch& scratch = *m_activeScratch[m_activeDepth];
    ++m_activeDepth;
    // Gives the depth back on each way out, the early return for templates included.
    struct Leave {
        std::size_t& depth;
        ActiveScratch& scratch;
        ~Leave() {
            scratch.refs.clear();  // no handle outlives the call
            --depth;
        }
    } leave{m_activeDepth, scratch};
    std::vector<Component*>& toEnable = scratch.enable;
    std::vector<Component*>& toDisable = scratch.disable;
    std::vector<Ref<Component>>& refs = scratch.refs;
    toEnable.clear();
    toDisable.clear();
    refs.clear();
    refreshActive(object, parentActive, toEnable, toDisable);
    if (m_kind == Kind::Templates) return;
    refs.reserve(toEnable.size() + toDisable.size());
    // Handles are taken while the pointers are known to be good, before the first hook runs.
    for (Component* c : toDisable) refs.emplace_back(c);
    for (Component* c : toDisable) {
        stopRoutinesOf(*c);
    }
    for (auto& r : refs)
        if (Component* c = r.get()) disableComponent(*c);
    refs.clear();
    for (Component* c : toEnable) refs.emplace_back(c);
    for (auto& r : refs) {
        Component* c = r.get();
        // An earlier hook in this loop may have destroyed the component or switched its object off
        // again.
        if (c && c->m_owner->m_activeInHierarchy) enableComponent(*c);
    }
}

void World::onReparented(GameObject& object, bool wasActive) {
    // Brings the root list in line with the new parent: an object is in m_roots exactly when it
    // has none.
    if (object.m_transform.parent() == nullptr) {
        if (rootIndex(object) < 0) m_roots.push_back(&object);
    } else {
        m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), &object), m_roots.end());
    }
    const bool parentActive = object.m_transform.parent() ? object.m_transform.parent()->gameObject().m_activeInHierarchy : true;
    if ((parentActive && object.m_activeSelf) == wasActive) return;
    // Re-run activation from the object's current flags.
    object.m_activeInHierarchy = wasActive;
    const bool self = object.m_activeSelf;
    // The flag is flipped so that setActive() does not return early, and that call writes the true
    // value back. Say an active object moves under a hidden parent: the flag goes to false,
    // setActive(true) restores it, and refreshActive() finds the object now inactive and collects
    // its components to disable.
    object.m_activeSelf = !self;
    setActive(object, self);
}

// ---------------------------------------------------------------- instantiate

GameObject* World::copyTree(const GameObject& original, Transform* parent, CloneMap& map, std::vector<GameObject*>& made) {
    GameObject* copy = createObject(original.name(), parent);
    copy->m_tag = original.m_tag;
    copy->m_layer = original.m_layer;
    copy->m_activeSelf = original.m_activeSelf;
    copy->m_activeInHierarchy = false;  // woken once the whole tree exists
    copy->m_transform.m_localPosition = original.m_transform.m_localPosition;
    copy->m_transform.m_localEuler = original.m_transform.m_localEuler;
    copy->m_transform.m_localScale = original.m_transform.m_localScale;
    // The map pairs each original with its copy, for objects here and for components below;
    // onCloned() receives it once the tree is complete.
    map.add(&original, copy);
    made.push_back(copy);
    for (const auto& c : original.m_components) {
        // A component already waiting for destruction is left out of the copy.
        if (c->m_destroyPending) continue;
        std::unique_ptr<Component> cc = c->clone();
        GYRO_ASSERT(cc != nullptr, "component cannot be cloned (not copy-constructible)");
        cc->m_owner = copy;
        cc->m_enabled = c->m_enabled;
        map.add(c.get(), cc.get());
        copy->m_components.push_back(std::move(cc));
    }
    for (const Transform* child : original.m_transform.children()) copyTree(child->gameObject(), &copy->m_transform, map, made);
    return copy;
}

GameObject* World::instantiate(const GameObject& original, Transform* parent) {
    CloneMap map;
    std::vector<GameObject*> made;
    GameObject* root = copyTree(original, parent, map, made);
    // Only the top object gets the suffix; the children keep their names, so a path lookup below
    // it works as in the original.
    root->m_name = original.name() + "(Clone)";
    // Runs after the whole tree is copied, because a component may refer to one that was copied
    // later.
    for (GameObject* o : made)
        for (auto& c : o->m_components) c->onCloned(map);
    // Activation flags for the new tree, then awake/onEnable in tree order.
    const bool parentActive = parent ? parent->gameObject().m_activeInHierarchy : true;
    std::vector<Component*> toEnable, toDisable;
    refreshActive(*root, parentActive, toEnable, toDisable);
    if (m_kind == Kind::Templates) return root;
    // Handles, because an awake or onEnable hook may destroy components further down the list.
    std::vector<Ref<Component>> refs(toEnable.begin(), toEnable.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (c && c->m_owner->m_activeInHierarchy) enableComponent(*c);
    }
    return root;
}

// ---------------------------------------------------------------- destroy

void World::destroy(GameObject* object) {
    if (!object) return;
    markForDestroy(*object);
}

void World::destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0.0f) {
        markForDestroy(*object);
        return;
    }
    // The delay counts in game time, and the handle lets the object be destroyed earlier by other
    // means.
    m_delayedDestroys.push_back({Ref<GameObject>(object), m_time.time + delaySeconds});
}

void World::destroy(Component* component) {
    if (!component || component->m_destroyPending) return;
    // The flag keeps a second call from queueing it again and stops enableComponent() from
    // enabling it meanwhile.
    component->m_destroyPending = true;
    m_componentDestroyQueue.emplace_back(component);
}

void World::markForDestroy(GameObject& object) {
    if (object.m_destroyPending) return;
    // The whole subtree is marked but only its top is queued, so a later destroy of a child
    // returns at once.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.m_destroyPending = true;
        for (Transform* c : o.m_transform.children()) mark(c->gameObject());
    };
    mark(object);
    m_destroyQueue.emplace_back(&object);
}

// Runs the hooks and frees the subtree within the call, so pointers into it are dangling
// afterwards.
void World::destroyImmediate(GameObject* object) {
    if (!object) return;
    destroySubtreeNow(*object);
}

void World::dropComponentSchedules(const Component& c) {
    // Delayed calls are flagged and not erased here, so a loop over m_invokes is not disturbed.
    for (auto& inv : m_invokes)
        if (inv.owner.get() == &c) inv.cancelled = true;
    stopRoutinesOf(c);
}

void World::destroySubtreeNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        o.m_destroyPending = true;
        subtree.push_back(&o);
        for (Transform* c : o.m_transform.children()) collect(c->gameObject());
    };
    collect(object);
    std::vector<Ref<Component>> comps;
    for (GameObject* o : subtree)
        for (auto& c : o->m_components) comps.emplace_back(c.get());
    // Two passes: the components are disabled first, and only then does the first onDestroy run.
    // The pending flag keeps a hook from enabling one again.
    for (auto& r : comps)
        if (Component* c = r.get()) {
            c->m_destroyPending = true;
            dropComponentSchedules(*c);
            disableComponent(*c);
        }
    for (auto& r : comps)
        if (Component* c = r.get())
            if (c->m_awoken) guarded("onDestroy", c, [&] { c->onDestroy(); });
    Ref<GameObject> alive(&object);
    if (!alive) return;  // a hook destroyed it immediately already
    for (GameObject* o : subtree)
        for (std::size_t si = 0; si < m_services.size(); ++si) m_services[si]->onObjectDestroyed(*o);
    object.m_transform.detachFromParent();
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), &object), m_roots.end());
    // Free children first; a hook may have re-parented something, so walk what is there now.
    std::function<void(GameObject&)> freeAll = [&](GameObject& o) {
        // A copy, because freeing a child removes it from its parent's list.
        std::vector<Transform*> kids = o.m_transform.children();
        for (Transform* k : kids) freeAll(k->gameObject());
        freeObject(o);
    };
    freeAll(object);
}

void World::freeObject(GameObject& object) {
    for (auto& c : object.m_components) {
        // The stored index counts only if its slot points back at this component, which rules out
        // one that was never awoken.
        if (c->m_liveIndex < m_live.size() && m_live[c->m_liveIndex] == c.get()) {
            // Emptied, not erased, so that the other components keep their indexes until
            // compactLive() runs.
            m_live[c->m_liveIndex] = nullptr;
            m_liveHasHoles = true;
        }
    }
    object.m_transform.detachFromParent();
    for (Transform* k : object.m_transform.m_children) k->m_parent = nullptr;
    object.m_transform.m_children.clear();
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), &object), m_roots.end());
    const std::size_t idx = object.m_ownedIndex;
    GYRO_ASSERT(idx < m_owned.size() && m_owned[idx].get() == &object, "object table out of sync");
    // Taken out of the table first and destroyed last, so that the table is whole again when the
    // destructors run.
    std::unique_ptr<GameObject> dying = std::move(m_owned[idx]);
    if (idx + 1 != m_owned.size()) {
        // The last object fills the gap: with five objects, freeing slot 1 moves the one from slot
        // 4 there and sets its index to 1. The order of m_owned therefore means nothing.
        m_owned[idx] = std::move(m_owned.back());
        m_owned[idx]->m_ownedIndex = idx;
    }
    m_owned.pop_back();
    dying.reset();
}

// Works in a fixed order: due delayed destroys join the queue, single components go, then whole
// objects, and the live list is packed at the end.
void World::flushDestroys() {
    if (!m_delayedDestroys.empty()) {
        for (auto& d : m_delayedDestroys)
            if (d.due <= m_time.time)
                if (GameObject* o = d.object.get()) markForDestroy(*o);
        // Drops the entries just handled, and those whose object has gone in the meantime.
        std::erase_if(m_delayedDestroys, [&](const DelayedDestroy& d) { return d.due <= m_time.time || !d.object; });
    }
    while (!m_componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> refs;
        // The queue is swapped out because hooks may add to it; the outer loop then takes the
        // additions in the same flush.
        refs.swap(m_componentDestroyQueue);
        for (auto& r : refs) {
            Component* c = r.get();
            if (!c) continue;
            dropComponentSchedules(*c);
            disableComponent(*c);
            if (c->m_awoken) guarded("onDestroy", c, [&] { c->onDestroy(); });
            // Looked up again, since the hooks above may have freed the component.
            c = r.get();
            if (!c) continue;
            if (c->m_liveIndex < m_live.size() && m_live[c->m_liveIndex] == c) {
                m_live[c->m_liveIndex] = nullptr;
                m_liveHasHoles = true;
            }
            auto& list = c->m_owner->m_components;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
        }
    }
    // Objects queued by these hooks are handled in this loop, while components they queue wait for
    // the next flush.
    while (!m_destroyQueue.empty()) {
        std::vector<Ref<GameObject>> refs;
        refs.swap(m_destroyQueue);
        for (auto& r : refs)
            if (GameObject* o = r.get()) destroySubtreeNow(*o);
    }
    if (m_liveHasHoles) compactLive();
}

// Closes the gaps and keeps the order: [A, null, C] becomes [A, C], and the index of C goes from 2
// to 1. It moves elements, so no loop over m_live may be under way.
void World::compactLive() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_live.size(); ++i) {
        Component* c = m_live[i];
        if (!c) continue;
        c->m_liveIndex = out;
        m_live[out++] = c;
    }
    m_live.resize(out);
    m_liveHasHoles = false;
}

// ---------------------------------------------------------------- free helpers

GameObject* instantiate(const GameObject& original, Transform* parent) {
    // The parent decides the world; without one the copy becomes a root of the current world.
    World* w = parent ? &parent->gameObject().world() : World::current();
    GYRO_ASSERT(w != nullptr, "instantiate needs a current world");
    return w->instantiate(original, parent);
}

void destroy(GameObject* object, float delaySeconds) {
    if (object) object->world().destroy(object, delaySeconds);
}

void destroy(Component* component) {
    // Reaches the world through the owner, so the component must be attached to an object.
    if (component) component->gameObject().world().destroy(component);
}

void destroyImmediate(GameObject* object) {
    if (object) object->world().destroyImmediate(object);
}

}  // namespace platform
