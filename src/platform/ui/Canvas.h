#pragma once
// The root of a UI tree. A canvas lays its children out in canvas units: its rectangle is the
// screen divided by the scale factor, so a layout made for the reference resolution fills any
// screen. Canvas space has its origin at the canvas centre; screen space is pixels from the
// lower-left corner. A root canvas puts its own object at the screen centre with the scale
// factor as scale (when enabled, and when world corners are asked), so world positions under
// an overlay canvas are screen pixels; screen queries do not depend on it.
// A camera-mode canvas is laid out the same way (its plane fills the camera's view); it is
// drawn with the scene and sorts below every overlay canvas.
// A canvas under another canvas is laid out as an ordinary rectangle of its parent; with
// overrideSorting it sorts its subtree with its own sorting order.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Rect.h"

namespace platform {

class GameObject;
class Screen;
class World;

class Canvas final : public ComponentOf<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode() const;
    void setRenderMode(RenderMode mode) { m_renderMode = mode; }
    // The object whose camera draws a camera-mode canvas (none: the main camera).
    const Ref<GameObject>& worldCamera() const { return m_worldCamera; }
    void setWorldCamera(GameObject* camera) { m_worldCamera = camera; }
    float planeDistance() const { return m_planeDistance; }
    void setPlaneDistance(float d) { m_planeDistance = d; }

    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    bool overrideSorting() const { return m_overrideSorting; }
    void setOverrideSorting(bool on) { m_overrideSorting = on; }

    // How the reference resolution meets the screen. MatchWidthOrHeight: the scale factor is
    // 2^lerp(log2(screenW / refW), log2(screenH / refH), match). Expand: the smaller of
    // screenW / refW and screenH / refH, so the whole reference rectangle fits the screen and the
    // canvas reaches past it on the longer side.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    // Scaling to the screen: with scaleWithScreenSize the scale factor follows the match mode;
    // otherwise it is 1.
    glm::vec2 referenceResolution() const { return m_referenceResolution; }
    // Non-positive sizes are refused with a warning.
    void setReferenceResolution(glm::vec2 size);
    float matchWidthOrHeight() const { return m_match; }
    void setMatchWidthOrHeight(float match);  // clamped to 0..1
    ScreenMatchMode screenMatchMode() const { return m_matchMode; }
    void setScreenMatchMode(ScreenMatchMode mode) { m_matchMode = mode; }
    bool scaleWithScreenSize() const { return m_scaleWithScreen; }
    void setScaleWithScreenSize(bool on) { m_scaleWithScreen = on; }

    // For a root canvas from its own settings; a nested canvas uses its root's.
    float scaleFactor() const;
    // Size of the root canvas in canvas units (the screen over the scale factor).
    glm::vec2 size() const;
    // The canvas rectangle in canvas space (centred on the origin).
    Rect rect() const { return {-size().x * 0.5f, -size().y * 0.5f, size().x, size().y}; }

    bool isRootCanvas() const;
    // The outermost canvas of this canvas's tree (itself when root).
    const Canvas& rootCanvas() const;
    Canvas& rootCanvas();

    glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const;
    glm::vec2 screenToCanvas(glm::vec2 screenPoint) const;

    // Puts a root canvas's object at the screen centre, unrotated, scaled by the scale factor.
    void placeOnScreen();
    // After the screen changed size: every root canvas of the world is put on the screen again
    // and every rectangle's Transform is brought up to date at once, active or not, so world
    // positions read before the next query are already those of the new layout.
    static void relayout(World& world);

    void awake() override;
    void onEnable() override;

private:
    // The screen of this canvas's world, looked up once per world (the lookup is a hash).
    const Screen& screen() const;

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<GameObject> m_worldCamera;
    float m_planeDistance = 100.0f;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    glm::vec2 m_referenceResolution{720.0f, 1280.0f};
    float m_match = 0.0f;
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    bool m_scaleWithScreen = true;
    mutable const World* m_screenWorld = nullptr;
    mutable const Screen* m_screen = nullptr;
};

}  // namespace platform
