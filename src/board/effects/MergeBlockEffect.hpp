#pragma once

#include "board/effects/MergeEffectType.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/tween/Sequence.hpp"

#include <string>
#include <utility>

namespace engine::ui {
class CanvasGroup;
class Label;
class RectTransform;
} // namespace engine::ui
namespace Kestrion::Tallyworks::Board {
class BoardController;
}

namespace Kestrion::Tallyworks::Board::Effects {

// A floating text over the board: the merged value, the combo length or a diamond award.
// It fades in, drifts a little, fades out and goes back to its pool by itself.
class MergeBlockEffect : public engine::Component {
public:
    static constexpr float kFadeInDuration = 0.15f;
    // Of the block height, the distance the text drifts over its duration.
    static constexpr float kDriftFactor = 0.75f;

    // The pooled view's parts and its tuning (asset data).
    struct Parts {
        engine::ui::CanvasGroup* canvasGroup = nullptr;
        engine::ui::RectTransform* rectTransform = nullptr;
        engine::ui::Label* mergeValueText = nullptr;
        float mergeDuration = 0.8f;
        engine::ui::Label* comboValueText = nullptr;
        engine::ui::RectTransform* comboValueTextRectTransform = nullptr;
        float comboEffectDuration = 1.0f;
        engine::ui::Label* awardDiamondsValueText = nullptr;
        float awardDiamondsEffectDuration = 1.0f;
        std::string diamondsSpriteSuffix;
        float fadeDuration = 0.4f;
        float blockSizeMultiplier = 1.0f;
    };

    explicit MergeBlockEffect(Parts parts) : _parts(std::move(parts)) {}

    // bottomLeft and topRight are the board's corner cell centres: a combo text is kept
    // between them. direction is +1 to drift up, -1 to drift down.
    void InitAndAnimate(BoardController* boardController, engine::ui::RectTransform* parent,
                        engine::Vector2 position, engine::Vector2 blockSize, engine::Vector2 bottomLeft,
                        engine::Vector2 topRight, const std::string& displayValue,
                        MergeEffectType mergeEffectType, float direction);
    void Repool();

    // How far a text at x must move sideways to stay inside the board's corner cells.
    float HorizontalOffset(float x) const;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Animate(engine::ui::RectTransform* parent, engine::Vector2 position, engine::Vector2 blockSize,
                 float duration, float direction);
    void ShowOnly(const engine::ui::Label* text) const;

    Parts _parts;
    engine::tween::Sequence _sequence;
    BoardController* _boardController = nullptr;
    engine::Vector2 _bottomLeft;
    engine::Vector2 _topRight;
    MergeEffectType _mergeEffectType = MergeEffectType::MERGE;
};

} // namespace Kestrion::Tallyworks::Board::Effects
