/*
 * Tests replay scripts in two stages: text is parsed into a list of actions or an error, and a
 * player then feeds those actions to the engine as pointer events and back presses. The parser
 * tests compare actions field by field and check error messages with their line numbers. The
 * player tests run one Update before each engine step and record what it sent, so an index into
 * the record is the frame in which an action took place. Scripts use 1080 × 1920 coordinates,
 * while the player tests run on a screen of half that size to make the mapping visible.
 */
#include "engine/input/ReplayScript.hpp"

#include "engine/Screen.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::input::PointerEvent;
using engine::input::ReplayAction;
using engine::input::ReplayPlayer;
using engine::input::ReplayScript;
using Kind = ReplayAction::Kind;

TEST(ReplayScriptTest, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
    const auto parsed = ReplayScript::Parse("# tap the play button\n"
                                            "\n"
                                            "  press 540 1200.5   # centre\n"
                                            "move 10 -20\n"
                                            "move 1080 1920 0.25\n"
                                            "release\n"
                                            "back\n"
                                            "wait 1.5\n"
                                            "wait 0\n"
                                            "screenshot out/after-tap.png\n"
                                            "quit\n");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& actions = parsed.script->Actions();
    const struct {
        Kind kind;
        Vector2 position;
        double seconds;
        std::string path;
        int line;
    } expected[] = {
        {Kind::Press, {540, 1200.5f}, 0, "", 3},
        {Kind::Move, {10, -20}, 0, "", 4},
        {Kind::Move, {1080, 1920}, 0.25, "", 5},
        {Kind::Release, {}, 0, "", 6},
        {Kind::Back, {}, 0, "", 7},
        {Kind::Wait, {}, 1.5, "", 8},
        {Kind::Wait, {}, 0, "", 9},
        {Kind::Screenshot, {}, 0, "out/after-tap.png", 10},
        {Kind::Quit, {}, 0, "", 11},
    };
    // This has to be an assertion that ends the test, because the loop below indexes both lists
    // with the same counter.
    ASSERT_EQ(actions.size(), std::size(expected));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i].kind, expected[i].kind);
        EXPECT_EQ(actions[i].position, expected[i].position);
        EXPECT_DOUBLE_EQ(actions[i].seconds, expected[i].seconds);
        EXPECT_EQ(actions[i].path, expected[i].path);
        EXPECT_EQ(actions[i].line, expected[i].line);
    }
}

TEST(ReplayScriptTest, BadLineNamesItsNumberAndTheExpectedForm) {
    const struct {
        std::string line;
        // This is only the start of the expected message, so a case may leave out the rest of it.
        // The two wait cases with bad numbers, for example, omit the hint on the allowed range
        // that the bare wait case spells out.
        std::string message;
    } cases[] = {
        {"jump 1 2", "line 3: unknown action 'jump'"},
        {"PRESS 1 2", "line 3: unknown action 'PRESS'"},
        {"press 10", "line 3: expected 'press X Y'"},
        {"press ten 20", "line 3: expected 'press X Y'"},
        {"press 1 2 3", "line 3: expected 'press X Y'"},
        {"press 1,5 2", "line 3: expected 'press X Y'"},
        {"press nan 2", "line 3: expected 'press X Y'"},
        {"press 1e300 2", "line 3: expected 'press X Y'"},
        {"move 1 2 -0.5", "line 3: expected 'move X Y [SECONDS]', SECONDS 0 or more"},
        {"move 1 2 3 4", "line 3: expected 'move X Y [SECONDS]'"},
        {"wait", "line 3: expected 'wait SECONDS', SECONDS 0 or more"},
        {"wait -1", "line 3: expected 'wait SECONDS'"},
        {"wait 1s", "line 3: expected 'wait SECONDS'"},
        {"release now", "line 3: expected 'release'"},
        {"back 2", "line 3: expected 'back'"},
        {"quit please", "line 3: expected 'quit'"},
        {"screenshot", "line 3: expected 'screenshot FILE'"},
        {"screenshot a b", "line 3: expected 'screenshot FILE'"},
        {"signal", "line 3: expected 'signal NAME'"},
        {"signal a b", "line 3: expected 'signal NAME'"},
    };
    for (const auto& c : cases) {
        // Two valid lines come first, which puts the tested line at number 3. The valid quit after
        // it shows that one bad line rejects the whole script and not just itself.
        const auto parsed = ReplayScript::Parse("# header\npress 1 2\n" + c.line + "\nquit\n");
        EXPECT_FALSE(parsed.script) << c.line;
        // Calling rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(parsed.error.rfind(c.message, 0), 0u) << c.line << " gave: " << parsed.error;
    }
}

TEST(ReplayScriptTest, UnreadableFileIsAnError) {
    const auto parsed = ReplayScript::Load("/nonexistent/replay.txt");
    EXPECT_FALSE(parsed.script);
    EXPECT_NE(parsed.error.find("/nonexistent/replay.txt"), std::string::npos);
    // On some platforms a folder can be opened as a file stream and then gives no text. That would
    // parse as a valid script without actions, so Load has to report the folder as unreadable.
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const auto fromFolder = ReplayScript::Load(folder);
    EXPECT_FALSE(fromFolder.script) << "a folder reads as an empty script";
    EXPECT_EQ(fromFolder.error, "cannot read " + folder.string());
}

TEST(ReplayScriptTest, UnknownActionShowsUnprintableBytesQuoted) {
    // The unknown word ends at the space, so the numbers are not quoted. Bytes outside printable
    // ASCII appear as \x and two hex digits. The backslash itself becomes \x5c, so a real one
    // cannot be mistaken for the start of an escape.
    const auto parsed = ReplayScript::Parse(std::string("\x1b[2Jpr\\ess\x07\xff 1 2\n"));
    EXPECT_FALSE(parsed.script);
    EXPECT_EQ(parsed.error.rfind("line 1: unknown action '\\x1b[2Jpr\\x5cess\\x07\\xff'", 0), 0u)
        << parsed.error;
}

class ReplayPlayerTest : public testsupport::EngineFixture {
protected:
    ReplayPlayerTest() { engine::Screen::Set(540, 960); }
    // The screen size outlives the fixture, so the full size is put back for the tests that
    // follow.
    ~ReplayPlayerTest() override { engine::Screen::Set(1080, 1920); }

    // Holds what a single Update sent to the pointer.
    struct Frame {
        std::vector<PointerEvent> events;
        int backPresses = 0;
    };

    // Runs the player before each frame, as the app does, until it has finished.
    std::vector<Frame> Play(const std::string& text) {
        auto parsed = ReplayScript::Parse(text);
        EXPECT_TRUE(parsed.script) << parsed.error;
        ReplayPlayer player(std::move(*parsed.script));
        // The handlers run inside Update, before the current frame is added to the list. The
        // list's size is therefore the index of the frame being played.
        player.SetScreenshotHandler([this](const std::string& path) {
            screenshots.push_back({path, static_cast<int>(frames.size())});
        });
        player.SetSignalHandler([this](const std::string& name) {
            signals.push_back({name, static_cast<int>(frames.size())});
        });
        // The limit of 1000 frames ends the loop even if a script never finishes.
        while (!player.Finished() && frames.size() < 1000) {
            player.Update(engine);
            // The events are taken out between Update and Step, so each entry holds the input of
            // its own frame and nothing older.
            frames.push_back({engine.Pointer().TakeEvents(), engine.Pointer().TakeBackPresses()});
            Step();
        }
        return frames;
    }

    std::vector<Frame> frames;
    // The number beside each path is the index of the frame in which the handler was called.
    std::vector<std::pair<std::string, int>> screenshots;
    std::vector<std::pair<std::string, int>> signals;
};

TEST_F(ReplayPlayerTest, PlaysActionsFrameByFrameInScreenPixels) {
    Play("press 540 960\n"
         "release\n"
         "wait 0.5\n"
         "move 0 0\n"
         "move 1080 1920 0.1\n"
         "screenshot a.png\n"
         "back\n"
         "quit\n");

    // A press and its release land in consecutive frames, mapped from 1080 × 1920 to 540 × 960.
    ASSERT_EQ(frames[0].events.size(), 1u);
    EXPECT_EQ(frames[0].events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(frames[0].events[0].screenPosition, (Vector2{270, 480}));
    ASSERT_EQ(frames[1].events.size(), 1u);
    EXPECT_EQ(frames[1].events[0].kind, PointerEvent::Kind::Up);
    // A release has no coordinates in the script, so it goes out at the place of the last press.
    EXPECT_EQ(frames[1].events[0].screenPosition, (Vector2{270, 480}));

    // The wait starts in frame 2 and ends thirty 60 fps frames later.
    for (std::size_t i = 2; i < 32; ++i) {
        EXPECT_TRUE(frames[i].events.empty()) << i;
    }
    ASSERT_EQ(frames[32].events.size(), 1u);
    EXPECT_EQ(frames[32].events[0].screenPosition, (Vector2{0, 0}));

    // The glide moves once a frame, steadily, and arrives after its 0.1 s.
    float lastX = 0.0f;
    // The glide begins in frame 33 and lasts 0.1 s, which is 6 frames, so its moves fall in frames
    // 34 to 39.
    for (std::size_t i = 34; i <= 39; ++i) {
        ASSERT_EQ(frames[i].events.size(), 1u) << i;
        EXPECT_EQ(frames[i].events[0].kind, PointerEvent::Kind::Move);
        // The strict comparison with a start value of 0 means that even the first move must have
        // left the starting point.
        EXPECT_GT(frames[i].events[0].screenPosition.x, lastX);
        lastX = frames[i].events[0].screenPosition.x;
    }
    EXPECT_EQ(frames[39].events[0].screenPosition, (Vector2{540, 960}));

    // The screenshot has a frame of its own, so the back press after it is not in the
    // picture; back and quit follow in their own frames.
    ASSERT_EQ(screenshots.size(), 1u);
    EXPECT_EQ(screenshots[0], (std::pair<std::string, int>{"a.png", 40}));
    EXPECT_EQ(frames[40].backPresses, 0);
    EXPECT_EQ(frames[41].backPresses, 1);
    EXPECT_TRUE(engine.HasQuit());
    // Quit is played in frame 42, and with frame 0 counted that makes 43.
    EXPECT_EQ(frames.size(), 43u);
}

TEST_F(ReplayPlayerTest, AScreenshotShowsTheFrameBeforeTheNextAction) {
    Play("press 540 960\nscreenshot held.png\nrelease\n");
    ASSERT_EQ(screenshots.size(), 1u);
    const int shot = screenshots[0].second;
    EXPECT_EQ(shot, 1);
    ASSERT_EQ(frames.size(), 3u);
    // The press is in frame 0 and the screenshot in frame 1. The release has to wait for frame 2,
    // or the picture could already show its effect.
    EXPECT_TRUE(frames[1].events.empty()) << "the release reached the screenshot's frame";
    ASSERT_EQ(frames[2].events.size(), 1u);
    EXPECT_EQ(frames[2].events[0].kind, PointerEvent::Kind::Up);
}

TEST_F(ReplayPlayerTest, ASignalIsRaisedInOrderWithoutTakingAFrameOfItsOwn) {
    Play("press 540 960\nsignal loading\nsignal loaded\nrelease\n");
    ASSERT_EQ(signals.size(), 2u);
    EXPECT_EQ(signals[0], (std::pair<std::string, int>{"loading", 1}));
    EXPECT_EQ(signals[1], (std::pair<std::string, int>{"loaded", 1}));
    // Signals pass straight on to the next action, so both signals and the release fall in frame
    // 1, and the script needs only two frames.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].events[0].kind, PointerEvent::Kind::Up) << "the release shares the signals' frame";
}

TEST_F(ReplayPlayerTest, TheLastWaitIsWaitedOut) {
    // The wait begins at time 0 and is over after 180 steps, when the 181st Update finds it done.
    // The loop then steps once more, which is the one frame subtracted below.
    Play("wait 3\n");
    // The player is done in the frame where the 3 s are over, not at once (Play steps
    // once more after that frame).
    EXPECT_NEAR(engine.UnscaledTime() - kFrame, 3.0, 1e-6);
}

} // namespace
