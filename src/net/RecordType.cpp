/*
 * Turns a field kind into its printable type name through a single switch.
 */
#include "net/RecordType.h"

namespace gyro {

// Returns string literals, so the pointer stays valid for good and must not be freed. The switch
// has no default, which lets a compiler warn when a new enumerator lacks a case; a value outside
// the enumeration, such as one cast from a stray integer, falls through to the "?" at the end.
const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Byte: return "Byte";
        case FieldKind::Char: return "Char";
        case FieldKind::Int16: return "Int16";
        case FieldKind::UInt16: return "UInt16";
        case FieldKind::Int32: return "Int32";
        case FieldKind::UInt32: return "UInt32";
        case FieldKind::Single: return "Single";
        case FieldKind::Int64: return "Int64";
        case FieldKind::UInt64: return "UInt64";
        case FieldKind::Double: return "Double";
        case FieldKind::ByteArray: return "Byte[]";
        case FieldKind::ByteArray2D: return "Byte[][]";
        case FieldKind::CharArray: return "Char[]";
        case FieldKind::Int16Array: return "Int16[]";
        case FieldKind::UInt16Array: return "UInt16[]";
        case FieldKind::Int32Array: return "Int32[]";
        case FieldKind::UInt32Array: return "UInt32[]";
        case FieldKind::Int64Array: return "Int64[]";
        case FieldKind::UInt64Array: return "UInt64[]";
        case FieldKind::Record: return "Record";
        case FieldKind::RecordArray: return "Record[]";
        case FieldKind::Boolean: return "Boolean";
        case FieldKind::SByte: return "SByte";
    }
    return "?";
}

}  // namespace gyro
