// Templates of the dialog pages, the loading overlay and the floating text.
#include <string>

#include "frame/LocalizedText.h"
#include "platform/core/GameObject.h"
#include "platform/render/Color.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/TipsDialogView.h"

namespace {

using platform::GameObject;

// The RectTransform goes on before any picture or text, so callers can add those straight to the
// returned object. It is already attached to the parent.
GameObject& box(GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    GameObject& go = *parent.createChild(name);
    auto* rt = go.addComponent<platform::RectTransform>();
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta(size);
    return go;
}

platform::Text& label(GameObject& go, const std::string& text, int size) {
    auto* t = go.addComponent<platform::Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setAlignment(platform::Text::Alignment::MiddleCenter);
    // A caption covers its button's whole 220 by 80 area, so it must not take the pointer from the
    // button beneath.
    t->setRaycastTarget(false);
    return *t;
}

// A label that shows a text key in the shown language.
platform::Text& keyedLabel(GameObject& go, const std::string& key, int size) {
    // The text starts empty because LocalizedText supplies it from the key.
    platform::Text& t = label(go, "", size);
    gyro::LocalizedText::show(t, key);
    return t;
}

// A button with a picture and a caption (a text key; empty for none).
GameObject& button(GameObject& parent, const std::string& name, const std::string& captionKey, glm::vec2 pos,
                   const platform::Color& tint) {
    GameObject& go = box(parent, name, pos, {220.0f, 80.0f});
    go.addComponent<platform::Image>()->setColor(tint);
    go.addComponent<platform::Button>();
    GameObject& text = box(go, "Text", {0.0f, 0.0f}, {220.0f, 80.0f});
    // An empty key still draws a fixed "X", which the close buttons rely on; it bypasses the
    // language lookup.
    if (captionKey.empty())
        label(text, "X", 32);
    else
        keyedLabel(text, captionKey, 32);
    return go;
}

// Rect and background go on the root itself, not on a child, so a template using this must not add
// its own.
void panel(GameObject& root, glm::vec2 size) {
    auto* rt = root.addComponent<platform::RectTransform>();
    rt->setSizeDelta(size);
    root.addComponent<platform::Image>()->setColor(platform::color32(30, 34, 48));  // opaque
}

// Declared ahead of the registrar because objects at namespace scope in one file are initialized
// in order of declaration.
const platform::Color kConfirm = platform::color32(64, 170, 90);
const platform::Color kCancel = platform::color32(170, 70, 64);

// No view component is attached, so the children's names are the handles to this dialog. The lower
// buttons' centres are 260 apart at a width of 220, which leaves a gap of 40.
void buildDialogueBox(GameObject& root) {
    panel(root, {640.0f, 400.0f});
    label(box(root, "tip", {0.0f, 60.0f}, {560.0f, 200.0f}), "", 34);
    button(root, "button", "dialog.ok", {-130.0f, -120.0f}, kConfirm);
    button(root, "button1", "dialog.cancel", {130.0f, -120.0f}, kCancel);
    button(root, "close", "", {290.0f, 170.0f}, kCancel);
}

void buildTipsDialog(GameObject& root) {
    panel(root, {600.0f, 360.0f});
    auto* view = root.addComponent<gyro::TipsDialogView>();
    // The view gets a direct pointer to the label, which starts empty, so it needs no search by
    // name.
    view->m_Content = &label(box(root, "m_Content", {0.0f, 50.0f}, {540.0f, 180.0f}), "", 34);
    GameObject& sure = button(root, "sure", "dialog.ok", {0.0f, -110.0f}, kConfirm);
    // This depends on button() putting the Image on the object it returns, not on the caption
    // child.
    view->m_SureImg = sure.getComponent<platform::Image>();
    button(root, "close", "", {270.0f, 150.0f}, kCancel);
}

void buildLoading(GameObject& root) {
    auto* rt = root.addComponent<platform::RectTransform>();
    // Anchors from 0 to 1 on both axes with a zero size delta stretch the overlay over its parent,
    // whatever the parent's size.
    rt->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->setSizeDelta({0.0f, 0.0f});
    root.addComponent<platform::Image>()->setColor(platform::color32(0, 0, 0, 160));  // takes the pointer
    keyedLabel(box(root, "Text", {0.0f, 0.0f}, {400.0f, 80.0f}), "common.loading", 36);
}

// The text sits on the root, with no picture behind it, and label() turns off its pointer
// handling.
void buildShowText(GameObject& root) {
    root.addComponent<platform::RectTransform>()->setSizeDelta({300.0f, 60.0f});
    label(root, "", 28);
}

// These paths are the lookup keys, so renaming one means changing the code that loads it too.
const platform::ContentRegistrar reg{[] {
    platform::Resources::registerPrefab("Prefab/Public/DialogueBox", buildDialogueBox);
    platform::Resources::registerPrefab("Prefab/Public/TipsDialog", buildTipsDialog);
    platform::Resources::registerPrefab("Prefab/Load/loading", buildLoading);
    platform::Resources::registerPrefab("Prefab/Ui/ShowText", buildShowText);
}};

}  // namespace
