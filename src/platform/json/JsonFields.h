#pragma once
// Field-list JSON serialisation. A class lists its public fields once, in declaration order:
//
//   struct Point {
//       int x = 0;
//       std::vector<int> path;
//       static constexpr auto jsonFields() {
//           return std::make_tuple(platform::json::field("x", &Point::x, 0, 100),
//                                  platform::json::field("path", &Point::path));
//       }
//   };
//
// write() gives compact JSON with the keys in that order. read() goes by key name and
// overlays the target: a key the document lacks keeps the target's value, an array shorter
// than the target's keeps the target's elements beyond it, a longer one is taken whole, and
// unknown keys are ignored. A value of the wrong type, or an integer outside its field's
// type or range, fails the read with the path of the offending value; the target may then be
// partly written, so read into a fresh object and keep it only on success.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::json {

using Json = nlohmann::ordered_json;

template <class C, class M>
struct Field {
    const char* name;
    M C::*member;
    // Bounds of an integer field (or of each element of an integer array).
    std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t max = std::numeric_limits<std::int64_t>::max();
};

template <class C, class M>
constexpr Field<C, M> field(const char* name, M C::*member) {
    return Field<C, M>{name, member};
}

template <class C, class M>
constexpr Field<C, M> field(const char* name, M C::*member, std::int64_t min, std::int64_t max) {
    return Field<C, M>{name, member, min, max};
}

template <class T>
concept Serialisable = requires {
    T::jsonFields();
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

// ---- writing ----

template <class T>
Json toJson(const T& value);

template <class T>
Json valueToJson(const T& value) {
    if constexpr (Serialisable<T>) {
        return toJson(value);
    } else if constexpr (IsVector<T>::value) {
        Json arr = Json::array();
        for (const auto& e : value) arr.push_back(valueToJson(e));
        return arr;
    } else {
        return Json(value);
    }
}

template <class T>
Json toJson(const T& value) {
    static_assert(Serialisable<T>, "list the fields in a static jsonFields()");
    Json obj = Json::object();
    std::apply([&](const auto&... f) { ((obj[f.name] = valueToJson(value.*(f.member))), ...); }, T::jsonFields());
    return obj;
}

template <class T>
std::string write(const T& value) {
    return toJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// ---- reading ----

struct Bounds {
    std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t max = std::numeric_limits<std::int64_t>::max();
};

template <class T>
bool fromJson(const Json& doc, T& out, std::string& error, const std::string& path = "");

template <class T>
bool valueFromJson(const Json& j, T& out, std::string& error, const std::string& path, Bounds bounds) {
    auto fail = [&](std::string_view what) {
        error = (path.empty() ? std::string("document") : path) + ": " + std::string(what);
        return false;
    };
    if constexpr (Serialisable<T>) {
        return fromJson(j, out, error, path);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return fail(std::string("expected an array, found ") + j.type_name());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string elemPath = path + "[" + std::to_string(i) + "]";
            if (i < out.size()) {
                if (!valueFromJson(j[i], out[i], error, elemPath, bounds)) return false;
            } else {
                typename T::value_type e{};
                if (!valueFromJson(j[i], e, error, elemPath, bounds)) return false;
                out.push_back(std::move(e));
            }
        }
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return fail(std::string("expected true or false, found ") + j.type_name());
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(std::is_signed_v<T>, "unsigned fields are not supported");
        if (!j.is_number_integer()) return fail(std::string("expected an integer, found ") + j.type_name());
        const std::int64_t lo = std::max<std::int64_t>(bounds.min, std::numeric_limits<T>::min());
        const std::int64_t hi = std::min<std::int64_t>(bounds.max, std::numeric_limits<T>::max());
        // A number without a sign is parsed as unsigned, and then both bounds are checked as such.
        bool outside = false;
        if (j.is_number_unsigned()) {
            const std::uint64_t u = j.get<std::uint64_t>();
            outside = hi < 0 || u > static_cast<std::uint64_t>(hi) || (lo > 0 && u < static_cast<std::uint64_t>(lo));
        } else {
            const std::int64_t v = j.get<std::int64_t>();
            outside = v > hi || v < lo;
        }
        if (outside) return fail(j.dump() + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
        out = static_cast<T>(j.get<std::int64_t>());
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return fail(std::string("expected a number, found ") + j.type_name());
        out = j.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return fail(std::string("expected a string, found ") + j.type_name());
        out = j.get<std::string>();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "field type not supported");
    }
}

template <class T>
bool fromJson(const Json& doc, T& out, std::string& error, const std::string& path) {
    static_assert(Serialisable<T>, "list the fields in a static jsonFields()");
    if (!doc.is_object()) {
        error = (path.empty() ? std::string("document") : path) + ": expected an object, found " + doc.type_name();
        return false;
    }
    bool ok = true;
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& fd) {
                if (!ok) return;
                auto it = doc.find(fd.name);
                if (it == doc.end()) return;
                const std::string fieldPath = path.empty() ? std::string(fd.name) : path + "." + fd.name;
                ok = valueFromJson(*it, out.*(fd.member), error, fieldPath, Bounds{fd.min, fd.max});
            };
            (one(f), ...);
        },
        T::jsonFields());
    return ok;
}

// Parses `text` and reads it into `out`; false with a reason when it is not JSON or not of
// the class's form.
template <class T>
bool read(std::string_view text, T& out, std::string& error) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return fromJson(doc, out, error);
}

}  // namespace platform::json
