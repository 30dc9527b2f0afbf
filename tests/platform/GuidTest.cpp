/*
 * Checks the text form of new GUIDs and that a thousand of them are distinct.
 */
#include "platform/Guid.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace platform {
namespace {

TEST(GuidTest, IsLowerCaseVersionFourTextAndDoesNotRepeat) {
    // The fixed 4 marks the version, and 8, 9, a or b the variant.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string guid = NewGuid();
        ASSERT_TRUE(std::regex_match(guid, shape)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

} // namespace
} // namespace platform
