/*
 * Checks conditions that answer from variables, and the gate that asks several conditions in
 * order. IsValid reads the current values at once, while announcements depend on the variables,
 * which tell their listeners a frame later. The fixture therefore adds a Dispatcher and enables
 * both int variables, and the announcement tests step the engine. The last test needs no engine
 * and uses fixed answers.
 */
#include "framework/Dispatcher.hpp"
#include "framework/conditions/Conditions.hpp"
#include "framework/conditions/ReactiveCondition_SimpleIntVariableComparison.hpp"
#include "framework/conditions/VariableConditions.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

// Counts how often it is asked, which is how the gate test sees where the evaluation stopped.
class Fixed : public Condition {
public:
    explicit Fixed(bool valid) : _valid(valid) {}
    bool IsValid() override {
        ++asked;
        return _valid;
    }
    int asked = 0;

private:
    bool _valid;
};

class ConditionTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        first.OnEnable();
        second.OnEnable();
    }

    IntVariable first{"first", 0};
    IntVariable second{"second", 2};
};

TEST_F(ConditionTest, ComparesByItsOperand) {
    using enum ComparisonOperand;
    const struct {
        ComparisonOperand operand;
        bool below, equal, above; // first 1, 2 and 3 against 2
    } rows[] = {
        {Equal, false, true, false},
        {LessThan, true, false, false},
        {LessThanOrEqual, true, true, false},
        {GreaterThan, false, false, true},
        {GreaterThanOrEqual, false, true, true},
    };
    for (const auto& row : rows) {
        // The condition is never enabled and no frame runs after SetValue, so these checks rely
        // only on IsValid reading the variables directly.
        ReactiveCondition_SimpleIntVariableComparison condition(row.operand, &first, &second);
        first.SetValue(1);
        // The operand is printed as a number so that a failure tells which row it came from.
        EXPECT_EQ(condition.IsValid(), row.below) << static_cast<int>(row.operand);
        first.SetValue(2);
        EXPECT_EQ(condition.IsValid(), row.equal) << static_cast<int>(row.operand);
        first.SetValue(3);
        EXPECT_EQ(condition.IsValid(), row.above) << static_cast<int>(row.operand);
    }
}

TEST_F(ConditionTest, AnnouncesOnlyWhenTheAnswerChangesAfterTheVariablesAreTold) {
    // The starting answer is false, as 0 is not greater than 2. Setting 5 makes it true and is
    // announced; 6 against 1 is still true and stays quiet; 0 against 1 turns it false and is the
    // second announcement.
    ReactiveCondition_SimpleIntVariableComparison condition(ComparisonOperand::GreaterThan, &first, &second);
    int announced = 0;
    condition.Subscribe([&announced] { ++announced; });
    condition.OnEnable();

    first.SetValue(5);
    EXPECT_EQ(announced, 0) << "variables tell a frame later";
    Step();
    EXPECT_EQ(announced, 1);
    first.SetValue(6);
    second.SetValue(1);
    Step();
    EXPECT_EQ(announced, 1) << "still true";
    first.SetValue(0);
    Step();
    EXPECT_EQ(announced, 2);

    condition.OnDisable();
    // 9 against 1 would turn the answer true again, so the unchanged count shows that a disabled
    // condition no longer announces.
    first.SetValue(9);
    Step();
    EXPECT_EQ(announced, 2);
}

TEST_F(ConditionTest, AMissingVariableAnswersFalseWithoutAnnouncing) {
    ReactiveCondition_SimpleIntVariableComparison condition(ComparisonOperand::LessThan, &first, nullptr);
    int announced = 0;
    // Subscribed before OnEnable, so an announcement made while enabling would be counted.
    condition.Subscribe([&announced] { ++announced; });
    condition.OnEnable();
    EXPECT_FALSE(condition.IsValid());
    EXPECT_EQ(announced, 0);

    Condition_GreaterThan greater(&first, nullptr);
    EXPECT_FALSE(greater.IsValid());
    // A missing variable is not read as false, which would have made this condition true.
    Condition_False notSet(nullptr);
    EXPECT_FALSE(notSet.IsValid());
}

TEST_F(ConditionTest, VariableConditionsReadTheirVariables) {
    BoolVariable noAds{"no_ads", false};
    BoolVariable useB{"use_b", false};
    IntVariable a{"a", 10};
    IntVariable b{"b", 1};
    first.SetValue(5);
    Condition_False isFalse(&noAds);
    Condition_NoAds bought(&noAds);
    // The switch picks what 5 is compared with: off means 10, giving false, and on means 1, giving
    // true.
    Condition_GreaterThan_AB greater(&useB, &first, &a, &b);
    EXPECT_TRUE(isFalse.IsValid());
    EXPECT_FALSE(bought.IsValid());
    EXPECT_FALSE(greater.IsValid());

    // The conditions built above are asked again after the change, which shows that they do not
    // keep an earlier answer.
    noAds.SetValue(true);
    useB.SetValue(true);
    EXPECT_FALSE(isFalse.IsValid());
    EXPECT_TRUE(bought.IsValid());
    EXPECT_TRUE(greater.IsValid());
    // The use_b variable is still true, but this condition is not given it and compares 5 with 10.
    Condition_GreaterThan_AB withoutSwitch(nullptr, &first, &a, &b);
    EXPECT_FALSE(withoutSwitch.IsValid()) << "no switch compares with A";
}

TEST(ConditionsTest, AsksInOrderAndStopsAtTheFirstAnswerThatSettlesIt) {
    Fixed yes(true);
    Fixed no(false);
    Fixed later(true);
    const Conditions gate({&yes, &no, &later});
    Condition* violated = nullptr;
    // Asks yes, then no, and stops there, handing back the first condition that failed.
    // ConditionsMet does the same, so no has been asked twice and later not at all;
    // AnyConditionMet ends at yes and adds nothing to either.
    EXPECT_TRUE(gate.ConditionsViolated(violated));
    EXPECT_EQ(violated, &no);
    EXPECT_FALSE(gate.ConditionsMet());
    EXPECT_EQ(later.asked, 0);
    EXPECT_TRUE(gate.AnyConditionMet());
    EXPECT_EQ(no.asked, 2) << "AnyConditionMet stopped at the first";

    const Conditions none;
    EXPECT_FALSE(none.HasConditions());
    // An empty gate counts as met, yet has no condition that is met, so the two questions differ
    // here.
    EXPECT_TRUE(none.ConditionsMet());
    EXPECT_FALSE(none.AnyConditionMet());

    // A null entry counts as violated and is handed back as it is. Callers must go by the returned
    // bool, since a null pointer does not mean that all is well.
    const Conditions missing({&yes, nullptr});
    EXPECT_TRUE(missing.ConditionsViolated(violated));
    EXPECT_EQ(violated, nullptr);
}

} // namespace
