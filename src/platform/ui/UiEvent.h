#pragma once
// A list of listeners called in the order they were added (a button's click, a slider's
// change). Listeners added or removed while the event runs take effect from the next call.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId addListener(Listener fn) {
        const ListenerId id = ++m_lastId;
        if (fn) m_listeners.push_back({id, std::move(fn)});
        return id;
    }
    bool removeListener(ListenerId id) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
            if (it->id == id) {
                m_listeners.erase(it);
                return true;
            }
        return false;
    }
    void removeAllListeners() { m_listeners.clear(); }
    std::size_t listenerCount() const { return m_listeners.size(); }

    void invoke(Args... args) const {
        const auto snapshot = m_listeners;
        for (const auto& l : snapshot) l.fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> m_listeners;
    ListenerId m_lastId = 0;
};

}  // namespace platform
