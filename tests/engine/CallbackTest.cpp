/*
 * Checks callbacks bound to a method or made from a lambda, and the events that call lists of
 * them. Listener writes into a log owned by the test, so the order and number of calls can be
 * compared after Invoke. The tests cover equality, which Remove relies on to find a subscription,
 * changes made while an event runs, listeners that die before or during a call, and handlers that
 * throw. Names matter too, because the error log uses them to tell which handler failed.
 */
#include "engine/Callback.hpp"

#include "support/LogCapture.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Listener : engine::Trackable {
    // Must point at a live log before OnEvent, Other or Count runs, since they use it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnEvent(int value) { log->push_back(name + std::to_string(value)); }
    void Other(int value) { log->push_back(name + "other" + std::to_string(value)); }
    std::size_t Count() const { return log->size(); }
    void Fail(int) { throw std::runtime_error("no " + name); }
    // An int has no what(), so the log line for it ends after "failed" with no reason.
    void FailOddly(int) { throw 7; }
};

TEST(CallbackTest, BindingsOfSameObjectAndMethodCompareEqual) {
    Listener a;
    Listener b;
    EXPECT_TRUE(engine::Bind<&Listener::OnEvent>(&a) == engine::Bind<&Listener::OnEvent>(&a));
    EXPECT_FALSE(engine::Bind<&Listener::OnEvent>(&a) == engine::Bind<&Listener::OnEvent>(&b));
    EXPECT_FALSE(engine::Bind<&Listener::OnEvent>(&a) == engine::Bind<&Listener::Other>(&a));
    // A lambda callback equals its copies, but another made from the same source text is a
    // different one. Code that wants to Remove a lambda later must keep the Callback it added.
    engine::Callback<void(int)> lambda = [](int) {};
    engine::Callback<void(int)> copy = lambda;
    EXPECT_TRUE(lambda == copy);
    EXPECT_FALSE(lambda == engine::Callback<void(int)>([](int) {}));
}

TEST(CallbackTest, SubscribeTwiceRunsTwiceAndUnsubscribeRemovesOne) {
    std::vector<std::string> log;
    Listener a;
    a.log = &log;
    a.name = "a";
    engine::Event<int> event;
    event.Add(engine::Bind<&Listener::OnEvent>(&a));
    event.Add(engine::Bind<&Listener::OnEvent>(&a));
    event.Invoke(1);
    // Takes away one of the two equal subscriptions, so Invoke(2) logs a2 once.
    event.Remove(engine::Bind<&Listener::OnEvent>(&a));
    event.Invoke(2);
    event.Remove(engine::Bind<&Listener::OnEvent>(&a));
    event.Remove(engine::Bind<&Listener::OnEvent>(&a)); // nothing left: harmless
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a1", "a2"}));
}

TEST(CallbackTest, ChangesDuringNotificationTakeEffectNextTime) {
    std::vector<std::string> log;
    engine::Event<> event;
    engine::Callback<void()> second = [&] { log.push_back("second"); };
    engine::Callback<void()> late = [&] { log.push_back("late"); };
    // Invoke works through the handlers present when it began: `second` still runs in the first
    // pass and `late` waits. The second pass adds `late` again, but only the one added in the
    // first pass runs, which gives a single "late".
    event.Add([&] {
        log.push_back("first");
        event.Remove(second);
        event.Add(late);
    });
    event.Add(second);
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first", "late"}));
}

TEST(CallbackTest, DestroyedListenerIsNeverCalled) {
    std::vector<std::string> log;
    engine::Event<int> event;
    auto listener = std::make_unique<Listener>();
    listener->log = &log;
    listener->name = "x";
    event.Add(engine::Bind<&Listener::OnEvent>(listener.get()));
    // Destroys the listener between its two bindings. The first has logged x1 by then, the last is
    // skipped, and Invoke(2) finds neither target alive.
    event.Add([&](int) { listener.reset(); });
    event.Add(engine::Bind<&Listener::OnEvent>(listener.get()));
    event.Invoke(1); // the second binding's object dies in the middle
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"x1"}));
}

TEST(CallbackTest, StoredCallbackOfADestroyedObjectDoesNothing) {
    std::vector<std::string> log;
    auto listener = std::make_unique<Listener>();
    listener->log = &log;
    const engine::Callback<void(int)> stored = engine::Bind<&Listener::OnEvent>(listener.get());
    // Count returns a value, so a call on the dead target must still produce one: it gives 0.
    const auto count = engine::Bind<&Listener::Count>(static_cast<const Listener*>(listener.get()));
    listener.reset();
    EXPECT_FALSE(stored.IsAlive());
    stored(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(count(), 0u);
}

TEST(CallbackTest, BindingsAreNamedAfterTheirMethodAndLambdasAfterWhereTheyWereMade) {
    Listener listener;
    EXPECT_EQ(engine::Bind<&Listener::OnEvent>(&listener).DebugName(), "Listener::OnEvent");
    EXPECT_EQ(engine::Bind<&Listener::Count>(static_cast<const Listener*>(&listener)).DebugName(),
              "Listener::Count");
    // The lambda has to stay on the very next line, or the expected name is off.
    const int line = __LINE__ + 1;
    const engine::Callback<void(int)> lambda = [](int) {};
    EXPECT_EQ(lambda.DebugName(), "lambda at CallbackTest.cpp:" + std::to_string(line));
}

// A broken listener must not silence the others, and the log says which one broke.
TEST(CallbackTest, AThrowingHandlerIsLoggedByNameAndTheOthersStillRun) {
    const struct {
        const char* name;
        // Makes the binding from a listener passed in, because the listeners exist only inside the
        // loop below.
        engine::Callback<void(int)> (*broken)(Listener&);
        std::string logged;
    } cases[] = {
        {"bound method", [](Listener& l) { return engine::Bind<&Listener::Fail>(&l); },
         "event handler Listener::Fail failed: no b"},
        {"not a std::exception", [](Listener& l) { return engine::Bind<&Listener::FailOddly>(&l); },
         "event handler Listener::FailOddly failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        std::vector<std::string> log;
        Listener first;
        Listener broken;
        Listener last;
        for (auto [listener, name] :
             {std::pair{&first, "a"}, std::pair{&broken, "b"}, std::pair{&last, "c"}}) {
            listener->log = &log;
            listener->name = name;
        }
        engine::Event<int> event;
        event.Add(engine::Bind<&Listener::OnEvent>(&first));
        event.Add(c.broken(broken));
        event.Add(engine::Bind<&Listener::OnEvent>(&last));
        // The exception comes out only after the last handler has run. The broken one stays
        // subscribed, so the second Invoke fails the same way and logs a second line.
        EXPECT_ANY_THROW(event.Invoke(1)) << "the raiser still learns of it";
        EXPECT_ANY_THROW(event.Invoke(2));
        EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1", "a2", "c2"}));
        EXPECT_EQ(capture.TakeLines(), (std::vector<LoggedLine>{ErrorLine(c.logged), ErrorLine(c.logged)}));
    }
}

TEST(CallbackTest, AThrowingLambdaHandlerIsNamedByWhereItWasAdded) {
    LogCapture capture;
    int ran = 0;
    engine::Event<> event;
    const int line = __LINE__ + 1;
    event.Add([] { throw std::logic_error("bad"); });
    event.Add([&] { ++ran; });
    EXPECT_THROW(event.Invoke(), std::logic_error);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(capture.TakeLines(),
              (std::vector<LoggedLine>{ErrorLine(
                  "event handler lambda at CallbackTest.cpp:" + std::to_string(line) + " failed: bad")}));
}

} // namespace
