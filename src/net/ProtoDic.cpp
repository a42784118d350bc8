/*
 * Keeps one process-wide table that ties numeric protocol ids to protobuf message types,
 * separately for incoming and outgoing messages. The Add functions append a pair under the
 * exclusive lock, and lookups scan linearly under the shared lock, so readers do not block each
 * other. Types are held as pointers to prototypes, from which a lookup takes the descriptor or
 * makes a fresh message. The GetProto functions and NewRecMessage throw on an unknown key, whereas
 * the Contain functions and TryNewRecMessage report it in their result.
 */
#include "net/ProtoDic.h"

#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>

namespace gyro {
namespace {

// The two vectors of a direction must grow and shrink together, because an index found in one is
// used unchecked in the other.
struct Lists {
    std::vector<std::int32_t> _protoRecId;
    std::vector<const google::protobuf::Message*> _protoRecType;
    std::vector<std::int32_t> _protoSendId;
    std::vector<const google::protobuf::Message*> _protoSendType;
    std::shared_mutex lock;  // the reading I/O thread looks ids up while the main loop may register
};

// Built on first use, which the language makes thread-safe, so registering from another static
// object's initialiser also works.
Lists& lists() {
    static Lists l;
    return l;
}

template <class Key, class KeyOf>
std::ptrdiff_t indexOf(const std::vector<Key>& keys, const KeyOf& key) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// Compares descriptor addresses, not names, so a type matches only the very descriptor its
// prototype reports. A null type matches nothing and gives -1.
std::ptrdiff_t indexOfType(const std::vector<const google::protobuf::Message*>& types, ProtoDic::Type type) {
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i]->GetDescriptor() == type) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

[[noreturn]] void missing(const char* what, const std::string& key) {
    throw std::out_of_range(std::string("ProtoDic has no ") + what + " " + key);
}

std::string nameOf(ProtoDic::Type type) { return type ? type->full_name() : std::string("(null)"); }

}  // namespace

// Only the prototype's address is stored, so the object must stay alive until Clear. A repeated id
// is appended too, but lookups by that id keep finding the earlier entry.
void ProtoDic::AddRecProto(std::int32_t id, const google::protobuf::Message& prototype) {
    auto& l = lists();
    std::unique_lock lock(l.lock);
    l._protoRecId.push_back(id);
    l._protoRecType.push_back(&prototype);
}

void ProtoDic::AddSendProto(std::int32_t id, const google::protobuf::Message& prototype) {
    auto& l = lists();
    std::unique_lock lock(l.lock);
    l._protoSendId.push_back(id);
    l._protoSendType.push_back(&prototype);
}

void ProtoDic::Clear() {
    auto& l = lists();
    std::unique_lock lock(l.lock);
    l._protoRecId.clear();
    l._protoRecType.clear();
    l._protoSendId.clear();
    l._protoSendType.clear();
}

// The lock ends with the call, so a Clear that runs before a following Get call still makes that
// one throw.
bool ProtoDic::ContainSendProtoType(Type type) {
    std::shared_lock lock(lists().lock);
    return indexOfType(lists()._protoSendType, type) >= 0;
}
bool ProtoDic::ContainSendProtoId(std::int32_t id) {
    std::shared_lock lock(lists().lock);
    return indexOf(lists()._protoSendId, id) >= 0;
}
bool ProtoDic::ContainRecProtoType(Type type) {
    std::shared_lock lock(lists().lock);
    return indexOfType(lists()._protoRecType, type) >= 0;
}
bool ProtoDic::ContainRecProtoId(std::int32_t id) {
    std::shared_lock lock(lists().lock);
    return indexOf(lists()._protoRecId, id) >= 0;
}

std::int32_t ProtoDic::GetProtoIdBySendProtoType(Type type) {
    std::shared_lock lock(lists().lock);
    const auto i = indexOfType(lists()._protoSendType, type);
    // missing never returns, so the index is not negative in the cast below. The throw releases
    // the shared lock as the stack unwinds.
    if (i < 0) missing("outgoing type", nameOf(type));
    return lists()._protoSendId[static_cast<std::size_t>(i)];
}
ProtoDic::Type ProtoDic::GetProtoTypeBySendProtoId(std::int32_t id) {
    std::shared_lock lock(lists().lock);
    const auto i = indexOf(lists()._protoSendId, id);
    if (i < 0) missing("outgoing id", std::to_string(id));
    return lists()._protoSendType[static_cast<std::size_t>(i)]->GetDescriptor();
}
std::int32_t ProtoDic::GetProtoIdByRecProtoType(Type type) {
    std::shared_lock lock(lists().lock);
    const auto i = indexOfType(lists()._protoRecType, type);
    if (i < 0) missing("incoming type", nameOf(type));
    return lists()._protoRecId[static_cast<std::size_t>(i)];
}
ProtoDic::Type ProtoDic::GetProtoTypeByRecProtoId(std::int32_t id) {
    std::shared_lock lock(lists().lock);
    const auto i = indexOf(lists()._protoRecId, id);
    if (i < 0) missing("incoming id", std::to_string(id));
    return lists()._protoRecType[static_cast<std::size_t>(i)]->GetDescriptor();
}

// The caller owns the returned message and has to delete it.
google::protobuf::Message* ProtoDic::NewRecMessage(std::int32_t id) {
    std::shared_lock lock(lists().lock);
    const auto i = indexOf(lists()._protoRecId, id);
    if (i < 0) missing("incoming id", std::to_string(id));
    return lists()._protoRecType[static_cast<std::size_t>(i)]->New();
}

// Search and creation share one lock, so the entry cannot vanish in between, as it could between
// ContainRecProtoId and NewRecMessage. The caller owns the result.
google::protobuf::Message* ProtoDic::TryNewRecMessage(std::int32_t id) {
    std::shared_lock lock(lists().lock);
    const auto i = indexOf(lists()._protoRecId, id);
    return i < 0 ? nullptr : lists()._protoRecType[static_cast<std::size_t>(i)]->New();
}

}  // namespace gyro
