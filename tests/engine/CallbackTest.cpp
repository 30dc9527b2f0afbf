#include "engine/Callback.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Listener : engine::Trackable {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnEvent(int value) { log->push_back(name + std::to_string(value)); }
    void Other(int value) { log->push_back(name + "other" + std::to_string(value)); }
    std::size_t Count() const { return log->size(); }
};

TEST(CallbackTest, BindingsOfSameObjectAndMethodCompareEqual) {
    Listener a;
    Listener b;
    EXPECT_TRUE(engine::Bind(&a, &Listener::OnEvent) == engine::Bind(&a, &Listener::OnEvent));
    EXPECT_FALSE(engine::Bind(&a, &Listener::OnEvent) == engine::Bind(&b, &Listener::OnEvent));
    EXPECT_FALSE(engine::Bind(&a, &Listener::OnEvent) == engine::Bind(&a, &Listener::Other));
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
    event.Add(engine::Bind(&a, &Listener::OnEvent));
    event.Add(engine::Bind(&a, &Listener::OnEvent));
    event.Invoke(1);
    event.Remove(engine::Bind(&a, &Listener::OnEvent));
    event.Invoke(2);
    event.Remove(engine::Bind(&a, &Listener::OnEvent));
    event.Remove(engine::Bind(&a, &Listener::OnEvent)); // nothing left: harmless
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a1", "a2"}));
}

TEST(CallbackTest, ChangesDuringNotificationTakeEffectNextTime) {
    std::vector<std::string> log;
    engine::Event<> event;
    engine::Callback<void()> second = [&] { log.push_back("second"); };
    engine::Callback<void()> late = [&] { log.push_back("late"); };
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
    event.Add(engine::Bind(listener.get(), &Listener::OnEvent));
    event.Add([&](int) { listener.reset(); });
    event.Add(engine::Bind(listener.get(), &Listener::OnEvent));
    event.Invoke(1); // the second binding's object dies in the middle
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"x1"}));
}

TEST(CallbackTest, StoredCallbackOfADestroyedObjectDoesNothing) {
    std::vector<std::string> log;
    auto listener = std::make_unique<Listener>();
    listener->log = &log;
    const engine::Callback<void(int)> stored = engine::Bind(listener.get(), &Listener::OnEvent);
    const auto count = engine::Bind(static_cast<const Listener*>(listener.get()), &Listener::Count);
    listener.reset();
    EXPECT_FALSE(stored.IsAlive());
    stored(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(count(), 0u);
}

} // namespace
