/*
 * Parses short pieces of markup and compares the resulting runs, field by field, with runs built
 * by small helpers. A run is a stretch of text in one style, or a single picture. The table mixes
 * tags that are understood with text that only looks like a tag and must come through unchanged.
 * The helpers' defaults and the base style given to the parser have to agree, as the expected runs
 * are written against both.
 */
#include "engine/ui/RichText.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::render::TextRun;

TextRun TextOf(std::string text, Color color = Color::White(), float size = 30, bool bold = false) {
    TextRun run;
    run.text = std::move(text);
    run.color = color;
    run.size = size;
    run.bold = bold;
    return run;
}

TextRun Linked(std::string text, std::string id) {
    TextRun run = TextOf(std::move(text));
    run.link = std::move(id);
    return run;
}

// A picture is a run with empty text and a sprite name. The name is a string even when the markup
// gives a number, as in "3".
TextRun Picture(std::string name) {
    TextRun run = TextOf("");
    run.sprite = std::move(name);
    return run;
}

struct RichCase {
    const char* markup;
    std::vector<TextRun> expected;
};

void ExpectRuns(const std::vector<TextRun>& actual, const std::vector<TextRun>& expected) {
    // A fatal check, because the loop indexes both lists by the length of the first. It leaves
    // only this helper, so the remaining cases still run.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].sprite, expected[i].sprite);
        EXPECT_EQ(actual[i].link, expected[i].link);
        EXPECT_EQ(actual[i].bold, expected[i].bold);
        EXPECT_FLOAT_EQ(actual[i].size, expected[i].size);
        EXPECT_NEAR(actual[i].color.r, expected[i].color.r, 1e-6f);
        EXPECT_NEAR(actual[i].color.g, expected[i].color.g, 1e-6f);
        EXPECT_NEAR(actual[i].color.b, expected[i].color.b, 1e-6f);
        EXPECT_NEAR(actual[i].color.a, expected[i].color.a, 1e-6f);
    }
}

TEST(RichTextTest, ParsesTheMarkupSubset) {
    const Color red{1, 0, 0, 1};
    // The last two hex digits are the alpha: 80 is 128 of 255.
    const Color halfGreen{0, 1, 0, 128 / 255.0f};
    const RichCase cases[] = {
        {"plain", {TextOf("plain")}},
        {"", {}},
        {"a<color=#FF0000>b</color>c", {TextOf("a"), TextOf("b", red), TextOf("c")}},
        {"<color=#00FF0080>x</color>", {TextOf("x", halfGreen)}},
        {"<b>bold <size=50>big</size></b> end",
         {TextOf("bold ", Color::White(), 30, true), TextOf("big", Color::White(), 50, true),
          TextOf(" end")}},
        {"one<br>two\nthree", {TextOf("one\ntwo\nthree")}},
        {"x <sprite name=coin> y", {TextOf("x "), Picture("coin"), TextOf(" y")}},
        {"<sprite name=\"gem\"><sprite=3>", {Picture("gem"), Picture("3")}},
        {"<color=#FF0000><sprite=0></color>", {[&] {
             TextRun p = Picture("0");
             // A picture takes the colour of the tag around it, just as text does.
             p.color = red;
             return p;
         }()}},
        {"see <link=\"https://a.example/terms\">terms</link>.",
         {TextOf("see "), Linked("terms", "https://a.example/terms"), TextOf(".")}},
        // Neighbouring links stay apart, so each keeps its own id.
        {"<link=one>a</link><link=two>b</link>", {Linked("a", "one"), Linked("b", "two")}},
        // Not tags: kept as written.
        {"<link=\"\">x</link>", {TextOf("<link=\"\">x</link>")}},
        {"1 < 2 > 0", {TextOf("1 < 2 > 0")}},
        {"<i>x</i>", {TextOf("<i>x</i>")}},
        {"<color=red>x</color>", {TextOf("<color=red>x</color>")}},
        {"<size=-3>x", {TextOf("<size=-3>x")}},
        {"a</b>", {TextOf("a</b>")}},
        {"<<b>x", {TextOf("<", Color::White()), TextOf("x", Color::White(), 30, true)}},
        {"open <b", {TextOf("open <b")}},
        // An unclosed tag runs to the end.
        {"<b>x", {TextOf("x", Color::White(), 30, true)}},
    };
    // White, size 30 and not bold: what text outside the tags gets, and what a style returns to
    // when its tag closes.
    TextRun base = TextOf("");
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.markup);
        ExpectRuns(engine::ui::RichText::Parse(c.markup, base), c.expected);
    }
}

} // namespace
