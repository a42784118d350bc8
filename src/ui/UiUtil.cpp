/*
 * Creates a text object from a shared template. The overload without a colour forwards to the
 * other one with white; that one loads the template, instantiates it under tra, places it and then
 * fills in the text it finds inside.
 */
#include "ui/UiUtil.h"

#include "frame/ResourcesLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/Text.h"

namespace gyro {

platform::GameObject* UiUtil::ShowText(platform::Transform& tra, const glm::vec3& pos, const std::string& txt, int size) {
    return ShowText(tra, pos, txt, platform::Color(1.0f, 1.0f, 1.0f, 1.0f), size);
}

platform::GameObject* UiUtil::ShowText(platform::Transform& tra, const glm::vec3& pos, const std::string& txt,
                                       const platform::Color& colorint, int size) {
    auto prefab = ResourcesLoad::Load<platform::Prefab>(kShowText);
    if (!prefab) {
        platform::log::warnf("text template \"{}\" is missing", kShowText);
        return nullptr;
    }
    auto* go = platform::instantiate(prefab->root(), &tra);
    go->transform().setPosition(pos);
    // Set on the instance so that its local scale is 1 whatever the template holds; the parent's
    // scale still applies.
    go->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* text = go->getComponentInChildren<platform::Text>(true)) {
        text->setText(txt);
        text->setFontSize(size);
        text->setColor(colorint);
    }
    // An instance without a text is returned as well, only unfilled, while a template that fails
    // to load gives null, so callers have to check the result.
    return go;
}

}  // namespace gyro
