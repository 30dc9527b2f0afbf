/*
 * Checks the text form that each serializer writes and what it reads back, including how it treats
 * text it cannot read. Most checks are rows of one table: a row runs a small function that returns
 * text, and the loop compares it with the expected text. The Show overloads and the Write and Read
 * helpers turn values of many types into strings so that they fit that table. The table runs under
 * a changed locale, which is restored afterwards. The last two tests cover what the table cannot
 * show: errors that throw, and the difference between a clean read and a fallback.
 */
#include "framework/serializers/CustomSerializer_Dictionary.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/serializers/JsonRecord.hpp"
#include "framework/serializers/ListSerializers.hpp"
#include "framework/serializers/ValueSerializers.hpp"
#include "platform/Json.hpp"

#include <clocale>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A sample record with a number, a text and a list. The initial values matter, because a field
// absent from the JSON keeps them.
struct Medal {
    int level = 0;
    std::string name;
    std::vector<int> steps;
    friend bool operator==(const Medal&, const Medal&) = default;
};
// The macros sit beside the type and name its fields; the JSON is written in the order given
// there: level, name, steps.
TALLYWORKS_JSON_RECORD_DECLARE(Medal)
TALLYWORKS_JSON_RECORD_DEFINE(Medal, level, name, steps)

// Read values shown as text, so that one table covers every serializer.
std::string Show(int value) {
    return std::to_string(value);
}
std::string Show(const std::vector<int>& values) {
    std::string text = "[";
    for (const int value : values) {
        // The text starts as "[", so a length above 1 means an element is already there and a
        // comma is due.
        text += (text.size() > 1 ? "," : "") + std::to_string(value);
    }
    return text + "]";
}
std::string Show(const std::vector<std::string>& values) {
    std::string text = "[";
    for (const std::string& value : values) {
        // Elements are joined with "|" because they may contain commas: "[x,y]" is one element,
        // "[a|b,c]" is two.
        text += (text.size() > 1 ? "|" : "") + value;
    }
    return text + "]";
}
std::string Show(engine::Color color) {
    // Adds 0.5 before the cast to round to the nearest step, so a channel read from hex 80 shows
    // as 128 again despite float error.
    const auto byte = [](float channel) { return std::to_string(static_cast<int>(channel * 255.0f + 0.5f)); };
    return byte(color.r) + " " + byte(color.g) + " " + byte(color.b) + " " + byte(color.a);
}
std::string Show(const std::optional<Medal>& medal) {
    // An empty name leaves two spaces in a row, as in "2  [4]".
    return medal ? std::to_string(medal->level) + " " + medal->name + " " + Show(medal->steps) : "absent";
}
std::string Show(const std::map<int, std::string>& values) {
    std::string text;
    // A map iterates by ascending key, so the text does not depend on the order in the input.
    for (const auto& [key, value] : values) {
        text += std::to_string(key) + "=" + value + ";";
    }
    return text;
}

// S is given by the caller and the parameter type follows from it, which lets a row pass a braced
// list such as {5, -1}.
template <class S>
auto Write(const typename S::ValueType& value) {
    return S().Serialize(value);
}
template <class S>
std::string Read(std::string_view text) {
    return Show(S().Deserialize(text));
}

struct Case {
    const char* form;
    // A function instead of a finished string, so the serializer runs in the loop at the end,
    // while the changed locale is in force.
    std::function<std::string()> actual;
    std::string expected;
};

} // namespace

namespace {
using Medals = CustomSerializer_JSONRecord<Medal>;
using Dictionary = CustomSerializer_Dictionary<int, std::string>;
using Collection = CustomSerializer_DictionaryCollection<int, std::string>;
} // namespace

TEST(CustomSerializerTest, WritesAndReadsEveryTextForm) {
    using platform::BigInteger;
    using platform::DateTime;
    // A locale with a decimal comma must not change any text.
    const char* const previousLocale = std::setlocale(LC_ALL, nullptr);
    // Copies the name, because the string setlocale returns may be overwritten by the next call to
    // it.
    const std::string restore = previousLocale != nullptr ? previousLocale : "C";
    // If the system lacks this locale, setlocale changes nothing and the rows run under the
    // current one; the expected texts are the same either way.
    std::setlocale(LC_ALL, "de_DE.UTF-8");

    // Numbers may have spaces around them, but text that does not read as a whole gives 0. That
    // includes "4.5" for an int and 2147483648, one above the largest int. Booleans are written
    // "True" and "False" and read in any letter case, while "1" is not a boolean and gives False.
    const Case cases[] = {
        {"int write", [] { return Write<CustomSerializer_Int>(-42); }, "-42"},
        {"int read", [] { return Read<CustomSerializer_Int>(" -42 "); }, "-42"},
        {"int bad", [] { return Read<CustomSerializer_Int>("4.5"); }, "0"},
        {"int empty", [] { return Read<CustomSerializer_Int>(""); }, "0"},
        {"int out of range", [] { return Read<CustomSerializer_Int>("2147483648"); }, "0"},
        {"long write", [] { return Write<CustomSerializer_Long>(std::numeric_limits<std::int64_t>::min()); },
         "-9223372036854775808"},
        {"long bad", [] { return std::to_string(CustomSerializer_Long().Deserialize("1e3")); }, "0"},
        {"float write", [] { return Write<CustomSerializer_Float>(0.1f); }, "0.1"},
        {"float write large", [] { return Write<CustomSerializer_Float>(1.5e10f); }, "1.5E+10"},
        {"float read",
         [] { return Write<CustomSerializer_Float>(CustomSerializer_Float().Deserialize("2.5")); }, "2.5"},
        {"float bad",
         [] { return Write<CustomSerializer_Float>(CustomSerializer_Float().Deserialize("2,5")); }, "0"},
        {"double write", [] { return Write<CustomSerializer_Double>(1.0 / 3.0); }, "0.3333333333333333"},
        {"bool write",
         [] { return Write<CustomSerializer_Bool>(true) + Write<CustomSerializer_Bool>(false); },
         "TrueFalse"},
        {"bool read",
         [] { return Write<CustomSerializer_Bool>(CustomSerializer_Bool().Deserialize(" tRuE ")); }, "True"},
        {"bool bad", [] { return Write<CustomSerializer_Bool>(CustomSerializer_Bool().Deserialize("1")); },
         "False"},
        {"string",
         [] { return CustomSerializer_String().Deserialize(Write<CustomSerializer_String>(" a,b ")); },
         " a,b "},
        {"big integer write",
         [] { return Write<CustomSerializer_BigInteger>(-BigInteger("123456789012345678901234")); },
         "-123456789012345678901234"},
        {"big integer bad",
         [] { return Write<CustomSerializer_BigInteger>(CustomSerializer_BigInteger().Deserialize("12a")); },
         "0"},
        {"obscured int",
         [] { return Write<CustomSerializer_ObscuredInt>(CustomSerializer_ObscuredInt().Deserialize("-7")); },
         "-7"},
        {"obscured int bad",
         [] { return Write<CustomSerializer_ObscuredInt>(CustomSerializer_ObscuredInt().Deserialize("x")); },
         "0"},
        {"obscured big integer",
         [] {
             // The number is larger than 64 bits can hold, so the digits survive just when no step
             // narrows them to a built-in integer.
             return Write<CustomSerializer_ObscuredBigInteger>(
                 CustomSerializer_ObscuredBigInteger().Deserialize("99999999999999999999"));
         },
         "99999999999999999999"},
        {"obscured big integer bad",
         [] {
             return Write<CustomSerializer_ObscuredBigInteger>(
                 CustomSerializer_ObscuredBigInteger().Deserialize(""));
         },
         "0"},
        {"date write", [] { return Write<CustomSerializer_DateTime>(DateTime(2024, 3, 5, 7, 8, 9)); },
         "03/05/2024 07:08:09"},
        {"date read",
         [] {
             // The month comes first. Single digits are accepted when reading, and writing pads
             // them to two, so the text that comes back differs from the input.
             return Write<CustomSerializer_DateTime>(
                 CustomSerializer_DateTime().Deserialize("3/5/2024 7:08:09"));
         },
         "03/05/2024 07:08:09"},
        {"language write", [] { return Write<CustomSerializer_SystemLanguage>(SystemLanguage::German); },
         "German"},
        {"language read",
         [] {
             return Write<CustomSerializer_SystemLanguage>(
                 CustomSerializer_SystemLanguage().Deserialize("French"));
         },
         "French"},
        {"language bad case",
         [] {
             // Language names are matched with their letter case, so "french" is unknown and falls
             // back to English.
             return Write<CustomSerializer_SystemLanguage>(
                 CustomSerializer_SystemLanguage().Deserialize("french"));
         },
         "English"},
        {"colour write",
         [] {
             // Channels are clamped and then cut, not rounded: 1.5 gives FF, 0.5 * 255 = 127.5
             // gives 7F, and -1 gives 00. Alpha is not written. When reading, eight digits include
             // alpha, a lone seventh digit is ignored, and text that is too short or not hex gives
             // opaque white.
             return Write<CustomSerializer_Color>({1.5f, 0.5f, -1.0f, 0.2f});
         },
         "#FF7F00"},
        {"colour read", [] { return Read<CustomSerializer_Color>("#ff8000"); }, "255 128 0 255"},
        {"colour read alpha", [] { return Read<CustomSerializer_Color>("##FF800040"); }, "255 128 0 64"},
        {"colour seven digits", [] { return Read<CustomSerializer_Color>("#FF80004"); }, "255 128 0 255"},
        {"colour short", [] { return Read<CustomSerializer_Color>("#FF80"); }, "255 255 255 255"},
        {"colour not hex", [] { return Read<CustomSerializer_Color>("#GG8000"); }, "255 255 255 255"},
        {"colour bad alpha", [] { return Read<CustomSerializer_Color>("#000000zz"); }, "255 255 255 255"},
        {"int array write",
         [] {
             // A comma follows every element, the last one too. Reading accepts that form as well
             // as brackets, skips empty pieces, and turns a bad piece into 0, so "5,x,7," keeps
             // three elements.
             return Write<CustomSerializer_IntArray>({5, -1});
         },
         "5,-1,"},
        {"int array write empty", [] { return Write<CustomSerializer_IntArray>({}); }, ""},
        {"int array brackets", [] { return Read<CustomSerializer_IntArray>("[5,-1]"); }, "[5,-1]"},
        {"int array empty piece", [] { return Read<CustomSerializer_IntArray>("5,,-1"); }, "[5,-1]"},
        {"int array bad piece", [] { return Read<CustomSerializer_IntArray>("5,x,7,"); }, "[5,0,7]"},
        {"int array empty", [] { return Read<CustomSerializer_IntArray>(""); }, "[]"},
        {"string array write",
         [] {
             // A comma inside an element is written as "###" so that it does not split the
             // element. The empty second element leaves two commas in a row, and since empty
             // pieces are skipped on reading, one element comes back.
             return Write<CustomSerializer_StringArray>({"x,y", ""});
         },
         "x###y,,"},
        {"string array read", [] { return Read<CustomSerializer_StringArray>("x###y,,"); }, "[x,y]"},
        {"string array two", [] { return Read<CustomSerializer_StringArray>("a,b###c,"); }, "[a|b,c]"},
        {"list write",
         [] {
             // Unlike the string array, this list writes commas inside elements unchanged, so the
             // two elements written here read back as three.
             return Write<CustomSerializer_ListString>({"a", "b,c"});
         },
         "a,b,c,"},
        {"list read", [] { return Read<CustomSerializer_ListString>("a,b,c,"); }, "[a|b|c]"},
        {"record write",
         [] {
             // Reading is strict about types: a text, a fraction, or a number beyond int in an int
             // field makes the whole record absent, not just that field. Missing fields are
             // allowed and keep their initial values.
             return Medals().Serialize(Medal{3, "gold", {1, 2}});
         },
         R"({"level":3,"name":"gold","steps":[1,2]})"},
        {"record absent write", [] { return Medals().Serialize(std::nullopt); }, "null"},
        {"record read", [] { return Show(Medals().Deserialize(R"({"steps":[4],"level":2})")); }, "2  [4]"},
        {"record wrong type", [] { return Show(Medals().Deserialize(R"({"level":"two"})")); }, "absent"},
        {"record fraction in int", [] { return Show(Medals().Deserialize(R"({"level":3.7})")); }, "absent"},
        {"record huge float in int", [] { return Show(Medals().Deserialize(R"({"level":1e30})")); },
         "absent"},
        {"record int out of range", [] { return Show(Medals().Deserialize(R"({"level":2147483648})")); },
         "absent"},
        {"record fraction in int list", [] { return Show(Medals().Deserialize(R"({"steps":[1,2.5]})")); },
         "absent"},
        {"record negative int", [] { return Show(Medals().Deserialize(R"({"level":-2})")); }, "-2  []"},
        {"record not json", [] { return Show(Medals().Deserialize("{level:2")); }, "absent"},
        {"record null", [] { return Show(Medals().Deserialize("null")); }, "absent"},
        {"dictionary write",
         [] {
             // Keys are written in numeric order, 2 before 10, although as text "10" would sort
             // first. On reading, a key that is not an int, or JSON that is not an object, gives
             // an empty map.
             return Dictionary().Serialize({{10, "ten"}, {2, "two"}});
         },
         R"({"2":"two","10":"ten"})"},
        {"dictionary read", [] { return Show(Dictionary().Deserialize(R"({"10":"ten","2":"two"})")); },
         "2=two;10=ten;"},
        {"dictionary bad key", [] { return Show(Dictionary().Deserialize(R"({"x":"ten"})")); }, ""},
        {"dictionary not json", [] { return Show(Dictionary().Deserialize("[1,2]")); }, ""},
        {"collection write",
         [] {
             // Each pair is written as key, underscore and JSON value, with semicolons between
             // pairs. An underscore inside a value would look like that separator, so it is
             // written as U+2194 and turned back when read. One piece without a separator, such as
             // the "2" in the last row, empties the whole result.
             return Collection().Serialize({{1, "a_b"}, {2, "c"}});
         },
         "1_\"a\u2194b\";2_\"c\""},
        {"collection read", [] { return Show(Collection().Deserialize("1_\"a\u2194b\";2_\"c\"")); },
         "1=a_b;2=c;"},
        {"collection empty", [] { return Show(Collection().Deserialize("")); }, ""},
        {"collection bad", [] { return Show(Collection().Deserialize("1_\"a\";2")); }, ""},
    };
    for (const Case& row : cases) {
        // A mismatch does not stop the loop, so the remaining rows still run and the locale is
        // restored below. The form name tells which row failed.
        EXPECT_EQ(row.actual(), row.expected) << row.form;
    }
    // The locale belongs to the whole process, so leaving it changed would reach later tests.
    std::setlocale(LC_ALL, restore.c_str());
}

TEST(CustomSerializerTest, DateTextWithoutADateIsAnErrorNotADefault) {
    // Most serializers here fall back to a default value, but a date has none, so the caller must
    // be ready for the exception.
    EXPECT_THROW(CustomSerializer_DateTime().Deserialize("yesterday"), std::invalid_argument);
    EXPECT_THROW(CustomSerializer_DateTime().Deserialize(""), std::invalid_argument);
}

TEST(CustomSerializerTest, TellsCleanTextFromTextThatOnlyReadsAsAFallback) {
    // Deserialize gives 0 for unreadable text, which looks the same as a real 0; TryDeserialize
    // tells the two apart with an empty optional.
    EXPECT_EQ(CustomSerializer_Int().TryDeserialize("x"), std::nullopt);
    // One bad piece rejects the whole list here, whereas Deserialize would put 0 in its place.
    EXPECT_EQ(CustomSerializer_IntArray().TryDeserialize("5,x,"), std::nullopt);
    EXPECT_EQ(CustomSerializer_IntArray().TryDeserialize("[5,-1]"), (std::vector<int>{5, -1}));
    // Two optionals are nested: the outer one says whether the text was read, the inner one
    // whether there is a record. "null" fills the outer and leaves the inner empty.
    EXPECT_EQ(Medals().TryDeserialize("null"), std::optional<std::optional<Medal>>(std::optional<Medal>()))
        << "null is the absent record, read cleanly";
}
