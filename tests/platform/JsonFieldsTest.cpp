// The field-list serialiser: key order and form of the output, and how reading treats
// documents that differ from the class.

#include <gtest/gtest.h>

#include "platform/json/JsonFields.h"

namespace {

using platform::json::field;

// Writes and reads two small structs through the field lists they declare, and checks the text,
// the values and the error messages. Each struct names its members in jsonFields(), and write()
// and read() work from that list; Sample holds an Inner, so nesting is covered too. Reading lays
// the document over an object that already has values, which is why the member defaults here
// matter to the expected results. A failed read returns false and puts the path of the bad value
// in the error.
struct Inner {
    std::int32_t level = 3;
    std::string label = "in";
    bool operator==(const Inner&) const = default;
    static constexpr auto jsonFields() {
        return std::make_tuple(field("level", &Inner::level, 1, 9), field("label", &Inner::label));
    }
};

// Declared out of alphabetical order on purpose: the output follows the list, not the names.
struct Sample {
    bool on = true;
    std::int64_t big = 0;
    std::int32_t small = -1;
    double ratio = 0.5;
    // The table of reads relies on these three elements: a shorter array in the document replaces
    // the first ones and a longer one makes the vector grow.
    std::vector<std::int32_t> flags{1, 0, 0};
    Inner inner;
    // Left out of jsonFields(), so it does not appear in the written text.
    std::int32_t notListed = 42;
    bool operator==(const Sample&) const = default;
    // The two numbers after a member are the least and greatest value allowed, both included. For
    // a vector they apply to each element.
    static constexpr auto jsonFields() {
        return std::make_tuple(field("on", &Sample::on), field("big", &Sample::big), field("small", &Sample::small),
                               field("ratio", &Sample::ratio), field("flags", &Sample::flags, 0, 1),
                               field("inner", &Sample::inner));
    }
};

TEST(JsonFields, WritesCompactlyInListOrderAndReadsBack) {
    Sample s;
    // This is -(2^53 + 1), which a double cannot hold, so a path through double would change the
    // last digit.
    s.big = -9007199254740993;
    s.flags = {1, 1, 0, 1};
    s.inner.label = "\"q\"";
    const std::string text = platform::json::write(s);
    EXPECT_EQ(text, R"({"on":true,"big":-9007199254740993,"small":-1,"ratio":0.5,"flags":[1,1,0,1],)"
                    R"("inner":{"level":3,"label":"\"q\""}})");
    Sample back;
    back.notListed = 0;
    std::string error;
    ASSERT_TRUE(platform::json::read(text, back, error)) << error;
    // The comparison covers every member, also the one the text does not carry, so that one is set
    // by hand.
    back.notListed = 42;
    EXPECT_EQ(back, s);
}

TEST(JsonFields, ReadingGoesByNameAndOverlaysTheTarget) {
    struct Case {
        const char* name;
        const char* doc;
        Sample expected;
    };
    // Starts from the same defaults as the object that is read into, so a case states just what
    // the document changes.
    auto with = [](auto change) {
        Sample s;
        change(s);
        return s;
    };
    const std::vector<Case> cases = {
        {"keys in another order", R"({"small":5,"on":false})", with([](Sample& s) {
             s.small = 5;
             s.on = false;
         })},
        {"missing keys keep the target", R"({})", Sample{}},
        {"unknown keys are ignored", R"({"extra":[1,2],"big":7})", with([](Sample& s) { s.big = 7; })},
        {"short array keeps the rest", R"({"flags":[0]})", with([](Sample& s) {
             // The document gives one element, 0, which replaces the leading 1; the two zeros
             // after it are kept from the target.
             s.flags = {0, 0, 0};
         })},
        {"long array taken whole", R"({"flags":[0,1,1,0,1]})", with([](Sample& s) {
             s.flags = {0, 1, 1, 0, 1};
         })},
        {"nested object by name", R"({"inner":{"label":"x"}})", with([](Sample& s) { s.inner.label = "x"; })},
        {"integer limits", R"({"big":-9223372036854775808,"small":2147483647})", with([](Sample& s) {
             // The smallest 64-bit and the largest 32-bit value are still accepted; the next test
             // goes one past the limits.
             s.big = INT64_MIN;
             s.small = INT32_MAX;
         })},
        {"integer into a float field", R"({"ratio":2})", with([](Sample& s) { s.ratio = 2.0; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sample s;
        std::string error;
        ASSERT_TRUE(platform::json::read(c.doc, s, error)) << error;
        EXPECT_EQ(s, c.expected);
    }
}

TEST(JsonFields, WrongTypesAndOutOfRangeNumbersFailWithThePath) {
    struct Case {
        const char* doc;
        const char* errorStart;
    };
    // The limits are tried one step outside: 2147483648 for 32 bits, 9223372036854775808 for 64.
    // By contrast 1e300 fails as not being an integer, before any range. The path names nested
    // members with a dot and elements by index from 0, so the fourth flag is flags[3], checked
    // although the target has just three.
    const std::vector<Case> cases = {
        {R"(not json)", "not valid JSON"},
        {R"([1])", "document: expected an object"},
        {R"({"on":1})", "on: expected true or false"},
        {R"({"small":"5"})", "small: expected an integer"},
        {R"({"small":1.5})", "small: expected an integer"},
        {R"({"small":2147483648})", "small: 2147483648 is outside"},
        {R"({"small":-2147483649})", "small: -2147483649 is outside"},
        {R"({"big":9223372036854775808})", "big: 9223372036854775808 is outside"},
        {R"({"big":1e300})", "big: expected an integer"},
        {R"({"ratio":null})", "ratio: expected a number"},
        {R"({"flags":{"0":1}})", "flags: expected an array"},
        {R"({"flags":[0,1,2]})", "flags[2]: 2 is outside 0 to 1"},
        {R"({"flags":[0,0,0,-1]})", "flags[3]: -1 is outside 0 to 1"},
        {R"({"inner":[]})", "inner: expected an object"},
        {R"({"inner":{"level":10}})", "inner.level: 10 is outside 1 to 9"},
        {R"({"inner":{"level":0}})", "inner.level: 0 is outside 1 to 9"},
        {R"({"inner":{"label":false}})", "inner.label: expected a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        Sample s;
        std::string error;
        EXPECT_FALSE(platform::json::read(c.doc, s, error));
        // rfind with position 0 can match only at the start, so this asks whether the error begins
        // with errorStart; the rest of the message is left open.
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
    }
}

}  // namespace
