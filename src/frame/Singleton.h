#pragma once
// Process-wide managers created on first use. The lock is taken only while the instance is
// missing, with a second test inside it. For Singleton<T> the new object's Init() runs inside
// the lock, before the instance is published; a throwing constructor or Init releases the
// lock, leaves the instance null, and the next use tries again.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Util {

template <class T>
class Singleton {
public:
    static T& Instance() {
        T* p = _instance.load(std::memory_order_acquire);
        if (p) return *p;
        std::lock_guard lock(_objLock);
        p = _instance.load(std::memory_order_relaxed);
        if (!p) {
            auto made = std::make_unique<T>();
            static_cast<Singleton&>(*made).Init();
            p = made.release();
            _instance.store(p, std::memory_order_release);
        }
        return *p;
    }

    // Forgets the instance; the next use of Instance() creates and initialises a new one.
    // References taken before stay valid (the old object is kept, never freed under a caller).
    static void Depose() {
        std::lock_guard lock(_objLock);
        T* p = _instance.exchange(nullptr);
        if (p) retired().emplace_back(p);
    }

    static bool HasInstance() { return _instance.load(std::memory_order_acquire) != nullptr; }

    virtual ~Singleton() = default;

protected:
    Singleton() = default;
    virtual void Init() {}

    bool m_IsInit = false;

private:
    static std::vector<std::unique_ptr<T>>& retired() {
        static std::vector<std::unique_ptr<T>> r;
        return r;
    }
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _objLock;
};

}  // namespace Util

namespace gyro {

// Controllers: created on first use exactly like Singleton<T>, but nothing is called after
// construction; a controller that needs initialising is initialised by an explicit call.
template <class T>
class ControlsBase {
public:
    static T& Instance() {
        T* p = _instance.load(std::memory_order_acquire);
        if (p) return *p;
        std::lock_guard lock(_objLock);
        p = _instance.load(std::memory_order_relaxed);
        if (!p) {
            p = new T();
            _instance.store(p, std::memory_order_release);
        }
        return *p;
    }

    static void Depose() {
        std::lock_guard lock(_objLock);
        T* p = _instance.exchange(nullptr);
        if (p) retired().emplace_back(p);
    }

    static bool HasInstance() { return _instance.load(std::memory_order_acquire) != nullptr; }

    virtual ~ControlsBase() = default;

protected:
    ControlsBase() = default;

private:
    static std::vector<std::unique_ptr<T>>& retired() {
        static std::vector<std::unique_ptr<T>> r;
        return r;
    }
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _objLock;
};

}  // namespace gyro
