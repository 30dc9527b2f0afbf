/*
 * Checks a set of named processes that keeps a count for each name and announces its changes.
 * Adding and removing move the count, and a name leaves the set once its count is used up. An
 * event passed to the constructor empties the set, but only between OnEnable and OnDisable.
 */
#include "framework/variables/ProcessesVariable.hpp"

#include <gtest/gtest.h>

namespace {

class ProcessesVariableTest : public ::testing::Test {
protected:
    void SetUp() override {
        processes.Subscribe([this] { ++announced; });
        processes.OnEnable();
    }

    // Declared before processes, which holds its address, so it is created first and destroyed
    // last.
    SimpleEvent newGame;
    ProcessesVariable processes{&newGame};
    int announced = 0;
};

TEST_F(ProcessesVariableTest, CountsEachProcessDownToItsRemoval) {
    processes.AddProcess("x", 2);
    processes.RemoveProcess("x", 1);
    EXPECT_FALSE(processes.IsEmpty());
    EXPECT_EQ(processes.Count("x"), 1);
    processes.RemoveProcess("x", 1);
    EXPECT_TRUE(processes.IsEmpty());
    // One announcement for the add and one for each removal, made without waiting for a frame.
    EXPECT_EQ(announced, 3);

    processes.AddProcess("y", 1);
    processes.RemoveProcess("y", 5);
    EXPECT_TRUE(processes.IsEmpty()) << "below zero removes it too";
    // 1 - 5 would be -4; as the entry is gone, the new count starts at 1, not at -3.
    processes.AddProcess("y", 1);
    EXPECT_EQ(processes.Count("y"), 1);
}

TEST_F(ProcessesVariableTest, RemovingAProcessNotRunningIsIgnoredSilently) {
    processes.RemoveProcess("never", 1);
    EXPECT_EQ(announced, 0);
}

TEST_F(ProcessesVariableTest, TheInitialiseEventEmptiesTheSetWhileEnabled) {
    // The add has announced itself, so the counter restarts to show that the event empties the set
    // silently.
    processes.AddProcess("shop_purchase", 1);
    announced = 0;
    newGame.Invoke();
    EXPECT_TRUE(processes.IsEmpty());
    EXPECT_EQ(announced, 0);

    processes.OnDisable();
    processes.AddProcess("shop_purchase", 1);
    newGame.Invoke();
    EXPECT_FALSE(processes.IsEmpty());
}

} // namespace
