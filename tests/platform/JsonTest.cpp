/*
 * Checks the JSON helpers on Json, which sorts its keys, and on OrderedJson, which keeps them as
 * written. Text goes in through ParseJson, which answers bad or too deeply nested input with an
 * empty result that callers test before dereferencing. Values come out through DumpCompact or
 * through the Read functions, which give a fallback rather than fail when a member is missing or
 * of the wrong type.
 */
#include "platform/Json.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace platform {
namespace {

TEST(JsonTest, ParseGivesNothingForAnythingButOneJsonValue) {
    EXPECT_EQ(ParseJson(R"({"a":[1,2]})"), (Json{{"a", {1, 2}}}));
    EXPECT_EQ(ParseJson(" 5 "), Json(5));
    // Text left over after a complete value, as in "{} {}", fails the whole parse, while the
    // blanks around " 5 " above are accepted.
    for (const char* bad : {"", "{", "[1,]", "{} {}", "nul", "{'a':1}", "// comment\n1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseJson(bad));
        EXPECT_FALSE(ParseJson<OrderedJson>(bad));
    }
}

TEST(JsonTest, ParseRefusesDocumentsNestedDeeperThanTheLimit) {
    // A depth of 2 gives "[[]]", so depth counts the brackets open at once. The limit itself still
    // parses and one level more does not.
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth)));
    EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1)));
    EXPECT_FALSE(ParseJson<OrderedJson>("{\"a\":" + nested(70000) + "}"));
    // Brackets inside strings, escaped quotes included, are text.
    const std::string inString = "[\"\\\"" + std::string(100, '[') + "\"]";
    EXPECT_TRUE(ParseJson(inString));
    // Closing more than was opened never hides a deep part after it.
    EXPECT_TRUE(NestedDeeperThan("]]]]" + nested(kMaxJsonDepth + 1), kMaxJsonDepth));
    // Brackets inside comments do not count either: counting those two would make the depth 5
    // instead of 3 and break the limit.
    EXPECT_TRUE(NestedDeeperThan("/* [ */ // [\n" + nested(3), 3) == false);
}

TEST(JsonTest, CompactDumpKeepsMemberOrderOfOrderedJsonAndUtf8) {
    OrderedJson record;
    record["zeta"] = 1;
    record["alpha"] = {1, 2};
    record["name"] = "Zoë";
    record["nested"] = OrderedJson{{"y", true}, {"x", nullptr}};
    EXPECT_EQ(DumpCompact(record), R"({"zeta":1,"alpha":[1,2],"name":"Zoë","nested":{"y":true,"x":null}})");

    const char* text = R"({"b":1,"a":2})";
    EXPECT_EQ(DumpCompact(*ParseJson<OrderedJson>(text)), text);
    // The same text comes back with "a" first, so callers that need the original member order must
    // parse as OrderedJson.
    EXPECT_EQ(DumpCompact(*ParseJson(text)), R"({"a":2,"b":1})");

    // The byte FF cannot occur in UTF-8. It is written as EF BF BD, the replacement character
    // U+FFFD, where a strict dump would throw.
    EXPECT_EQ(DumpCompact(Json("bad \xFF byte")), "\"bad \xEF\xBF\xBD byte\"");
}

TEST(JsonTest, LenientReadersFallBackOnMissingOrWrongTypedMembers) {
    const Json object = *ParseJson(R"({"i":5,"big":9999999999,"f":3.0,"frac":3.5,"s":"x","b":true,"n":null,
        "a":[1],"o":{"k":1},"u":18446744073709551615,"min":-9223372036854775808.0,"past":9223372036854775808.0})");

    EXPECT_EQ(ReadInt(object, "i"), 5);
    EXPECT_EQ(ReadInt(object, "f"), 3);
    // 9999999999 is above the 32-bit maximum of 2147483647, so the fallback 7 is returned and not
    // a truncated number.
    EXPECT_EQ(ReadInt(object, "big", 7), 7);
    EXPECT_EQ(ReadInt(object, "frac", -1), -1);
    EXPECT_EQ(ReadInt(object, "s", -1), -1);
    EXPECT_EQ(ReadInt(object, "b", -1), -1);
    EXPECT_EQ(ReadInt(object, "n", 4), 4);
    EXPECT_EQ(ReadInt(object, "missing", 4), 4);
    EXPECT_EQ(ReadInt64(object, "big"), 9'999'999'999);
    // This is 2^64 - 1, which a plain cast to a signed 64-bit integer would turn into -1.
    EXPECT_EQ(ReadInt64(object, "u", 1), 1);
    // A double holds -2^63 exactly and it is the smallest int64, so it is accepted. 2^63, read
    // next, is one past the largest.
    EXPECT_EQ(ReadInt64(object, "min"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ReadInt64(object, "past", 1), 1);

    EXPECT_EQ(ReadDouble(object, "i"), 5.0);
    EXPECT_EQ(ReadDouble(object, "frac"), 3.5);
    EXPECT_EQ(ReadDouble(object, "s", 1.5), 1.5);
    EXPECT_EQ(ReadBool(object, "b"), true);
    EXPECT_EQ(ReadBool(object, "i", false), false);
    EXPECT_EQ(ReadString(object, "s"), "x");
    EXPECT_EQ(ReadString(object, "i", "d"), "d");
    EXPECT_EQ(ReadArray(object, "a"), Json::array({1}));
    EXPECT_EQ(ReadArray(object, "o"), Json::array());
    EXPECT_EQ(ReadObject(object, "o"), (Json{{"k", 1}}));
    EXPECT_EQ(ReadObject(object, "a"), Json::object());

    // The receiver itself may be of the wrong type.
    EXPECT_EQ(ReadInt(Json::array({1}), "i", 9), 9);
    EXPECT_EQ(ReadString(Json("i"), "i", "d"), "d");
    EXPECT_EQ(ReadInt(Json(), "i", 9), 9);

    const OrderedJson ordered = *ParseJson<OrderedJson>(R"({"list":[3],"flag":"yes"})");
    EXPECT_EQ(ReadArray(ordered, "list"), OrderedJson::array({3}));
    EXPECT_EQ(ReadBool(ordered, "flag", true), true);
}

} // namespace
} // namespace platform
