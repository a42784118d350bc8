/*
 * Loads a page template, instantiates it, parents it under a named scene object and wires its
 * buttons by walking the page's tree. The longer popSecPageDialog overloads let the shortest one
 * make the page and then add text and listeners. popTipsDialog and the loading calls find their
 * parent through World::find instead of the active-only search. No page is remembered, so
 * CloseLoading has to find the overlay again by name.
 */
#include "ui/PopDialogControl.h"

#include "frame/ResourcesLoad.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/TipsDialogView.h"

namespace gyro {
namespace {

// Keeps the first active match in the world's iteration order; the walk has no early exit, so
// later matches are visited but ignored.
platform::GameObject* activeObject(const char* name) {
    auto* world = platform::World::current();
    if (!world) return nullptr;
    platform::GameObject* found = nullptr;
    world->forEachObject([&](platform::GameObject& go) {
        if (!found && go.activeInHierarchy() && go.name() == name) found = &go;
    });
    return found;
}

platform::GameObject* anyObject(const char* name) {
    auto* world = platform::World::current();
    return world ? world->find(name) : nullptr;
}

// The page and every object below it, depth first.
void forEachInPage(platform::GameObject& page, const std::function<void(platform::GameObject&)>& fn) {
    // The page itself is visited before its children, so a root object with a matching name is
    // wired as well.
    fn(page);
    for (auto* child : page.transform().children()) forEachInPage(child->gameObject(), fn);
}

void onClick(platform::GameObject& go, const PopDialogControl::Callback& fn) {
    auto* button = go.getComponent<platform::Button>();
    if (!button) {
        platform::log::warnf("dialog object \"{}\" has no button; nothing to wire", go.name());
        return;
    }
    // The callback joins the listeners already on the button and replaces none of them.
    button->onClick().addListener(fn);
}

platform::GameObject* instantiateTemplate(const std::string& path) {
    // An empty path is turned away silently, while a path that loads nothing is logged.
    if (path.empty()) return nullptr;
    auto prefab = ResourcesLoad::Load<platform::Prefab>(path);
    if (!prefab) {
        platform::log::warnf("dialog template \"{}\" is missing", path);
        return nullptr;
    }
    auto* go = platform::instantiate(prefab->root());
    // Position and rotation are zeroed, but the scale stays as the template has it. Callers parent
    // the page with its local values kept, so these zeros become its offsets from the parent.
    go->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    go->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    return go;
}

}  // namespace

platform::GameObject* PopDialogControl::placePage(const std::string& path, platform::GameObject& parent) {
    auto* page = instantiateTemplate(path);
    // The page is made before the parent is touched, so a failed load does not switch the parent
    // on.
    if (!page) return nullptr;
    // Matters for the loading canvas, which may be inactive when it is found; "SecPage" was
    // already found active.
    parent.setActive(true);
    page->setActive(true);
    page->transform().setParent(&parent.transform(), false);
    return page;
}

platform::GameObject* PopDialogControl::popSecPageDialog(const std::string& path) {
    if (path.empty()) return nullptr;
    auto* secPage = activeObject(kSecPage);
    if (!secPage) return nullptr;
    return placePage(path, *secPage);
}

platform::GameObject* PopDialogControl::popSecPageDialog(const std::string& path, Callback func) {
    auto* page = popSecPageDialog(path);
    // A page without a callback is still shown and returned, just with nothing wired.
    if (!page || !func) return page;
    forEachInPage(*page, [&](platform::GameObject& go) {
        if (go.name() == "button") onClick(go, func);
    });
    return page;
}

platform::GameObject* PopDialogControl::popSecPageDialog(const std::string& path, const std::string& data, Callback func,
                                                         Callback funca) {
    auto* page = popSecPageDialog(path);
    // Here funca decides whether the page is filled in: without it the page is returned with its
    // template text and no listeners, even when func is set.
    if (!page || !funca) return page;
    forEachInPage(*page, [&](platform::GameObject& go) {
        if (go.name() == "tip") {
            if (auto* text = go.getComponent<platform::Text>()) text->setText(data);
        } else if (go.name() == "button") {
            if (func) onClick(go, func);
        } else if (go.name() == "button1" || go.name() == "close") {
            onClick(go, funca);
        }
    });
    return page;
}

platform::GameObject* PopDialogControl::popDialogueBox() { return popSecPageDialog(kDialogueBox); }

platform::GameObject* PopDialogControl::popTipsDialog(const std::string& data, Callback func, Callback closeFunc) {
    auto* secPage = anyObject(kSecPage);
    if (!secPage) return nullptr;
    auto* page = instantiateTemplate(kTipsDialog);
    if (!page) return nullptr;
    page->setActive(true);
    page->transform().setParent(&secPage->transform(), false);
    // The view is looked for on inactive children too. The text is set before func is checked, so
    // a dialog without callbacks still shows its message.
    if (auto* view = page->getComponentInChildren<TipsDialogView>(true); view && view->m_Content) view->m_Content->setText(data);
    if (!func) return page;
    forEachInPage(*page, [&](platform::GameObject& go) {
        if (go.name() == "sure") onClick(go, func);
        if (closeFunc && go.name() == "close") onClick(go, closeFunc);
    });
    return page;
}

void PopDialogControl::popDialogLogic(platform::GameObject* go) { platform::log::info(go ? go->name() : std::string("(none)")); }

void PopDialogControl::OpenLoading() {
    auto* canvas = anyObject(kSecPageCanvas);
    if (!canvas) return;
    placePage(kLoading, *canvas);
}

void PopDialogControl::CloseLoading() {
    auto* canvas = anyObject(kSecPageCanvas);
    if (!canvas) return;
    for (auto* child : canvas->transform().children()) {
        if (child->gameObject().name() == kLoadingName) {
            // One call removes at most one overlay. Returning right after the destroy also means
            // the loop never goes on over a child list that may have changed.
            platform::destroy(&child->gameObject());
            return;
        }
    }
}

}  // namespace gyro
