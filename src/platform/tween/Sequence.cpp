/*
 * Plays tweens and callbacks along one timeline. While it is being built, adopt takes tweens out
 * of the service and place keeps the items sorted by start time. The first seek calls
 * captureStart, which fixes item ends and the total length; from then on building refuses changes.
 * Each render maps cycle time through the ease to a timeline time, and renderTimeline moves there
 * from the time last shown, forwards or backwards, seeking the items on the way.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenService.h"

namespace platform::tween {

Sequence::Sequence(const Target& target) : Tween(target, Ease::Linear) {}

Sequence::~Sequence() = default;

bool Sequence::building(const char* what) const {
    if (started() || !isAlive()) {
        log::warnf("tween: {} refused: the sequence is already running or finished", what);
        return false;
    }
    return true;
}

double Sequence::cycleLength() const {
    if (m_frozen) return m_length;
    double length = m_intervalEnd;
    // An item's length includes its own delay and loops, so a tween at 1 with delay 0.5 and two
    // loops of 2 ends at 5.5.
    for (const Item& item : m_items) length = std::max(length, item.start + (item.tween ? item.tween->totalLength() : 0.0));
    return length;
}

bool Sequence::append(Tween& tween) { return adopt(tween, cycleLength()); }

bool Sequence::join(Tween& tween) { return adopt(tween, m_lastStart); }

bool Sequence::insert(double at, Tween& tween) { return adopt(tween, at); }

void Sequence::appendInterval(float seconds) {
    if (!building("an interval")) return;
    // Written as a negated comparison so that NaN is refused too.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        log::warnf("tween: interval {} is not a length of time; nothing added", seconds);
        return;
    }
    // An interval counts as the last thing added although it has no item: after a 2 second tween
    // and a 1 second interval, join starts at 2 and append at 3.
    m_lastStart = cycleLength();
    m_intervalEnd = m_lastStart + seconds;
}

void Sequence::appendCallback(std::function<void()> fn) { insertCallback(cycleLength(), std::move(fn)); }

void Sequence::insertCallback(double at, std::function<void()> fn) {
    if (!building("a callback")) return;
    if (!(at >= 0.0) || std::isinf(at)) {
        log::warnf("tween: callback time {} is not a time on the timeline; nothing added", at);
        return;
    }
    Item item;
    item.start = item.end = at;
    item.callback = std::move(fn);
    m_lastStart = at;
    place(std::move(item));
}

bool Sequence::adopt(Tween& tween, double at) {
    if (!building("adding a tween")) return false;
    if (!(at >= 0.0) || std::isinf(at)) {
        log::warnf("tween: insert time {} is not a time on the timeline; tween not added", at);
        return false;
    }
    // Walks up through the enclosing sequences, because adopting any of them would make an
    // ownership cycle.
    for (const Tween* s = this; s; s = s->m_parent) {
        if (s == &tween) {
            log::warn("tween: a sequence cannot contain itself; tween not added");
            return false;
        }
    }
    if (tween.m_parent || !tween.isAlive()) {
        log::warn("tween: the tween is already in a sequence or finished; not added");
        return false;
    }
    // Must come before the started check: a free tween of length 0 is shown on creation and counts
    // as started until that is undone.
    tween.undoInstant();
    if (tween.started()) {
        log::warn("tween: the tween has already run on its own; not added");
        return false;
    }
    TweenService* service = tween.m_service;
    if (!service || service != m_service) {
        log::warn("tween: the tween belongs to another world; not added");
        return false;
    }
    // Ownership passes from the service to the item here; m_parent is only a back pointer.
    std::unique_ptr<Tween> owned = service->takeForNesting(tween);
    if (!owned) return false;
    if (owned->loops() == kForever) {
        log::warn("tween: a tween inside a sequence cannot loop forever; it plays once");
        owned->setLoops(1);
    }
    owned->m_parent = this;
    Item item;
    item.start = at;
    item.tween = std::move(owned);
    m_lastStart = at;
    place(std::move(item));
    return true;
}

void Sequence::place(Item item) {
    // upper_bound puts an equal start after the existing ones. renderTimeline needs this order
    // both to stop early and to let the later tween win.
    auto pos = std::upper_bound(m_items.begin(), m_items.end(), item.start, [](double t, const Item& i) { return t < i.start; });
    m_items.insert(pos, std::move(item));
}

void Sequence::captureStart() {
    for (Item& item : m_items) {
        // Checked again because loops can still be changed after the tween was adopted; an endless
        // item would make the length infinite.
        if (item.tween && item.tween->loops() == kForever) {
            log::warn("tween: a tween inside a sequence cannot loop forever; it plays once");
            item.tween->setLoops(1);
        }
        item.end = item.start + (item.tween ? item.tween->totalLength() : 0.0);
    }
    // Must be computed before m_frozen is set, since a frozen cycleLength just returns m_length.
    m_length = cycleLength();
    m_frozen = true;
    m_rendered = -1.0;
}

void Sequence::render(double c) {
    const double length = m_length;
    double to = length;
    // The clamp is for curves that overshoot the timeline. With length 4 and OutQuad, cycle time 2
    // shows 0.75 * 4 = 3. At c == length the ease is skipped, so the end is exact.
    if (c < length) to = ease() == Ease::Linear ? c : std::clamp(length * evaluate(ease(), c / length), 0.0, length);
    renderTimeline(to);
}

void Sequence::showStart() {
    if (m_rendered > 0.0) renderTimeline(0.0);
    // A negative value makes the next pass treat every item as not yet visited, including
    // callbacks at time 0.
    m_rendered = -1.0;
    for (Item& item : m_items) item.fired = false;
}

void Sequence::renderTimeline(double to) {
    const double from = m_rendered;
    if (from < 0.0 || to >= from) {
        // Forward: everything that begins by `to` and was not already over at `from`, in
        // timeline order, so the later of two tweens on one value wins.
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            Item& item = m_items[i];
            if (item.start > to) break;
            if (item.tween) {
                // The time passed may exceed the tween's length, and its seek then shows the exact
                // end. For an item from 1 to 2, a step from 1.5 to 2.5 seeks to 1.5 and finishes
                // it; the next step skips it.
                if (from < 0.0 || item.end >= from) item.tween->seek(to - item.start);
            } else if (!item.fired) {
                // Set before the call, so a callback that completes this sequence does not run
                // itself again.
                item.fired = true;
                if (item.callback) World::guarded("sequence callback", nullptr, [&item] { item.callback(); });
            }
            // A callback may have killed the sequence, and nothing after it should play.
            if (!isAlive()) return;
        }
    } else {
        // Backward (an easing that swings back, or a rewind): undo in reverse order. Callbacks
        // passed backwards fire again when passed forwards; a rewind to 0 re-arms them all.
        for (std::size_t i = m_items.size(); i-- > 0;) {
            Item& item = m_items[i];
            if (item.tween) {
                // Only tweens overlapping the span from `to` to `from` need undoing. A negative
                // seek time puts a tween back to its start.
                if (item.start <= from && item.end >= to) item.tween->seek(to - item.start);
            } else if (item.start > to || to <= 0.0) {
                item.fired = false;
            }
            if (!isAlive()) return;
        }
    }
    m_rendered = to;
}

}  // namespace platform::tween
