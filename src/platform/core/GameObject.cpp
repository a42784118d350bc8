/*
 * Ties the transform to its object and passes activation, child creation and component attachment
 * on to the World.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Assert.h"
#include "platform/core/World.h"

namespace platform {

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) { m_world->setActive(*this, active); }

GameObject* GameObject::createChild(std::string name) { return m_world->createObject(std::move(name), &m_transform); }

// Ownership moves to the World call here, so `component` is empty afterwards and must not be used.
void GameObject::attach(std::unique_ptr<Component> component) {
    GYRO_ASSERT(component->m_owner == nullptr, "component already has an owner");
    m_world->attachComponent(*this, std::move(component));
}

}  // namespace platform
