#include "UiFixture.hpp"
#include "engine/ui/Label.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// With no renderer, text is measured at a fixed advance: half the font size a character
// (10 units at size 20) and lines of 1.2 times the size (24 units). One unit a pixel.
class LabelLinksTest : public testsupport::UiFixture {
protected:
    engine::ui::Label& MakeLabel(engine::Vector2 size, std::string text, engine::render::TextAlign align,
                                 bool wrap) {
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        engine::SceneObject& object = canvas.CreateChild("Text");
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta(size);
        auto& label = object.AddComponent<engine::ui::Label>();
        label.SetFontSize(20);
        label.SetAlignment(align);
        label.SetWordWrapping(wrap);
        label.SetText(std::move(text));
        return label;
    }
};

TEST_F(LabelLinksTest, APointFindsTheLinkDrawnUnderIt) {
    // Rect from (-200, -50) to (200, 50): "ab " then link x on the first line, link y on
    // the second.
    auto& label = MakeLabel({400, 100}, "ab <link=x>cd</link>\n<link=y>ef</link>",
                            engine::render::TextAlign::TopLeft, false);
    struct Case {
        engine::Vector2 point;
        std::optional<std::string> link;
    };
    const Case cases[] = {
        {{-160, 40}, "x"},           {{-151, 27}, "x"},          {{-190, 15}, "y"},
        {{-190, 40}, std::nullopt},  {{-140, 40}, std::nullopt}, {{-160, 15}, std::nullopt},
        {{-190, -10}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(label.LinkAt(c.point), c.link);
    }
}

TEST_F(LabelLinksTest, ALinkWrappedOverTwoLinesIsHitOnBothAndFollowsTheAlignment) {
    // 100 wide, centred: "aaaa " and five b's fill the first line, the sixth b wraps.
    auto& label =
        MakeLabel({100, 100}, "aaaa <link=z>bbbbbb</link>", engine::render::TextAlign::Center, true);
    const std::vector<engine::ui::Label::LinkBox> links = label.Links();
    ASSERT_EQ(links.size(), 2u);
    // Two lines of 24 in a 100-high rect: the block starts 26 under the top (y 50).
    EXPECT_FLOAT_EQ(links[0].rect.x, 0);
    EXPECT_FLOAT_EQ(links[0].rect.width, 50);
    EXPECT_FLOAT_EQ(links[0].rect.y + links[0].rect.height, 24);
    EXPECT_FLOAT_EQ(links[1].rect.x, -5);
    EXPECT_FLOAT_EQ(links[1].rect.width, 10);
    EXPECT_FLOAT_EQ(links[1].rect.y, -24);
    EXPECT_EQ(label.LinkAt({25, 10}), "z");
    EXPECT_EQ(label.LinkAt({0, -10}), "z");
    EXPECT_EQ(label.LinkAt({-25, 10}), std::nullopt) << "the a's are no link";
}

} // namespace
