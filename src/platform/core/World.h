#pragma once
// Owns every live scene object and runs the frame:
//  1. a requested scene switch takes effect;
//  2. pending starts run, in creation order;
//  3. fixed steps (as many as the accumulated time asks, capped): fixedUpdate, then contacts;
//  4. input, and pointer events to the UI;
//  5. update; due delayed calls and routines; tweens; lateUpdate;
//  6. deferred destroys; then drawing.
// An exception out of any hook, delayed call or routine is logged and the frame goes on.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"

namespace platform {

class World {
public:
    // A template world holds resource templates: nothing in it is ever awoken or run.
    enum class Kind { Live, Templates };
    explicit World(Kind kind = Kind::Live);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world static helpers (Time, destroy, Scenes...) act on. A live world becomes
    // current when constructed if none is, and stops being current when destroyed.
    static World* current();
    static void setCurrent(World* world);
    // The process-wide world that holds resource templates.
    static World& templates();

    bool isTemplateWorld() const { return m_kind == Kind::Templates; }

    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Deep copy of a tree (objects and components); the copy is awoken and enabled when
    // active, and started at the next frame's start phase.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    void destroy(GameObject* object);
    void destroy(GameObject* object, float delaySeconds);
    void destroy(Component* component);
    void destroyImmediate(GameObject* object);

    // Runs one frame of dt seconds of real time; while a pacer is set, the pacer is handed the
    // real time instead and runs the frames it wants by calling step itself (a watched replay
    // runs its recorded frame times).
    void step(float dt);
    using Pacer = std::function<void(World&, float realDt)>;
    void setPacer(Pacer pacer) { m_pacer = std::move(pacer); }

    FrameTime& time() { return m_time; }
    const FrameTime& time() const { return m_time; }

    const std::vector<GameObject*>& roots() const { return m_roots; }
    // Depth-first over every object, roots in order.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    // First object with this name in tree order (active or not); null when none.
    GameObject* find(std::string_view name) const;

    // Scenes by name. loadAsync replaces, at the start of the next frame, every object not
    // kept across switches, then runs the scene's builder.
    void registerScene(const std::string& name, std::function<void(World&)> builder);
    bool hasScene(const std::string& name) const;
    bool loadSceneAsync(const std::string& name);
    void loadSceneNow(const std::string& name);
    const std::string& activeScene() const { return m_activeScene; }
    const std::string& pendingScene() const { return m_pendingScene; }
    // False from a scene switch until a frame ends with no start pending (at most
    // kSceneSettleFrames frames): until then the new scene is half made (objects that a start
    // created have not started themselves) and is not worth drawing.
    static constexpr int kSceneSettleFrames = 4;
    bool sceneReady() const { return m_settleFrames == 0; }

    template <class S>
    S& service() {
        auto it = m_serviceIndex.find(std::type_index(typeid(S)));
        if (it != m_serviceIndex.end()) return static_cast<S&>(*m_services[it->second]);
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        m_serviceIndex.emplace(std::type_index(typeid(S)), m_services.size());
        m_services.push_back(std::move(owned));
        return ref;
    }
    template <class S>
    S* findService() const {
        auto it = m_serviceIndex.find(std::type_index(typeid(S)));
        return it == m_serviceIndex.end() ? nullptr : static_cast<S*>(m_services[it->second].get());
    }

    // Runs fn, logging any exception it throws as an error that names `where`.
    template <class F>
    static void guarded(const char* where, const Component* component, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reportException(where, component, e.what());
        } catch (...) {
            reportException(where, component, "unknown exception");
        }
    }
    static void reportException(const char* where, const Component* component, const char* what);

    std::size_t objectCount() const { return m_owned.size(); }
    std::size_t liveComponentCount() const { return m_live.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Invoke {
        Ref<Component> owner;
        std::string name;
        double due = 0.0;
        float repeat = 0.0f;  // 0: once
        std::function<void()> fn;
        std::uint64_t order = 0;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        RoutineId id = 0;
        Routine::Handle handle;
        bool done = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };

    void attachComponent(GameObject& object, std::unique_ptr<Component> component);
    void wake(GameObject& object);  // awake/onEnable down an activated subtree
    void setActive(GameObject& object, bool active);
    struct ActiveScratch {
        std::vector<Component*> enable, disable;
        std::vector<Ref<Component>> refs;
    };
    std::vector<std::unique_ptr<ActiveScratch>> m_activeScratch;  // one per nesting depth of setActive
    std::size_t m_activeDepth = 0;
    void refreshActive(GameObject& object, bool parentActive, std::vector<Component*>& toEnable,
                       std::vector<Component*>& toDisable);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void componentEnabledChanged(Component& c);
    void onReparented(GameObject& object, bool wasActive);
    int rootIndex(const GameObject& object) const;
    void setRootIndex(GameObject& object, int index);
    void markForDestroy(GameObject& object);
    void freeObject(GameObject& object);
    void destroySubtreeNow(GameObject& object);
    void flushDestroys();
    void compactLive();
    GameObject* copyTree(const GameObject& original, Transform* parent, CloneMap& map, std::vector<GameObject*>& made);
    void applySceneSwitch();
    void runStarts();
    void runInvokes();
    void runRoutines();
    void queueStart(Component& c);
    void dropComponentSchedules(const Component& c);
    void stopRoutinesOf(const Component& c);

    RoutineId addRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    bool resumeRoutine(RoutineEntry& entry);

    Kind m_kind;
    Pacer m_pacer;
    bool m_pacing = false;
    FrameTime m_time;
    std::vector<std::unique_ptr<GameObject>> m_owned;
    std::vector<GameObject*> m_roots;
    std::vector<Component*> m_live;  // awoken components in creation order; null = removed
    bool m_liveHasHoles = false;
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<Component>> m_startBatch;  // the starts runStarts is running
    // Handles, not pointers: a queued object or component may be destroyed immediately before
    // the flush.
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<DelayedDestroy> m_delayedDestroys;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<Invoke> m_invokes;
    std::vector<std::size_t> m_dueInvokes;  // runInvokes' list of the frame's due calls
    std::uint64_t m_invokeOrder = 0;
    std::vector<RoutineEntry> m_routines;
    RoutineId m_nextRoutine = 1;
    std::map<std::string, std::function<void(World&)>> m_scenes;
    std::string m_activeScene;
    std::string m_pendingScene;
    int m_settleFrames = 0;
    std::vector<std::unique_ptr<Service>> m_services;
    std::unordered_map<std::type_index, std::size_t> m_serviceIndex;
};

// Engine-style free helpers acting on the current world.
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
void destroy(GameObject* object, float delaySeconds = 0.0f);
void destroy(Component* component);
void destroyImmediate(GameObject* object);

}  // namespace platform
