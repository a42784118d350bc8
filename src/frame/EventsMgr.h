#pragma once
// The process-wide publish/subscribe hub keyed by strings. Listeners of a key are called in
// attach order, at once, on the publisher's thread. Main thread only.
//
// A key's chain is immutable: attaching or detaching stores a new chain, so a trigger runs the
// chain as it was when it began. Every chain starts with a private do-nothing listener, so a
// key once seen stays for the life of the process.

#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/CommonEvent.h"

namespace Engine {

class EventsMgr {
public:
    // Scene objects are published as platform::GameObject*; an empty std::any means no data.
    static EventsMgr& Instance();

    void Init() {}

    // Adds the key with only the do-nothing listener; throws std::invalid_argument when the
    // key is already present.
    void AddDelegate(const std::string& key);
    void AttachEvent(const std::string& strEventKey, const CommonEvent& attachEvent);
    // Removes every occurrence; warns when the key was never seen.
    void DetachEvent(const std::string& strEventKey, const CommonEvent& attachEvent);
    // An exception from a listener stops the trigger and reaches the caller.
    void TriggerEvent(const std::string& strEventKey, const std::any& param = {});

    bool HasKey(const std::string& key) const { return m_dicEvents.count(key) != 0; }

private:
    using Chain = std::shared_ptr<const std::vector<CommonEvent>>;

    EventsMgr() = default;
    Chain& chainFor(const std::string& key);

    static std::unique_ptr<EventsMgr> m_instance;
    std::unordered_map<std::string, Chain> m_dicEvents;
};

}  // namespace Engine
