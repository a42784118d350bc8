#pragma once
// Screen components of which at most one may be live. The creation handler registers the
// component; a second live instance is refused with "Can't have two instances of a view".

#include <stdexcept>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace gyro::detail {

// Shared body of ViewBase<T> and Util::SingleView<T>.
template <class T, class Base>
class SingleInstanceView : public Base {
public:
    // Null when none is registered or its object is gone (for example after a scene switch).
    static T* Instance() { return _instance.get(); }
    static bool Exists() { return s_exists; }
    static platform::GameObject* prefGo() { return s_prefGo.get(); }

    // Makes the view from the template at `path` when none is live; otherwise shows the live one.
    static void OpenView(const std::string& path) {
        if (T* live = _instance.get()) {
            live->gameObject().setActive(true);
            return;
        }
        auto prefab = platform::Resources::load<platform::Prefab>(path);
        if (!prefab) {
            platform::log::warnf("OpenView: no template at '{}'", path);
            return;
        }
        s_prefGo = platform::instantiate(prefab->root());
    }

    void awake() override { OnCreate(); }

protected:
    // The creation handler; subclasses that override it call it first.
    virtual void OnCreate() {
        T* live = _instance.get();
        if (live == static_cast<T*>(this)) return;
        if (live) {
            platform::log::errorf("{} already live on \"{}\"", live->typeName(), live->gameObject().name());
            throw std::logic_error("Can't have two instances of a view");
        }
        _instance = platform::Ref<T>(static_cast<T*>(this));
        s_exists = true;
    }

private:
    static inline platform::Ref<T> _instance;
    static inline bool s_exists = false;
    static inline platform::Ref<platform::GameObject> s_prefGo;
};

}  // namespace gyro::detail

namespace gyro {

template <class T>
class ViewBase : public detail::SingleInstanceView<T, platform::ComponentOf<T>> {};

}  // namespace gyro

namespace Util {

// The framework's own single-instance component base; same contract as gyro::ViewBase.
template <class T>
class SingleView : public gyro::detail::SingleInstanceView<T, platform::ComponentOf<T>> {};

}  // namespace Util
