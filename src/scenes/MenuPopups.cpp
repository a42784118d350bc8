#include "scenes/MenuPopups.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace gyro {
namespace {

platform::GameObject* popupRoot(platform::GameObject& canvas, const char* name) {
    platform::GameObject* root = canvas.createChild(name);
    auto* rt = root->addComponent<platform::RectTransform>();
    rt->setAnchors({0, 0}, {1, 1});
    rt->setSizeDelta({0, 0});
    root->setActive(false);
    return root;
}

}  // namespace

platform::GameObject* buildSysSetView(platform::GameObject& canvas) { return popupRoot(canvas, "m_sysSetView"); }
platform::GameObject* buildHelpView(platform::GameObject& canvas) { return popupRoot(canvas, "m_helpView"); }

}  // namespace gyro
