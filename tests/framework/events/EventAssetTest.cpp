/*
 * Checks three kinds of event: one without arguments, ones that carry arguments, and one whose
 * subscriptions have an order number. Callbacks append to a vector owned by the test, and
 * comparing it after Invoke shows who ran, how often and in what order. Nothing steps a frame
 * between Invoke and the check, so delivery has to happen inside the call.
 */
#include "framework/events/EventAsset.hpp"

#include "framework/events/PopupEvent.hpp"
#include "framework/events/SimpleEventOrdered.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Holds the vector by reference, so each test declares the vector before its listeners.
struct Listener : engine::Trackable {
    explicit Listener(std::vector<std::string>& calls_, std::string name_)
        : calls(calls_), name(std::move(name_)) {}
    void Heard() { calls.push_back(name); }

    std::vector<std::string>& calls;
    std::string name;
};

TEST(EventAssetTest, ListenersRunAtOnceInSubscriptionOrderAsOftenAsTheySubscribed) {
    std::vector<std::string> calls;
    Listener a(calls, "a");
    Listener b(calls, "b");
    SimpleEvent event;
    event.Subscribe(engine::Bind<&Listener::Heard>(&a));
    event.Subscribe(engine::Bind<&Listener::Heard>(&b));
    event.Subscribe(engine::Bind<&Listener::Heard>(&a));
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("a", "b", "a"));

    calls.clear();
    // The subscriptions are a, b, a. The result "a", "b" shows that the latest matching one goes;
    // taking out the first would leave "b", "a".
    event.Unsubscribe(engine::Bind<&Listener::Heard>(&a));
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("a", "b")) << "one unsubscribe takes one subscription out";
}

TEST(EventAssetTest, ArgumentsReachEveryListener) {
    std::vector<std::string> calls;
    Event_T4<int, std::string, bool, float> event;
    event.Subscribe([&calls](int n, std::string s, bool f, float x) {
        // The four arguments become one string: 1, "x", true and 0.5 give "1" + "x" + "T" + "5",
        // the float being scaled by ten and cut to an integer.
        calls.push_back(std::to_string(n) + s + (f ? "T" : "F") + std::to_string(static_cast<int>(x * 10)));
    });
    event.Invoke(1, "x", true, 0.5f);

    PopupEvent popup;
    popup.Subscribe([&calls](std::string title, std::string, std::vector<GenericPopupButton> buttons) {
        calls.push_back(title);
        // The button's action runs inside the listener, so "pressed" lands straight after the
        // title.
        buttons.at(0).action();
    });
    popup.Invoke("Oops", "text",
                 {GenericPopupButton(
                     "OK", [&calls] { calls.emplace_back("pressed"); }, GenericButtonColor::Green)});
    EXPECT_THAT(calls, ElementsAre("1xT5", "Oops", "pressed"));
    // An event without subscribers must accept Invoke and do nothing.
    SimpleEvent nobody;
    nobody.Invoke();
}

TEST(SimpleEventOrderedTest, RunsByOrderNumberThenBySubscription) {
    std::vector<std::string> calls;
    Listener late(calls, "late");
    Listener early(calls, "early");
    Listener later(calls, "late too");
    SimpleEventOrdered event;
    event.Subscribe(engine::Bind<&Listener::Heard>(&late), 5);
    event.Subscribe(engine::Bind<&Listener::Heard>(&early), -1);
    event.Subscribe(engine::Bind<&Listener::Heard>(&later), 5);
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("early", "late", "late too"));

    calls.clear();
    // The order number is part of what is matched: "late" sits at 5, so asking for -1 removes
    // nothing, and "early" at -1 stays because its callback differs.
    event.Unsubscribe(engine::Bind<&Listener::Heard>(&late), -1);
    event.Unsubscribe(engine::Bind<&Listener::Heard>(&late), 5);
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("early", "late too"));
}

} // namespace
