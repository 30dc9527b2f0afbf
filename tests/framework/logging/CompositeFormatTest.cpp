/*
 * Pins the two halves of message formatting: Format puts ready-made strings into numbered
 * placeholders, and ToText makes such strings from typed values. A format that cannot be applied
 * throws std::invalid_argument.
 */
#include "framework/logging/CompositeFormat.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(CompositeFormatTest, ReplacesNumberedPlaceholdersAndEscapedBraces) {
    const std::vector<std::string> arguments = {"a", "b"};
    EXPECT_EQ(CompositeFormat::Format("{1}-{0}-{1}", arguments), "b-a-b");
    EXPECT_EQ(CompositeFormat::Format("{{0}} is {0}", arguments), "{0} is a");
    EXPECT_EQ(CompositeFormat::Format("no placeholders", {}), "no placeholders");
}

TEST(CompositeFormatTest, RejectsFormatsItCannotApply) {
    const std::vector<std::string> arguments = {"a"};
    // With one argument, index 0 alone is valid, so "{1}" is out of range. Width and number
    // specifiers such as "{0,5}" and "{0:N2}" are refused, not ignored.
    for (const char* format : {"{1}", "{", "open {0", "}", "{x}", "{}", "{0:N2}", "{0,5}", "{-1}"}) {
        EXPECT_THROW(CompositeFormat::Format(format, arguments), std::invalid_argument) << format;
    }
}

// Offers no conversion but operator<<, so ToText has to stream it.
struct Point {
    int x;
    int y;
    friend std::ostream& operator<<(std::ostream& out, const Point& point) {
        return out << point.x << ';' << point.y;
    }
};

TEST(CompositeFormatTest, ArgumentsBecomeInvariantText) {
    EXPECT_EQ(CompositeFormat::ToText(true), "True");
    EXPECT_EQ(CompositeFormat::ToText('x'), "x");
    EXPECT_EQ(CompositeFormat::ToText(-12), "-12");
    EXPECT_EQ(CompositeFormat::ToText(2.5), "2.5");
    // The float keeps its own short form; widened to double and printed in full it would show
    // extra digits.
    EXPECT_EQ(CompositeFormat::ToText(0.1f), "0.1");
    EXPECT_EQ(CompositeFormat::ToText(std::string("text")), "text");
    EXPECT_EQ(CompositeFormat::ToText(Point{1000, 2}), "1000;2") << "no locale grouping";
}

} // namespace
