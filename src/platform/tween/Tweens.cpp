/*
 * Each maker wraps a property in a getter and a setter, builds a tween from them and gives it to
 * the TweenService of the target's world, which owns it from then on. The caller gets only a
 * handle to it. The accessors hold plain pointers, which is enough because ValueTween calls them
 * only while the target is alive. Additive rotation and sequences use classes of their own but
 * enter the service the same way.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/RotateAddTween.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/ValueTween.h"

namespace platform::tween {
namespace {

// The owner is dereferenced here, so the target must be alive when the tween is made.
TweenService& serviceOf(const Target& target) { return TweenService::of(target.owner->world()); }

template <class T>
TweenHandle makeValue(const Target& target, std::function<T()> get, std::function<void(T)> set, const T& end, float duration) {
    auto tween = std::make_unique<ValueTween<T>>(target, std::move(get), std::move(set), end, duration);
    // The handle is built from the reference that add returns, as the unique_ptr has been moved
    // away by then.
    return TweenHandle(&serviceOf(target).add(std::move(tween)));
}

// Each step reads the whole position and replaces one component, so tweens on different axes of
// one transform can run together. At (5, 7, 0), axis 0 and value 12 give (12, 7, 0).
TweenHandle moveAxis(Transform& transform, int axis, float to, float duration) {
    Transform* t = &transform;
    return makeValue<float>(
        Target(transform), [t, axis] { return t->localPosition()[axis]; },
        [t, axis](float v) {
            glm::vec3 p = t->localPosition();
            p[axis] = v;
            t->setLocalPosition(p);
        },
        to, duration);
}

}  // namespace

TweenHandle moveLocal(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return makeValue<glm::vec3>(
        Target(transform), [t] { return t->localPosition(); }, [t](glm::vec3 v) { t->setLocalPosition(v); }, to, duration);
}

TweenHandle moveLocalX(Transform& transform, float to, float duration) { return moveAxis(transform, 0, to, duration); }
TweenHandle moveLocalY(Transform& transform, float to, float duration) { return moveAxis(transform, 1, to, duration); }
TweenHandle moveLocalZ(Transform& transform, float to, float duration) { return moveAxis(transform, 2, to, duration); }

TweenHandle rotateLocal(Transform& transform, const glm::vec3& degrees, float duration, RotateMode mode) {
    if (mode == RotateMode::Add) {
        auto tween = std::make_unique<RotateAddTween>(transform, degrees, duration);
        return TweenHandle(&serviceOf(Target(transform)).add(std::move(tween)));
    }
    Transform* t = &transform;
    // The angles are interpolated as plain numbers: from 0 to 720 on one axis, half progress shows
    // 360, so the object turns twice.
    return makeValue<glm::vec3>(
        Target(transform), [t] { return t->localEulerAngles(); }, [t](glm::vec3 v) { t->setLocalEulerAngles(v); }, degrees,
        duration);
}

TweenHandle scale(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return makeValue<glm::vec3>(
        Target(transform), [t] { return t->localScale(); }, [t](glm::vec3 v) { t->setLocalScale(v); }, to, duration);
}

TweenHandle scale(Transform& transform, float to, float duration) { return scale(transform, glm::vec3(to), duration); }

TweenHandle to(const Target& target, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return makeValue<float>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle to(const Target& target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, const glm::vec3& end,
               float duration) {
    return makeValue<glm::vec3>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle to(const Target& target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, const glm::vec4& end,
               float duration) {
    return makeValue<glm::vec4>(target, std::move(get), std::move(set), end, duration);
}

// A sequence is added as a free tween itself and starts out empty.
SequenceHandle sequence(const Target& target) {
    return SequenceHandle(&serviceOf(target).add(std::make_unique<Sequence>(target)));
}

}  // namespace platform::tween
