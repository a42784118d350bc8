#pragma once
// A per-world subsystem (physics, tweens, input, drawing...) with hooks at the frame's
// named points. The core knows these points, never the subsystems.

namespace platform {

class GameObject;
class World;

class Service {
public:
    explicit Service(World& world) : m_world(&world) {}
    virtual ~Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    World& world() const { return *m_world; }

    virtual void onFixedStep() {}  // after each fixed-update pass (contacts)
    virtual void onInput() {}      // input is read, pointer events reach the UI
    virtual void onTweens() {}     // after update, delayed calls and routines
    virtual void onDraw() {}       // after the deferred destroys
    virtual void onObjectDestroyed(GameObject& object) { (void)object; }
    virtual void onSceneSwitched() {}

private:
    World* m_world;
};

}  // namespace platform
