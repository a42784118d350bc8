#pragma once
// Drives a float, vec3 or vec4 through a getter and a setter. The start value is read when
// the tween first runs; the setter is only called while the target is alive, so accessors
// may hold a plain pointer to the target.

#include <functional>

#include "platform/tween/Tweener.h"

namespace platform::tween {

template <class T>
class ValueTween final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(const Target& target, Getter get, Setter set, T end, float duration)
        : Tweener(target, duration), m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}

    const T& startValue() const { return m_from; }
    const T& endValue() const { return m_to; }

protected:
    void captureStart() override {
        if (!target().alive()) return;
        m_from = m_get();
        m_to = relative() ? m_from + m_end : m_end;
    }
    void apply(double p) override {
        if (p >= 1.0) {
            m_set(m_to);
        } else if (p <= 0.0) {
            m_set(m_from);
        } else {
            m_set(m_from + (m_to - m_from) * static_cast<float>(p));
        }
    }

private:
    Getter m_get;
    Setter m_set;
    T m_end;
    T m_from{};
    T m_to{};
};

}  // namespace platform::tween
