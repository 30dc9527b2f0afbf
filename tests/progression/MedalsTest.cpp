/*
 * Checks how a level number turns into a medal, and how medals, rows of levels and the segments
 * between them appear on screen. The first tests call MedalsManager alone, with sprites whose
 * paths give their list and index. The fixtures then build on each other: MedalViewsTest supplies
 * a canvas and medals, and MedalRoomPathTest adds a row of five items and five segments that share
 * one level and one progress value. Tests push state in through ReloadView, SetFill or SetIndex
 * and read the scene objects straight afterwards, with no frame stepped in between.
 */
#include "ProgressionFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/LevelProgressSettings.hpp"
#include "progression/MedalsManager.hpp"
#include "progression/UI_MedalRoomPath.hpp"
#include "progression/UI_MedalRoomProgressView.hpp"
#include "progression/UI_MedalScrollItem.hpp"
#include "progression/UI_MedalView.hpp"
#include "progression/XpManager.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::render::SpritePtr;
using Kestrion::Tallyworks::UI::UI_MedalRoomPath;
using Kestrion::Tallyworks::UI::UI_MedalRoomProgressView;
using Kestrion::Tallyworks::UI::UI_MedalScrollItem;
using Kestrion::Tallyworks::UI::UI_MedalView;

// The path is the list's name plus the index, so Sprites("base", 3) gives base0, base1 and base2,
// and a failed check shows which entry was picked. A count of 0 gives an empty list.
std::vector<SpritePtr> Sprites(const std::string& name, int count) {
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_shared<engine::render::Sprite>();
        sprite->kind = engine::render::Sprite::Kind::File;
        sprite->path = name + std::to_string(i);
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

// A null sprite reads as "none", so a missing picture fails a comparison with a readable text
// instead of dereferencing null.
std::string Name(const SpritePtr& sprite) {
    return sprite != nullptr ? sprite->path : "none";
}

// Three bases, two ribbons and four stars: 36 medals.
MedalsManager Manager() {
    // The star pictures do not add to the total: 3 bases x 2 ribbons x 6 star counts gives levels
    // 0 to 35. With three bases but four stars the two cycles part at level 18 (base0 but star3),
    // so mixing up their indexes would show.
    MedalsManager medals;
    medals.BaseSprites = Sprites("base", 3);
    medals.RibbonSprites = Sprites("ribbon", 2);
    medals.StarSprites = Sprites("star", 4);
    return medals;
}

// Stars are level % 6 + 1; base and star pictures move on every 6 levels, wrapping at 3 and 4; the
// ribbon moves on every 18. Level 35 gives 35 / 6 = 5, so base 5 % 3 = 2, star 5 % 4 = 1, ribbon
// 35 / 18 = 1 and 6 stars. Levels 36 and 40 must repeat 35, and -3 must repeat 0.
TEST(MedalsManagerTest, PicksTheLevelsPicturesAndClampsToTheMedalsThereAre) {
    struct Case {
        int level;
        std::string base, ribbon, star;
        int stars;
    };
    const MedalsManager medals = Manager();
    for (const Case& c : std::vector<Case>{
             {0, "base0", "ribbon0", "star0", 1},
             {5, "base0", "ribbon0", "star0", 6},
             {6, "base1", "ribbon0", "star1", 1},
             {17, "base2", "ribbon0", "star2", 6},
             {18, "base0", "ribbon1", "star3", 1},
             {35, "base2", "ribbon1", "star1", 6},
             {36, "base2", "ribbon1", "star1", 6},
             {40, "base2", "ribbon1", "star1", 6},
             {-3, "base0", "ribbon0", "star0", 1},
         }) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const MedalsManager::MedalViewData data = medals.GetMedalDataForLevel(c.level);
        EXPECT_EQ(Name(data.Base), c.base);
        EXPECT_EQ(Name(data.Ribbon), c.ribbon);
        EXPECT_EQ(Name(data.Star), c.star);
        EXPECT_EQ(data.StarsCount, c.stars);
    }
}

// An empty list has to count as one in the total, since a factor of zero would leave no medal to
// clamp to. That makes 3 x 1 x 6 = 18 medals. Without the clamp, level 20 would show base0 and
// three stars, so the base and star checks tell the two apart.
TEST(MedalsManagerTest, AnEmptyListGivesNoPictureForItsPart) {
    MedalsManager medals = Manager();
    medals.RibbonSprites.clear();
    const MedalsManager::MedalViewData data = medals.GetMedalDataForLevel(20);
    EXPECT_EQ(data.Ribbon, nullptr);
    // One ribbon's worth of medals: level 20 is clamped to 17.
    EXPECT_EQ(Name(data.Base), "base2");
    EXPECT_EQ(data.StarsCount, 6);
}

// Returns the new component so that callers can go on to set anchors or a position, or keep its
// address.
engine::ui::RectTransform& AddRect(engine::SceneObject& object, engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

// The constructor makes only the canvas; tests and derived fixtures put their own objects under
// it. Medals get the address of the one `medals` member, so they all draw on the same sprite
// lists.
class MedalViewsTest : public progressiontest::ProgressionFixture {
protected:
    MedalViewsTest() {
        canvas = &scene().CreateObject("Canvas");
        AddRect(*canvas, {1080, 1920});
        canvas->AddComponent<engine::ui::Canvas>();
    }

    // A medal whose holder n - 1 places n stars 10 units apart, anchored at n tenths.
    UI_MedalView& AddMedal(engine::SceneObject& parent) {
        engine::SceneObject& medal = parent.CreateChild("Medal");
        AddRect(medal, {100, 100});
        UI_MedalView::Parts parts{.initializeOnceActivate = false, .medalsManager = &medals};
        parts.baseView = &medal.CreateChild("Base").AddComponent<engine::ui::Image>();
        parts.ribbonView = &medal.CreateChild("Ribbon").AddComponent<engine::ui::Image>();
        for (int n = 1; n <= MedalsManager::StarsCountPerMedal; ++n) {
            engine::SceneObject& holder = medal.CreateChild("Holder");
            parts.starContainers.push_back(&AddRect(holder, {100, 100}));
            for (int i = 0; i < n; ++i) {
                // Width n and anchor n / 10 differ from holder to holder, so a star's rect reveals
                // which holder placed it. The holder for four stars has width 4, anchor 0.4 and
                // places at x = 0, 10, 20 and 30.
                auto& place = AddRect(holder.CreateChild("Place"), {static_cast<float>(n), 5});
                place.SetAnchors({n / 10.0f, 0.5f}, {n / 10.0f, 0.5f});
                place.SetAnchoredPosition({10.0f * static_cast<float>(i), 0});
            }
        }
        // There are as many star images as the fullest medal needs; a medal with fewer stars
        // leaves the rest disabled. They start at 1 x 1 with no position set, so the width and
        // offsets checked later must come from the holder's places.
        for (int i = 0; i < MedalsManager::StarsCountPerMedal; ++i) {
            engine::SceneObject& star = medal.CreateChild("Star");
            AddRect(star, {1, 1});
            parts.starViews.push_back(&star.AddComponent<engine::ui::Image>());
        }
        return medal.AddComponent<UI_MedalView>(parts);
    }

    MedalsManager medals = Manager();
    engine::SceneObject* canvas = nullptr;
};

// Level 9 gives 9 / 6 = 1, hence base1 and star1, and 9 % 6 + 1 = 4 stars, hence the holder with
// anchor 0.4 and width 4.
TEST_F(MedalViewsTest, AMedalShowsItsStarsWhereItsHolderPlacesThem) {
    UI_MedalView& medal = AddMedal(*canvas);
    medal.ReloadView(9); // base 1, four stars
    engine::SceneObject& object = medal.Owner();
    EXPECT_EQ(Name(object.Find("Base")->GetComponent<engine::ui::Image>()->GetSprite()), "base1");
    // The name is tested first because holders are children too and carry no Image to read; &&
    // then skips the lookup. The object is captured by reference, so each call counts the current
    // state.
    const auto enabledStars = [&object] {
        int count = 0;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            count += object.Child(i).Name() == "Star" &&
                     object.Child(i).GetComponent<engine::ui::Image>()->Enabled();
        }
        return count;
    };
    // Doubles as the index of the expected place: the enabled stars, in child order, must sit at
    // 0, 10, 20 and 30.
    int shown = 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        engine::SceneObject& child = object.Child(i);
        if (child.Name() != "Star") {
            continue;
        }
        auto& image = *child.GetComponent<engine::ui::Image>();
        if (!image.Enabled()) {
            continue;
        }
        const auto& rect = *engine::ui::RectTransform::Of(child);
        SCOPED_TRACE("star " + std::to_string(shown));
        EXPECT_EQ(Name(image.GetSprite()), "star1");
        EXPECT_FLOAT_EQ(rect.AnchorMin().x, 0.4f);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 10.0f * static_cast<float>(shown));
        EXPECT_FLOAT_EQ(rect.SizeDelta().x, 4.0f);
        ++shown;
    }
    EXPECT_EQ(shown, 4);
    // Level 6 has one star, so reloading the same view must also switch off the three stars left
    // over from level 9.
    medal.ReloadView(6);
    EXPECT_EQ(enabledStars(), 1);
}

// The fill starts as a 100 x 30 piece and grows by 200 across, then 100 up, 300 units in all. At
// 0.5 it has 150 units, all across: 100 + 150 = 250 by 30. At 0.9 it has 270: 200 across makes
// 300, and the other 70 make the height 30 + 70 = 100. At 0 it has no size at all, not even the
// starting piece.
TEST_F(MedalViewsTest, ASegmentFillsAcrossFirstAndThenUp) {
    struct Case {
        float completion;
        engine::Vector2 size;
    };
    engine::SceneObject& segment = canvas->CreateChild("Segment");
    auto& rect = AddRect(segment, {300, 130});
    auto& view = segment.AddComponent<UI_MedalRoomProgressView>();
    // One view takes the cases in turn. The last goes back from 1.0 to 0.1, and the first shrinks
    // the rect to nothing, so the full 300 x 130 must be remembered and not read back from the
    // current size.
    for (const Case& c : std::vector<Case>{
             {0.0f, {0, 0}}, {0.5f, {250, 30}}, {0.9f, {300, 100}}, {1.0f, {300, 130}}, {0.1f, {130, 30}}}) {
        SCOPED_TRACE("completion " + std::to_string(c.completion));
        view.SetFill(c.completion);
        EXPECT_FLOAT_EQ(rect.SizeDelta().x, c.size.x);
        EXPECT_FLOAT_EQ(rect.SizeDelta().y, c.size.y);
    }
}

// Rows of five levels with five segments; the player is at level 7 with 40% towards 8.
class MedalRoomPathTest : public MedalViewsTest {
protected:
    static constexpr int kPerRow = 5;

    MedalRoomPathTest() {
        // Level and progress are written before the row is built, so its items and path find them
        // in place from the start.
        statsVariables.currentLevel.SetValue(7);
        progress.SetValue(0.4f);
        engine::SceneObject& rowObject = canvas->CreateChild("Row");
        AddRect(rowObject, {700, 800});
        UI_MedalRoomPath::Parts parts{.currentLevel = &statsVariables.currentLevel, .xpManager = &xp};
        for (int i = 0; i < kPerRow; ++i) {
            engine::SceneObject& item = rowObject.CreateChild("Item");
            // Puts the items at y = -200, -100, 0, 100 and 200, the values the GetCenterOffset
            // checks rely on.
            AddRect(item, {100, 100}).SetAnchoredPosition({0, 100.0f * static_cast<float>(i) - 200});
            Level level;
            level.flare = &item.CreateChild("Flare");
            level.medal = &AddMedal(item);
            level.progress = &item.CreateChild("Progress");
            level.fill = &level.progress->AddComponent<engine::ui::Image>();
            level.item = &item.AddComponent<UI_MedalScrollItem>(
                UI_MedalScrollItem::Parts{.flareView = level.flare,
                                          .medalView = level.medal,
                                          .xpProgressView = level.progress,
                                          .xpProgressFillView = level.fill,
                                          .currentLevel = &statsVariables.currentLevel,
                                          .xpManager = &xp});
            levels.push_back(level);
            // Items and segments are added in step, so index i in both lists belongs to level row
            // * kPerRow + i; segment i leads from that level to the next.
            parts.medals.push_back(level.item);
            engine::SceneObject& segment = rowObject.CreateChild("Segment");
            segments.push_back(&AddRect(segment, {300, 130}));
            parts.progressViews.push_back(&segment.AddComponent<UI_MedalRoomProgressView>());
        }
        path = &rowObject.AddComponent<UI_MedalRoomPath>(parts);
    }

    // Pointers to the parts of one item, kept because the five items and their children repeat the
    // same names and a search by name could not tell them apart.
    struct Level {
        engine::SceneObject* flare = nullptr;
        UI_MedalView* medal = nullptr;
        engine::SceneObject* progress = nullptr;
        engine::ui::Image* fill = nullptr;
        UI_MedalScrollItem* item = nullptr;
    };

    // Each segment's share: 1 full, 0 empty, else the fill's width.
    std::vector<float> Fills() const {
        std::vector<float> shares;
        for (const engine::ui::RectTransform* segment : segments) {
            const engine::Vector2 size = segment->SizeDelta();
            // Undoes the segment's growth: what exceeds the 100 x 30 starting piece, over the 300
            // units of travel. A 220 x 30 fill gives (120 + 0) / 300 = 0.4. The zero width is
            // handled apart, as the formula would make it negative.
            shares.push_back(size.x == 0 ? 0.0f : (size.x - 100 + size.y - 30) / 300.0f);
        }
        return shares;
    }

    // Members are built in declaration order, so `table` and `progress` have to stay above `xp`,
    // which is given their addresses.
    LevelProgressVariable table{"level_progress_settings", std::nullopt};
    FloatVariable progress{"PlayerData_CurrentLevelProgress", 0.0f};
    XpManager xp{{&table, &stats, &statsVariables.currentLevel, &progress, nullptr, nullptr}};
    std::vector<Level> levels;
    std::vector<engine::ui::RectTransform*> segments;
    UI_MedalRoomPath* path = nullptr;
};

// Row 1 holds levels 5 to 9. With the player at level 7, the medals of 5, 6 and 7 show, level 8
// shows 0.4 progress and level 9 an empty one. Segment 2 runs from 7 to 8 and is the partial one;
// those before it are full and those after it empty.
TEST_F(MedalRoomPathTest, ARowShowsItsLevelsAgainstThePlayersLevelAndProgress) {
    struct Case {
        int row;
        // Per level of the row: 'm' medal shown, 'p' the progress towards it, 'e' empty progress.
        std::string levels;
        std::vector<float> fills;
    };
    for (const Case& c : std::vector<Case>{{0, "mmmmm", {1, 1, 1, 1, 1}},
                                           {1, "mmmpe", {1, 1, 0.4f, 0, 0}},
                                           {2, "eeeee", {0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        // The same row object is moved through all three cases, so each SetIndex must also undo
        // what the previous row left shown.
        path->SetIndex(c.row);
        for (int i = 0; i < kPerRow; ++i) {
            const Level& level = levels[static_cast<std::size_t>(i)];
            const char expected = c.levels[static_cast<std::size_t>(i)];
            SCOPED_TRACE("level " + std::to_string(c.row * kPerRow + i));
            EXPECT_EQ(level.medal->Owner().ActiveSelf(), expected == 'm');
            EXPECT_EQ(level.flare->ActiveSelf(), expected == 'm');
            EXPECT_EQ(level.progress->ActiveSelf(), expected != 'm');
            if (expected == 'm') {
                EXPECT_EQ(level.medal->ShownLevel(), c.row * kPerRow + i);
            } else {
                EXPECT_FLOAT_EQ(level.fill->FillAmount(), expected == 'p' ? 0.4f : 0.0f);
            }
        }
        const std::vector<float> fills = Fills();
        for (std::size_t i = 0; i < fills.size(); ++i) {
            EXPECT_NEAR(fills[i], c.fills[i], 1e-5f) << "segment " << i;
        }
    }
}

// Row 1 ends at level 9, so segment 4 leads out of the row towards level 10 and carries the 0.4,
// while segment 3, from 8 to 9, is already full.
TEST_F(MedalRoomPathTest, AtARowsLastLevelOnlyItsLastSegmentIsPartial) {
    statsVariables.currentLevel.SetValue(9);
    path->SetIndex(1);
    const std::vector<float> fills = Fills();
    EXPECT_NEAR(fills[3], 1.0f, 1e-5f);
    EXPECT_NEAR(fills[4], 0.4f, 1e-5f);
}

// Going to a higher index makes the row the last sibling, going to a lower one makes it the first.
// The center offset is the y position of the item at that index within the row, and -1 gives the
// first item's.
TEST_F(MedalRoomPathTest, RowsBelowTheFirstShowNoMedalAndRowsKeepIndexOrderAmongSiblings) {
    path->SetIndex(-1);
    for (const Level& level : levels) {
        EXPECT_FALSE(level.item->Owner().ActiveSelf());
    }
    // With the row as the only child, first and last would both be index 0; a second child, put
    // last, makes the two moves distinguishable.
    engine::SceneObject& other = canvas->CreateChild("Other");
    other.SetSiblingIndex(canvas->ChildCount() - 1);
    path->SetIndex(3);
    EXPECT_EQ(path->Owner().SiblingIndex(), canvas->ChildCount() - 1) << "moving up: last";
    path->SetIndex(2);
    EXPECT_EQ(path->Owner().SiblingIndex(), 0u) << "moving down: first";
    EXPECT_FLOAT_EQ(path->GetCenterOffset(-1), -200.0f);
    EXPECT_FLOAT_EQ(path->GetCenterOffset(3), 100.0f);
}

} // namespace
