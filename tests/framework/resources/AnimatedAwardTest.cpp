#include "framework/resources/AnimatedAward.hpp"

#include "framework/resources/Resource.hpp"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class Gems : public Resource {
public:
    Gems() : Resource("PlayerData_Diamonds", 0, "diamonds", false) { SetValue(10); }
    void SendSourceEvent(int balance, int amount, std::string_view source) override {
        sources.push_back(std::to_string(balance) + " +" + std::to_string(amount) + " " +
                          std::string(source));
    }
    std::vector<std::string> sources;
};

// Two rewards counting up at once and a spend between their steps: each award adds exactly
// its amount, whatever its animation reported last, and is reported once when it completes.
TEST(AnimatedAwardTest, OverlappingAwardsAndSpendsAllKeepTheirEffect) {
    Gems diamonds;
    AnimatedAward combo(diamonds, 3, "high_combo");
    AnimatedAward daily(diamonds, 5, "daily_reward");
    combo.Step(0.5f); // +2
    daily.Step(0.5f); // +2
    EXPECT_EQ(diamonds.Balance(), 14);
    ASSERT_TRUE(diamonds.TrySpend(4, "hammer"));
    combo.Step(0.5f); // nothing more
    combo.Complete(); // the last step never came
    combo.Step(0.2f);
    EXPECT_EQ(diamonds.Balance(), 11);
    daily.Complete();
    daily.Complete();
    EXPECT_EQ(diamonds.Balance(), 14);
    EXPECT_THAT(diamonds.sources, ElementsAre("8 +3 high_combo", "9 +5 daily_reward"));
}

} // namespace
