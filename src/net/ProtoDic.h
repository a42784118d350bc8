#pragma once
// Protocol ids and message types of the TCP protocol, one pair of lists per direction. Entry i
// of an id list belongs to entry i of the type list; lookups take the first match. The lists
// start empty and are filled by whoever defines the protocol, before the connection is used.
// A lookup of an unregistered key throws std::out_of_range: test with the Contain form first.

#include <cstdint>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace gyro {

class ProtoDic {
public:
    using Type = const google::protobuf::Descriptor*;

    // prototype: the default instance of the message type (Msg::default_instance()).
    static void AddRecProto(std::int32_t id, const google::protobuf::Message& prototype);
    static void AddSendProto(std::int32_t id, const google::protobuf::Message& prototype);
    static void Clear();

    static bool ContainSendProtoType(Type type);
    static bool ContainSendProtoId(std::int32_t id);
    static bool ContainRecProtoType(Type type);
    static bool ContainRecProtoId(std::int32_t id);
    static std::int32_t GetProtoIdBySendProtoType(Type type);
    static Type GetProtoTypeBySendProtoId(std::int32_t id);
    static std::int32_t GetProtoIdByRecProtoType(Type type);
    static Type GetProtoTypeByRecProtoId(std::int32_t id);
    // A new, empty message of the incoming type registered for id.
    static google::protobuf::Message* NewRecMessage(std::int32_t id);
    // The same in one lookup, null for an unregistered id.
    static google::protobuf::Message* TryNewRecMessage(std::int32_t id);
};

}  // namespace gyro
