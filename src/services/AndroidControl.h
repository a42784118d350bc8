#pragma once
// Calls into the host activity, keeps the callbacks of the request in flight and runs them
// when the host's answer arrives (on the main thread, through AndroidHelper).

#include <functional>
#include <memory>
#include <string>

#include "frame/Singleton.h"
#include "platform/core/Object.h"

namespace gyro {

class AndroidHost;

class AndroidControl : public ControlsBase<AndroidControl> {
public:
    using Callback = std::function<void()>;

    // Stores complete and error (the skip callback stays as it was), then calls the host
    // method funcName with para (no argument when empty). Without a host the call completes
    // at once: the complete callback runs before this returns.
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete, Callback error);
    // The same, also storing skip.
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete, Callback skip, Callback error);

    // The host's answers. A completion counts one watched advert when a complete callback is
    // stored, before that callback runs.
    void CompleteCallback();
    void SkipCallback();
    void ErrorCallback();

    // A short vibration: wait 0 ms, vibrate 50 ms, once. Nothing without a host.
    void PlayShock();
    void Init();

    // A callback on a component that does nothing once the component is gone (for example
    // when its scene was unloaded before the host answered).
    template <class T, class Fn>
    static Callback weakCallback(T* target, Fn fn) {
        return [ref = platform::Ref<T>(target), fn = std::move(fn)]() {
            if (T* live = ref.get()) fn(*live);
        };
    }

    // Installs the host (null: no host, as on the desktop). Owned by the bridge.
    static void setHost(std::unique_ptr<AndroidHost> host);
    static AndroidHost* host();

    bool m_IsInit = false;
    Callback AdCompleteCallback;
    Callback AdSkipCallback;
    Callback AdErrorCallback;

private:
    void callHost(const std::string& funcName, const std::string& para);
    void complete(bool countsAsAdvert);
};

}  // namespace gyro
