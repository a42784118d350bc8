/*
 * Shares one PrefStore across the process and runs calls on it one at a time under a mutex. The
 * forwarding calls go through withStore, which opens the store when none is open and keeps the
 * lock until the call ends, including a setter's disk write. open and close swap the store under
 * the same lock, so neither can pull it away from a running call.
 */
#include "platform/prefs/Prefs.h"

#include <memory>
#include <mutex>

#include "platform/core/Paths.h"
#include "platform/prefs/PrefStore.h"

namespace platform {
namespace {

struct Shared {
    std::mutex lock;
    std::unique_ptr<PrefStore> store;
};

Shared& shared() {
    static Shared* s = new Shared();  // kept alive through exit: shutdown hooks still save
    return *s;
}

// The plain auto return type copies the result out, so no reference into the store outlives the
// lock. fn must not call Prefs again, because the mutex is not recursive.
template <class Fn>
auto withStore(Fn&& fn) {
    Shared& s = shared();
    std::lock_guard guard(s.lock);
    if (!s.store) s.store = std::make_unique<PrefStore>(Paths::dataDir());
    return fn(*s.store);
}

}  // namespace

bool Prefs::SetString(const std::string& key, const std::string& value) {
    return withStore([&](PrefStore& st) { return st.setString(key, value); });
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return withStore([&](PrefStore& st) { return st.getString(key, defaultValue); });
}
std::optional<std::string> Prefs::FindString(const std::string& key) {
    return withStore([&](PrefStore& st) { return st.findString(key); });
}
bool Prefs::SetInt(const std::string& key, std::int32_t value) {
    return withStore([&](PrefStore& st) { return st.setInt(key, value); });
}
std::int32_t Prefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    return withStore([&](PrefStore& st) { return st.getInt(key, defaultValue); });
}
bool Prefs::SetFloat(const std::string& key, float value) {
    return withStore([&](PrefStore& st) { return st.setFloat(key, value); });
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return withStore([&](PrefStore& st) { return st.getFloat(key, defaultValue); });
}
bool Prefs::HasKey(const std::string& key) {
    return withStore([&](PrefStore& st) { return st.hasKey(key); });
}
bool Prefs::DeleteKey(const std::string& key) {
    return withStore([&](PrefStore& st) { return st.deleteKey(key); });
}
bool Prefs::DeleteAll() {
    return withStore([](PrefStore& st) { return st.deleteAll(); });
}

void Prefs::open(const std::string& dir) {
    Shared& s = shared();
    std::lock_guard guard(s.lock);
    // The new store is loaded before the old one is destroyed.
    s.store = std::make_unique<PrefStore>(dir);
}

std::string Prefs::filePath() {
    return withStore([](PrefStore& st) { return st.filePath(); });
}

// Values whose write failed lived only in memory and are lost here.
void Prefs::close() {
    Shared& s = shared();
    std::lock_guard guard(s.lock);
    s.store.reset();
}

}  // namespace platform
