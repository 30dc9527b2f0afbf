/*
 * Checks contexts, which stack up and hold slots looked up by type, and the single running engine
 * with its screen. Constructing a context makes it the current one, and lookups go from there down
 * to the contexts it covers. The tests use nested scopes or owning pointers to decide when a
 * context is destroyed, then look at what can still be found.
 */
#include "engine/Context.hpp"

#include "engine/Engine.hpp"
#include "engine/Screen.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Counter {
    int value = 0;
};

// Records its destruction and what it could still look up then.
struct Witness {
    std::vector<std::string>* log = nullptr;
    ~Witness() {
        if (log != nullptr) {
            // A lookup that does not create: a missing counter gives null, which is how the two
            // destruction orders are told apart.
            const Counter* counter = engine::FindContextSlot<Counter>();
            log->push_back(counter != nullptr ? "gone, counter " + std::to_string(counter->value)
                                              : "gone, no counter");
        }
    }
};

TEST(ContextTest, ACoveringContextSeesTheCoveredSlotsAndTakesOnlyItsOwnWithIt) {
    ASSERT_EQ(engine::Context::Current(), nullptr);
    {
        engine::Context below;
        below.Get<Counter>().value = 1;
        {
            engine::Context above;
            EXPECT_EQ(engine::Context::Current(), &above);
            EXPECT_EQ(engine::ContextSlot<Counter>().value, 1) << "found beneath, not made again";
            engine::ContextSlot<std::string>() = "above's";
            EXPECT_EQ(below.Find<std::string>(), nullptr) << "made in the current context only";
        }
        EXPECT_EQ(engine::Context::Current(), &below);
        EXPECT_EQ(engine::FindContextSlot<std::string>(), nullptr);
        EXPECT_EQ(engine::ContextSlot<Counter>().value, 1);
    }
    EXPECT_EQ(engine::Context::Current(), nullptr);
    EXPECT_EQ(engine::FindContextSlot<Counter>(), nullptr);
    // Creating on demand needs a current context to own the slot; with none it throws, while
    // FindContextSlot returns null.
    EXPECT_THROW(engine::ContextSlot<Counter>(), std::logic_error);
}

TEST(ContextTest, SlotsGoNewestFirstAndTheOlderOnesCanStillBeFound) {
    std::vector<std::string> log;
    {
        engine::Context context;
        context.Get<Counter>().value = 7;
        context.Get<Witness>().log = &log; // newer, so it goes first and still finds the counter
    }
    EXPECT_EQ(log, (std::vector<std::string>{"gone, counter 7"}));
    {
        engine::Context context;
        context.Get<Witness>().log = &log;
        context.Get<Counter>().value = 7; // newer, so it is gone when the witness looks
    }
    EXPECT_EQ(log, (std::vector<std::string>{"gone, counter 7", "gone, no counter"}));
}

TEST(ContextTest, AReferredSlotIsNotOwnedAndRemoveTakesTheNearest) {
    Counter outside{3};
    engine::Context below;
    below.Get<Counter>().value = 1;
    engine::Context above;
    above.Refer(outside);
    EXPECT_EQ(engine::FindContextSlot<Counter>(), &outside);
    // Drops the reference held by `above`. The next Remove, on the same context, finds none there
    // and takes the slot in `below`.
    above.Remove<Counter>();
    EXPECT_EQ(engine::FindContextSlot<Counter>()->value, 1);
    above.Remove<Counter>();
    EXPECT_EQ(engine::FindContextSlot<Counter>(), nullptr);
    EXPECT_EQ(outside.value, 3);
}

TEST(ContextTest, AContextLeftOutOfOrderHandsTheOneAboveWhatItCovered) {
    auto bottom = std::make_unique<engine::Context>();
    bottom->Get<Counter>().value = 1;
    auto middle = std::make_unique<engine::Context>();
    // Gives `middle` a Counter of its own besides the one in `bottom`, so finding 1 after the
    // reset shows that `top` now reaches `bottom`.
    middle->Emplace<Counter>().value = 2;
    engine::Context top;
    middle.reset();
    EXPECT_EQ(engine::ContextSlot<Counter>().value, 1);
    bottom.reset();
    EXPECT_EQ(engine::FindContextSlot<Counter>(), nullptr);
    EXPECT_EQ(engine::Context::Current(), &top);
}

TEST(ContextTest, EachEngineHasItsOwnScreenAndOnlyOneRunsAtATime) {
    {
        engine::Engine first;
        EXPECT_EQ(engine::Engine::Current(), &first);
        engine::Screen::Set(640, 480, 96.0f);
        EXPECT_EQ(engine::Screen::Width(), 640);
        // The failed constructor must leave the running engine current, as the next line checks.
        EXPECT_THROW(engine::Engine second, std::logic_error);
        EXPECT_EQ(engine::Engine::Current(), &first);
    }
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_EQ(engine::Screen::Width(), 1080) << "no engine: the defaults";
    // A new engine starts from the defaults again; the 640 by 480 went with the first.
    engine::Engine next;
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 1920);
    EXPECT_FLOAT_EQ(engine::Screen::Dpi(), 160.0f);
}

} // namespace
