/*
 * Holds an object's own data and searches for components by type, on the object itself, down its
 * subtree or up its parents. Searches walk the Transform links and return raw pointers that own
 * nothing. Components already marked for destruction are passed over, though they stay in the
 * list. Changes that concern the hierarchy go through the World, which is a friend and can reach
 * the private flags.
 */
#pragma once
// A scene object: name, tag, layer, active flag, one Transform and the components it owns.
// Objects are created and freed by their World only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class World;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    // The transform is built with a reference to this very object, so a copy could not simply take
    // it over.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *m_world; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    // Marked objects (and their subtrees) survive scene switches.
    bool keptAcrossSwitches() const { return m_kept; }
    void setKeptAcrossSwitches(bool kept) { m_kept = kept; }
    // True from the moment destroy() is asked until the object is freed at the frame's end.
    bool destroyPending() const { return m_destroyPending; }

    // A new child object under this one (same world).
    GameObject* createChild(std::string name);

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // The pointer is taken before the move leaves `owned` empty; it is for use only and must
        // not be deleted.
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }

    // The dynamic_cast lets T be a base class or an interface. With several matches, the first in
    // the list is returned.
    template <class T>
    T* getComponent() const {
        for (const auto& c : m_components)
            if (!c->m_destroyPending)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The result is a separate list, so the caller can go through it while components are added to
    // the object.
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (!c->m_destroyPending)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        // An inactive object ends the search for its whole subtree, not just for itself.
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : m_transform.children())
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // The search starts at this object and ignores the active flags, unlike the searches through
    // children.
    template <class T>
    T* getComponentInParent() {
        for (Transform* t = &m_transform; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    // This list also holds components whose destruction is pending, which the typed searches leave
    // out.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class World;
    friend class Component;
    // One vector is passed down the recursion, so results keep the depth-first order, parents
    // before children.
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : m_transform.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> component);

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_kept = false;
    bool m_destroyPending = false;
    std::size_t m_ownedIndex = 0;
    // Members are destroyed in reverse order, so the components go first and the transform still
    // exists while their destructors run.
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace platform
