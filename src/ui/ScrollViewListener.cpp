/*
 * Pages a content rectangle sideways by tweening its local x to fixed stops. onBeginDrag records
 * the start and the direction, and onEndDrag either turns one page or, after a short drag, slides
 * back to the current stop. turnPage() keeps canMove false until its tween completes, so a further
 * swipe in that time turns nothing; SetCurIndex() does not look at that lock. A swipe reports the
 * new page when the movement ends, SetCurIndex() as soon as it is called.
 */
#include "ui/ScrollViewListener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Color.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gyro {
namespace {

// Index of the last of four pages, matching the four stops filled in by start().
constexpr std::int32_t kLastPage = 3;

}  // namespace

void ScrollViewListener::awake() {
    CurIndex = 0;
    if (platform::RectTransform* c = content.get()) {
        originalPos = c->transform().localPosition();
        // Tells start() that the position is already recorded, so it is not taken again.
        m_hasOriginal = true;
    }
}

void ScrollViewListener::start() {
    // Content given after creation (between instantiate and start) is remembered here.
    if (platform::RectTransform* c = content.get(); c && !m_hasOriginal) {
        originalPos = c->transform().localPosition();
        m_hasOriginal = true;
    }
    // The stops lie 600 apart and fall as the index rises, so moving the content left shows later
    // pages.
    m_PageVector = {890, 290, -310, -910};
    moveContent(pageX(0), 0.0f);
}

float ScrollViewListener::pageX(std::int32_t index) const {
    if (m_PageVector.empty()) return 0.0f;
    // An index outside the list lands on the nearest stop: with four stops, -1 gives 890 and 7
    // gives -910.
    const auto i =
        static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(m_PageVector.size()) - 1));
    return static_cast<float>(m_PageVector[i]);
}

void ScrollViewListener::moveContent(float x, float duration, std::function<void()> done) {
    platform::RectTransform* c = content.get();
    if (!c) {
        // The callback runs even without content, because turnPage() relies on it to set canMove
        // again.
        if (done) done();
        return;
    }
    auto t = platform::tween::moveLocalX(c->transform(), x, duration);
    if (done) t.onComplete(std::move(done));
}

void ScrollViewListener::SetCurIndex(std::int32_t index) {
    CurIndex = std::clamp(index, 0, kLastPage);
    moveContent(pageX(CurIndex), 0.5f);
    Toggle(index);
    if (OnPageChange) OnPageChange(CurIndex);
}

void ScrollViewListener::CheckCurIndex() { CurIndex = std::clamp(CurIndex, 0, kLastPage); }

void ScrollViewListener::ResetPosition() {
    if (platform::RectTransform* c = content.get()) c->transform().setLocalPosition(originalPos);
}

void ScrollViewListener::Toggle(std::int32_t type) {
    // Bounded by the page count and by the dots present, so a shorter list is fine; empty entries
    // and dots without an image are skipped.
    for (std::int32_t i = 0; i <= kLastPage && static_cast<std::size_t>(i) < m_diandain.size(); ++i) {
        platform::GameObject* dot = m_diandain[static_cast<std::size_t>(i)].get();
        platform::Image* image = dot ? dot->getComponent<platform::Image>() : nullptr;
        if (image) image->setColor(i == type ? platform::Color(0, 1, 0, 1) : platform::Color(1, 1, 1, 1));
    }
}

void ScrollViewListener::onBeginDrag(platform::PointerEventData& e) {
    platform::log::infof("ScrollViewListener: drag begins at ({}, {})", e.position.x, e.position.y);
    m_Beginx = e.position.x;
    // The direction is fixed by the first movement of the drag; onEndDrag uses only the size of
    // the distance. With None, turnPage() leaves the page as it is.
    direction = e.delta.x > 0 ? MoveDirection::Right : e.delta.x < 0 ? MoveDirection::Left : MoveDirection::None;
}

void ScrollViewListener::onDrag(platform::PointerEventData& e) { maxDeltaX = std::max(maxDeltaX, std::abs(e.delta.x)); }

void ScrollViewListener::onEndDrag(platform::PointerEventData& e) {
    platform::log::infof("ScrollViewListener: drag ends at ({}, {})", e.position.x, e.position.y);
    m_endx = e.position.x;
    if (std::abs(m_Beginx - m_endx) > DragMinValue) {
        if (canMove) turnPage();
    } else {
        moveContent(pageX(CurIndex), 0.2f);
    }
    maxDeltaX = 0.0f;
}

void ScrollViewListener::turnPage() {
    std::int32_t next = CurIndex;
    // A drag to the left goes forward, one to the right goes back. At either end the method
    // returns before canMove is cleared, so the next swipe still works.
    if (direction == MoveDirection::Left && CurIndex < MaxIndex)
        next = CurIndex + 1;
    else if (direction == MoveDirection::Right && CurIndex - 1 >= 0)
        next = CurIndex - 1;
    else
        return;
    CurIndex = std::clamp(next, 0, kLastPage);
    // Has to come before moveContent(), which without content runs the callback at once; cleared
    // afterwards, the flag would stay false.
    canMove = false;
    // The callback holds a Ref, since the listener may be destroyed before the tween ends.
    moveContent(pageX(CurIndex), 0.3f, [self = platform::Ref<ScrollViewListener>(this)] {
        ScrollViewListener* s = self.get();
        if (!s) return;
        if (s->OnPageChange) s->OnPageChange(s->CurIndex);
        s->Toggle(s->CurIndex);
        s->canMove = true;
    });
}

void ScrollViewListener::onCloned(const platform::CloneMap& map) {
    content = map.remap(content);
    for (auto& dot : m_diandain) dot = map.remap(dot);
}

}  // namespace gyro
