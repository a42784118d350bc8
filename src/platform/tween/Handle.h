#pragma once
// Weak handles to a tween or a sequence, with the builder calls. A handle reads as inactive
// once its tween has finished, been killed or died with its target; calls on it then do
// nothing, so a handle may be kept and used at any time.

#include <functional>

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

template <class Self>
class BasicHandle {
public:
    BasicHandle() = default;
    explicit BasicHandle(Tween* tween) : m_tween(tween) {}

    Self& ease(Ease e) {
        if (Tween* t = live()) t->setEase(e);
        return self();
    }
    Self& delay(float seconds) {
        if (Tween* t = live()) t->setDelay(seconds);
        return self();
    }
    // A count, or kForever; each loop restarts from the start.
    Self& loops(int count) {
        if (Tween* t = live()) t->setLoops(count);
        return self();
    }
    Self& onComplete(std::function<void()> fn) {
        if (Tween* t = live()) t->setOnComplete(std::move(fn));
        return self();
    }
    void kill(bool complete = false) {
        if (Tween* t = live()) t->kill(complete);
    }
    bool isActive() const { return live() != nullptr; }
    // Null once the tween is no longer running.
    Tween* get() const { return live(); }

protected:
    Tween* live() const {
        Tween* t = m_tween.get();
        return t && t->isAlive() ? t : nullptr;
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
    Ref<Tween> m_tween;
};

class TweenHandle : public BasicHandle<TweenHandle> {
public:
    using BasicHandle::BasicHandle;
    // The end value becomes an offset from the value at the start.
    TweenHandle& relative(bool on = true) {
        if (Tween* t = live()) t->setRelative(on);
        return *this;
    }
};

class SequenceHandle : public BasicHandle<SequenceHandle> {
public:
    using BasicHandle::BasicHandle;

    template <class H>
    SequenceHandle& append(const BasicHandle<H>& tween) {
        if (Sequence* s = sequence())
            if (Tween* t = running(tween)) s->append(*t);
        return *this;
    }
    // Runs with the previous item: starts when the last thing added starts.
    template <class H>
    SequenceHandle& join(const BasicHandle<H>& tween) {
        if (Sequence* s = sequence())
            if (Tween* t = running(tween)) s->join(*t);
        return *this;
    }
    template <class H>
    SequenceHandle& insert(float at, const BasicHandle<H>& tween) {
        if (Sequence* s = sequence())
            if (Tween* t = running(tween)) s->insert(at, *t);
        return *this;
    }
    SequenceHandle& appendInterval(float seconds) {
        if (Sequence* s = sequence()) s->appendInterval(seconds);
        return *this;
    }
    SequenceHandle& appendCallback(std::function<void()> fn) {
        if (Sequence* s = sequence()) s->appendCallback(std::move(fn));
        return *this;
    }
    SequenceHandle& insertCallback(float at, std::function<void()> fn) {
        if (Sequence* s = sequence()) s->insertCallback(at, std::move(fn));
        return *this;
    }

private:
    Sequence* sequence() const { return static_cast<Sequence*>(live()); }
    template <class H>
    static Tween* running(const BasicHandle<H>& tween) {
        Tween* t = tween.get();
        if (!t) log::warn("tween: the tween to add has already finished or died; nothing added");
        return t;
    }
};

}  // namespace platform::tween
