#pragma once
// Keyboard and pad use of the UI: `focusNext` / `focusPrevious` move a visible focus through
// the controls the player can reach now, in reading order (top to bottom, then left to
// right), and `confirm` presses the focused one. A control is within reach when it is
// interactable and a press at its centre would land on it, so the controls under an open
// popup are skipped; a control scrolled out of its list's view is within reach while the list
// is, and focusing it scrolls it into view. A pointer press hides the focus.
//
// The focus frame is an overlay canvas of the current scene, made when first needed; it takes
// no pointer input.

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Service.h"
#include "platform/render/Rect.h"

namespace platform {

class GameObject;
class ScrollRect;
class Selectable;

class FocusNavigation final : public Service {
public:
    // Canvas pixels the frame stands out round the focused control, and its line width.
    static constexpr float kMargin = 6.0f;
    static constexpr float kLine = 5.0f;
    static constexpr int kSortingOrder = 32000;

    explicit FocusNavigation(World& world);

    void onInput() override;
    void onTweens() override;  // the frame follows its control after this frame's moves

    // The focused control's object while it is within reach; null otherwise.
    GameObject* focused() const;
    // Focuses a control (a screen opening with a default choice); null clears the focus.
    void setFocus(GameObject* control);
    // This frame's confirm pressed the focused control: screens with a confirm of their own
    // (the main menu's start) leave it alone.
    bool confirmTaken() const { return m_confirmTaken; }

    // The controls within reach, in reading order.
    std::vector<Selectable*> reachable() const;
    bool isReachable(const Selectable& control) const;

    static FocusNavigation& current();

private:
    void step(int by);
    void placeFrame();
    // A press at the rectangle's centre would land on the target (or what it lies on or holds).
    bool pressableAt(const GameObject& target, const Rect& rect) const;
    static ScrollRect* scrollOf(const GameObject& control);
    // Scrolls the control's list so that the control is wholly in view.
    static void reveal(GameObject& control);

    Ref<GameObject> m_focused;
    Ref<GameObject> m_frame;
    bool m_confirmTaken = false;
};

}  // namespace platform
