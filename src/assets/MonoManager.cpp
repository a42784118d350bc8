/*
 * Finds or creates the scene object that hosts the loaders' routines, and runs delayed actions on
 * it.
 */
#include "assets/MonoManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

// The action is taken by value, so it lives in the coroutine's frame across the wait.
platform::Routine delayed(std::function<void()> action, float seconds) {
    co_await platform::waitSeconds(seconds);
    action();
}

}  // namespace

MonoManager* MonoManager::Instance() {
    platform::World* world = platform::World::current();
    if (!world) return nullptr;
    // A host already due for destruction is passed over, because routines started on it would end
    // with it.
    if (platform::GameObject* found = world->find("MonoManager"))
        if (auto* host = found->getComponent<MonoManager>(); host && !found->destroyPending()) return host;
    platform::GameObject* object = world->createObject("MonoManager");
    return object->addComponent<MonoManager>();
}

// Keeps the object across scene switches, so a later Instance call can find it again.
void MonoManager::awake() { gameObject().setKeptAcrossSwitches(true); }

void MonoManager::DelayToAction(std::function<void()> action, float seconds) {
    StartCoroutine(delayed(std::move(action), seconds));
}

}  // namespace Engine
