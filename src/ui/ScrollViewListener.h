#pragma once
// Pages a horizontal list by drag: a drag longer than DragMinValue pixels turns one page the
// way the drag began (a left drag shows the next page), tweening the content's local x to the
// page's place in 0.3 s; a shorter one snaps back in 0.2 s. While a page tween runs no drag
// turns the page again. One dot per page shows the current page in green.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace gyro {

enum class MoveDirection { None = 0, Left = 1, Right = 2 };

class ScrollViewListener : public platform::ComponentOf<ScrollViewListener>,
                           public platform::BeginDragHandler,
                           public platform::DragHandler,
                           public platform::EndDragHandler {
public:
    platform::Ref<platform::RectTransform> content;
    float SingleItemWidth = 0.0f;
    float DragMinValue = 5.0f;
    MoveDirection direction = MoveDirection::None;
    std::int32_t CurIndex = 0;
    std::int32_t MaxIndex = 3;
    bool canMove = true;
    glm::vec3 originalPos{0.0f};
    float maxDeltaX = 0.0f;
    // Told the new page after each turn (when the tween ends) and after SetCurIndex. It belongs
    // to this list: a page view that goes away takes its callback with it.
    std::function<void(std::int32_t)> OnPageChange;
    std::vector<std::int32_t> m_PageVector;
    std::vector<platform::Ref<platform::GameObject>> m_diandain;
    float m_Beginx = 0.0f;
    float m_endx = 0.0f;

    // The last page a drag reaches is max - 1.
    void SetMaxIndex(std::int32_t max) { MaxIndex = max - 1; }
    void SetCurIndex(std::int32_t index);
    void CheckCurIndex();
    void ResetPosition();
    // Dot i green when i is `type`, white otherwise.
    void Toggle(std::int32_t type);

    void awake() override;
    void start() override;
    void onBeginDrag(platform::PointerEventData& e) override;
    void onDrag(platform::PointerEventData& e) override;
    void onEndDrag(platform::PointerEventData& e) override;
    void onCloned(const platform::CloneMap& map) override;

private:
    void turnPage();
    void moveContent(float x, float duration, std::function<void()> done = nullptr);
    float pageX(std::int32_t index) const;
    bool m_hasOriginal = false;
};

}  // namespace gyro
