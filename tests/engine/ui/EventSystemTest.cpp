/*
 * Feeds queued pointer events through the event system and compares what the scene objects
 * received, in order, with an expected log. The routing table drives one parameterised test: it
 * builds a canvas with boxes A and B, lets the case alter that scene, queues the case's events and
 * runs a single step. Recorder components write "name:event" lines into a log shared by the whole
 * scene, so the order between objects is checked as well as the order within one. The remaining
 * tests look at ray cast order, switching input off, button flags and the back key.
 */
#include "engine/ui/EventSystem.hpp"

#include "UiFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/UIBehaviour.hpp"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::input::PointerEvent;
using Log = std::vector<std::string>;

// Handles the five plain pointer events but no drag, so an object carrying it can be pressed and
// clicked while a drag has to find its handler on a parent.
class PointerRecorder : public engine::ui::UIBehaviour,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IPointerEnterHandler,
                        public engine::ui::IPointerExitHandler,
                        public engine::ui::IPointerClickHandler {
public:
    PointerRecorder(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnPointerDown(engine::ui::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::ui::PointerEventData&) override { Note("up"); }
    void OnPointerEnter(engine::ui::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::ui::PointerEventData&) override { Note("exit"); }
    void OnPointerClick(engine::ui::PointerEventData&) override { Note("click"); }

protected:
    void Note(const char* what) { _log.push_back(_name + ":" + what); }

private:
    // Held by reference: the log belongs to the test body and is shared by the recorders of one
    // scene, so entries from different objects interleave in order of delivery.
    Log& _log;
    std::string _name;
};

// Adds the drag events to the plain ones, so one object can show both that it was entered and that
// it took a gesture over.
class DragRecorder : public PointerRecorder,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
public:
    using PointerRecorder::PointerRecorder;
    void OnBeginDrag(engine::ui::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::ui::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::ui::PointerEventData&) override { Note("end"); }
};

// Screen points (y down; the screen is 1080 × 1920 at one pixel per unit).
constexpr Vector2 kOnA{300, 960};
// A and B are 200 wide around x 300 and 780, so they span 200 to 400 and 680 to 880 and leave a
// gap. Height 960 is the middle of the screen, the same counted from the top or the bottom.
constexpr Vector2 kOnB{780, 960};
// Between the boxes in x and far above them in y, so a move here leaves both.
constexpr Vector2 kNowhere{540, 100};

PointerEvent Down(Vector2 p) {
    return {PointerEvent::Kind::Down, p};
}
PointerEvent Move(Vector2 p) {
    return {PointerEvent::Kind::Move, p};
}
PointerEvent Up(Vector2 p) {
    return {PointerEvent::Kind::Up, p};
}

// Filled in by the test body before arrange runs; the pointers do not own the objects.
struct Scenery {
    SceneObject* canvas;
    SceneObject* a;
    SceneObject* b;
};

struct RoutingCase {
    const char* name;
    // Changes the scene after A and B have their recorders and before the first event is queued.
    // An empty function keeps the plain scene, and the test checks for that before calling.
    std::function<void(testsupport::UiFixture&, Scenery&, Log&)> arrange;
    std::vector<PointerEvent> events;
    Log expected;
};

class RoutingTest : public testsupport::UiFixture, public ::testing::WithParamInterface<RoutingCase> {
public:
    // Static and public so that the lambdas in the table can call it. The fixed size of 200 is
    // what the screen points above count on.
    static SceneObject& Box(SceneObject& parent, const char* name, Vector2 centre) {
        return MakeBox(parent, name, centre, {200, 200});
    }
};

const RoutingCase kRoutingCases[] = {
    {"press and release on A clicks A", {}, {Down(kOnA), Up(kOnA)}, {"A:enter", "A:down", "A:up", "A:click"}},
    {"press A, release over B: A gets up, nobody clicks",
     {},
     {Down(kOnA), Move(kOnB), Up(kOnB), Move(kNowhere)},
     {"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}},
    {"leaving A and coming back still clicks",
     {},
     {Down(kOnA), Move(kNowhere), Move(kOnA), Up(kOnA)},
     {"A:enter", "A:down", "A:exit", "A:enter", "A:up", "A:click"}},
    {"A's canvas group not interactable: nothing",
     [](testsupport::UiFixture&, Scenery& s, Log&) {
         // The empty log includes hovering: A does not even get an enter.
         s.a->AddComponent<engine::ui::CanvasGroup>().SetInteractable(false);
     },
     {Down(kOnA), Up(kOnA)},
     {}},
    {"a group that stops ray casts lets the press reach the parent",
     [](testsupport::UiFixture&, Scenery& s, Log& log) {
         // The canvas gets an image so that there is a graphic behind A for the pointer to hit
         // once A lets it through.
         s.canvas->AddComponent<engine::ui::Image>();
         s.canvas->AddComponent<PointerRecorder>(log, "Canvas");
         s.a->AddComponent<engine::ui::CanvasGroup>().SetBlocksRaycasts(false);
     },
     {Down(kOnA), Up(kOnA)},
     {"Canvas:enter", "Canvas:down", "Canvas:up", "Canvas:click"}},
    {"the higher sorting order wins over a later canvas",
     [](testsupport::UiFixture& f, Scenery& s, Log& log) {
         // Made after the scenery's canvas but ordered below it.
         SceneObject& low = f.MakeCanvas("Low", 0);
         // Lies exactly over A, so only the canvas order can decide between the two.
         RoutingTest::Box(low, "L", {300, 960}).AddComponent<PointerRecorder>(log, "L");
         s.canvas->GetComponent<engine::ui::Canvas>()->SetSortingOrder(1);
     },
     {Down(kOnA), Up(kOnA)},
     {"A:enter", "A:down", "A:up", "A:click"}},
    {"a higher canvas covers A",
     [](testsupport::UiFixture& f, Scenery&, Log& log) {
         SceneObject& top = f.MakeCanvas("Top", 5);
         RoutingTest::Box(top, "T", {300, 960}).AddComponent<PointerRecorder>(log, "T");
     },
     {Down(kOnA), Up(kOnA)},
     {"T:enter", "T:down", "T:up", "T:click"}},
    {"a later sibling on top takes the press",
     [](testsupport::UiFixture&, Scenery& s, Log& log) {
         // Same canvas, place and size as A; being created after A is what puts it on top.
         RoutingTest::Box(*s.canvas, "C", {300, 960}).AddComponent<PointerRecorder>(log, "C");
     },
     {Down(kOnA), Up(kOnA)},
     {"C:enter", "C:down", "C:up", "C:click"}},
    {"a graphic that is not a ray-cast target passes the pointer through",
     [](testsupport::UiFixture&, Scenery& s, Log& log) {
         SceneObject& cover = RoutingTest::Box(*s.canvas, "C", {300, 960});
         cover.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
         // The cover listens too, so a press that wrongly stopped here would show up in the log as
         // C.
         cover.AddComponent<PointerRecorder>(log, "C");
     },
     {Down(kOnA), Up(kOnA)},
     {"A:enter", "A:down", "A:up", "A:click"}},
    {"an inactive object is not hit",
     [](testsupport::UiFixture&, Scenery& s, Log& log) {
         SceneObject& cover = RoutingTest::Box(*s.canvas, "C", {300, 960});
         cover.AddComponent<PointerRecorder>(log, "C");
         // Switched off last, with image and recorder already in place, so that being inactive is
         // the one reason it gets nothing.
         cover.SetActive(false);
     },
     {Down(kOnA), Up(kOnA)},
     {"A:enter", "A:down", "A:up", "A:click"}},
    {"the press bubbles to the first parent that handles it",
     [](testsupport::UiFixture&, Scenery& s, Log&) {
         // The point {100, 100} is the middle of A's 200 by 200 box. The pointer hits Inner first
         // and climbs to A, which has the recorder.
         RoutingTest::Box(*s.a, "Inner", {100, 100}); // covers A, handles nothing
     },
     {Down(kOnA), Up(kOnA)},
     {"A:enter", "A:down", "A:up", "A:click"}},
    {"a drag on a parent takes the gesture over from the press",
     [](testsupport::UiFixture&, Scenery& s, Log& log) {
         s.canvas->AddComponent<engine::ui::Image>();
         // Entering reaches both A and its parent, but the press goes to A alone. The moves end 5
         // and 40 pixels from the press and give one begin and one drag. A gets its up as the drag
         // begins, so the release, though still inside A's 100 pixel reach, makes no click.
         s.canvas->AddComponent<DragRecorder>(log, "Scroll");
     },
     {Down(kOnA), Move(kOnA + Vector2{0, 5}), Move(kOnA + Vector2{0, 40}), Up(kOnA + Vector2{0, 40})},
     {"A:enter", "Scroll:enter", "A:down", "Scroll:begin", "A:up", "Scroll:drag", "Scroll:end"}},
};

// Test names may hold only letters, digits and underscores, so "A's canvas group" becomes
// "A_s_canvas_group". Case names must still differ after this replacement, since duplicates are
// refused. The cast keeps std::isalnum defined for negative char values.
std::string CaseName(const ::testing::TestParamInfo<RoutingCase>& param) {
    std::string name;
    for (const char c : std::string(param.param.name)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutingTest, ::testing::ValuesIn(kRoutingCases), CaseName);

TEST_P(RoutingTest, DeliversPointerEvents) {
    const RoutingCase& c = GetParam();
    Log log;
    Scenery s;
    s.canvas = &MakeCanvas("Canvas");
    s.a = &Box(*s.canvas, "A", {300, 960});
    s.b = &Box(*s.canvas, "B", {780, 960});
    s.a->AddComponent<PointerRecorder>(log, "A");
    s.b->AddComponent<PointerRecorder>(log, "B");
    if (c.arrange) {
        c.arrange(*this, s, log);
    }
    // Called for its effect, not its result: the system has to be there when the step runs.
    engine.System<engine::ui::EventSystem>();
    for (const PointerEvent& event : c.events) {
        engine.Pointer().Push(event);
    }
    // One step works through the whole queue, so several moves and a release within a single frame
    // must still be delivered one by one.
    Step();
    EXPECT_EQ(log, c.expected);
}

class EventSystemTest : public testsupport::UiFixture {};

// The order comes from two rules: the canvas with the higher sorting order goes first, and within
// a canvas the later sibling. That gives Top (order 2), then Over, then Under.
TEST_F(EventSystemTest, RaycastListsHitsTopmostFirst) {
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& high = MakeCanvas("High", 2);
    SceneObject& under = MakeBox(low, "Under", {300, 960}, {200, 200});
    SceneObject& over = MakeBox(low, "Over", {300, 960}, {100, 100});
    SceneObject& top = MakeBox(high, "Top", {300, 960}, {50, 50});
    MakeBox(high, "Elsewhere", {800, 960}, {50, 50});
    SceneObject& silent = MakeCanvas("NoRaycaster", 9);
    // At order 9 this canvas would head the list, so its absence shows that a disabled raycaster
    // takes its whole canvas out.
    silent.GetComponent<engine::ui::GraphicRaycaster>()->SetEnabled(false);
    MakeBox(silent, "Unreachable", {300, 960}, {500, 500});

    auto& events = engine.System<engine::ui::EventSystem>();
    std::vector<SceneObject*> hit;
    for (const auto& result : events.Raycast(kOnA)) {
        hit.push_back(result.gameObject);
    }
    EXPECT_EQ(hit, (std::vector<SceneObject*>{&top, &over, &under}));
    // At 75 from the centre only Under is left: it reaches 100, Over reaches 50 and Top 25.
    EXPECT_TRUE(events.Raycast({300, 960 - 75}).size() == 1);
}

TEST_F(EventSystemTest, TurningInputOffCancelsThePressAndDropsEvents) {
    Log log;
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& button = MakeBox(canvas, "Button", {300, 960}, {200, 200});
    button.AddComponent<PointerRecorder>(log, "A");
    int clicks = 0;
    // Button and recorder sit on the same object, so the log shows the events while the counter
    // shows whether they amounted to a click.
    button.AddComponent<engine::ui::Button>().OnClick().Add([&] { ++clicks; });
    auto& events = engine.System<engine::ui::EventSystem>();

    engine.Pointer().Push(Down(kOnA));
    Step();
    // The press is still held at this point. It has to be closed with an up and an exit, but
    // without a click.
    events.SetEnabled(false);
    engine.Pointer().Push(Up(kOnA));
    engine.Pointer().Push(Down(kOnA));
    engine.Pointer().Push(Up(kOnA));
    Step();
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:exit"}));
    EXPECT_EQ(clicks, 0);

    events.SetEnabled(true);
    engine.Pointer().Push(Down(kOnA));
    engine.Pointer().Push(Up(kOnA));
    Step();
    // Had the down and up queued while input was off been kept for later, they would add a second
    // click here.
    EXPECT_EQ(clicks, 1);
}

// Three taps, one click. The flag is set back before the third tap, so there only the group on the
// parent canvas can be holding the button back.
TEST_F(EventSystemTest, ButtonHonoursItsFlagAndCanvasGroups) {
    SceneObject& canvas = MakeCanvas("Canvas");
    auto& group = canvas.AddComponent<engine::ui::CanvasGroup>();
    auto& button = MakeBox(canvas, "Button", {300, 960}, {200, 200}).AddComponent<engine::ui::Button>();
    int clicks = 0;
    button.OnClick().Add([&] { ++clicks; });
    engine.System<engine::ui::EventSystem>();
    const auto tap = [&] {
        engine.Pointer().Push(Down(kOnA));
        engine.Pointer().Push(Up(kOnA));
        Step();
    };
    tap();
    button.SetInteractable(false);
    tap();
    button.SetInteractable(true);
    group.SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
}

// Both presses arrive in one frame and must not merge into one. The second step would expose a
// press that is raised again.
TEST_F(EventSystemTest, EachBackPressIsRaisedOnceEvenWithInputOff) {
    auto& events = engine.System<engine::ui::EventSystem>();
    int raised = 0;
    events.BackPressed().Add([&] { ++raised; });
    events.SetEnabled(false);
    engine.Pointer().PushBackKey();
    engine.Pointer().PushBackKey();
    Step();
    Step();
    EXPECT_EQ(raised, 2);
}

} // namespace
