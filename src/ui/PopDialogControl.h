#pragma once
// Puts dialog pages on screen from templates: every page goes under the scene object
// "SecPage" (keeping its local layout), the loading overlay under "SecPageCanvas". Buttons
// are found by the names of the page's objects and wired to the callbacks. The controller
// keeps no reference to a page; pages close themselves.

#include <functional>
#include <string>

#include "frame/Singleton.h"
#include "platform/core/GameObject.h"

namespace gyro {

class PopDialogControl : public ControlsBase<PopDialogControl> {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kSecPage = "SecPage";
    static constexpr const char* kSecPageCanvas = "SecPageCanvas";
    static constexpr const char* kDialogueBox = "Prefab/Public/DialogueBox";
    static constexpr const char* kTipsDialog = "Prefab/Public/TipsDialog";
    static constexpr const char* kLoading = "Prefab/Load/loading";
    static constexpr const char* kLoadingName = "loading(Clone)";

    void Init() {}

    // Each returns the new page, or null (and makes nothing) without an active "SecPage" or
    // with a path that names no template.
    platform::GameObject* popSecPageDialog(const std::string& path);
    platform::GameObject* popSecPageDialog(const std::string& path, Callback func);
    platform::GameObject* popSecPageDialog(const std::string& path, const std::string& data, Callback func, Callback funca);
    platform::GameObject* popDialogueBox();
    // Returns the dialog (null without "SecPage"); "sure" and "close" are wired only when func is set.
    platform::GameObject* popTipsDialog(const std::string& data, Callback func, Callback closeFunc);
    void popDialogLogic(platform::GameObject* go);
    void OpenLoading();
    void CloseLoading();

private:
    platform::GameObject* placePage(const std::string& path, platform::GameObject& parent);
};

}  // namespace gyro
