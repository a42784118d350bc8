#pragma once
// A template: a tree of objects and components in the template world, copied by instantiate.

#include "platform/core/GameObject.h"
#include "platform/resources/Asset.h"

namespace platform {

class Prefab final : public Asset {
public:
    explicit Prefab(GameObject& root) : m_root(&root) {}
    ~Prefab() override;
    GameObject& root() const { return *m_root; }

private:
    GameObject* m_root;
};

}  // namespace platform
