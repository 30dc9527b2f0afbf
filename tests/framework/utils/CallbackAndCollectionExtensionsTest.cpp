/*
 * Checks that firing a callback copes with an unset one, that searching a collection compares by
 * value, and that adding to a list skips duplicates, all on plain standard types without a
 * fixture.
 */
#include "framework/utils/ActionExtensions.hpp"
#include "framework/utils/ArrayExtensions.hpp"
#include "framework/utils/ListExtensions.hpp"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ActionExtensionsTest, FireCallsOnlyASetCallbackAndPassesItsArguments) {
    // Calling an empty std::function throws std::bad_function_call, so these two lines pass only
    // if Fire guards against it.
    EXPECT_NO_THROW(ActionExtensions::Fire(std::function<void()>{}));
    EXPECT_NO_THROW(ActionExtensions::Fire(std::function<void(int, const std::string&)>{}, 1, "x"));

    std::vector<std::string> calls;
    const std::function<void()> none = [&] { calls.emplace_back("none"); };
    const std::function<void(int)> one = [&](int a) { calls.push_back(std::to_string(a)); };
    const std::function<void(int, const std::string&)> two = [&](int a, const std::string& b) {
        calls.push_back(std::to_string(a) + b);
    };
    ActionExtensions::Fire(none);
    ActionExtensions::Fire(one, 7);
    ActionExtensions::Fire(two, 3, "b");
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "7", "3b"}));
}

// A unique_ptr cannot be copied, so this compiles only while Fire forwards the argument as an
// rvalue.
TEST(ActionExtensionsTest, FireForwardsMoveOnlyArguments) {
    int received = 0;
    const std::function<void(std::unique_ptr<int>)> take = [&](std::unique_ptr<int> value) {
        received = *value;
    };
    ActionExtensions::Fire(take, std::make_unique<int>(5));
    EXPECT_EQ(received, 5);
}

TEST(ArrayExtensionsTest, ContainsComparesByValue) {
    const std::array<std::string, 2> names{"race", "shop"};
    EXPECT_TRUE(ArrayExtensions::Contains(names, std::string("shop")));
    // A literal is not a std::string, so the search has to accept a value of another type that
    // compares equal.
    EXPECT_TRUE(ArrayExtensions::Contains(names, "race"));
    EXPECT_FALSE(ArrayExtensions::Contains(names, "Race"));
    EXPECT_FALSE(ArrayExtensions::Contains(std::vector<int>{}, 0));
}

TEST(ListExtensionsTest, AddUniqueSkipsItemsAlreadyInTheList) {
    std::vector<std::string> list{"a"};
    ListExtensions::AddUnique(list, "b");
    // "a" was there from the start and "b" comes from the call above; neither repeat changes the
    // order.
    ListExtensions::AddUnique(list, "a");
    ListExtensions::AddUnique(list, "b");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
}

} // namespace
