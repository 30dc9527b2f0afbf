#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/tween/Sequence.hpp"

#include <vector>

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui
namespace Kestrion::Tallyworks::Pools {
class PoolsController;
}

namespace Kestrion::Tallyworks::Board::Effects {

// The burst a block leaves when a merge consumes it, when it takes the merged value, or
// when it is removed from the board. Each form returns the effect to its pool when done.
class BlockExplosionEffect : public engine::Component {
public:
    // Every consumed block's burst ends together, whatever its place in the chain.
    static constexpr float kChainDuration = 0.5f;
    static constexpr float kMergedDuration = 0.55f;
    static constexpr float kRemovedDuration = 0.35f;

    BlockExplosionEffect(engine::ui::Image* image, engine::ui::CanvasGroup* canvasGroup)
        : _image(image), _canvasGroup(canvasGroup) {}

    void SetReferences(Pools::PoolsController* poolsController) { _poolsController = poolsController; }

    // A block consumed by a merge: points are the chain's local positions in chain order and
    // index the block's place in it; the burst flies on along the chain to its last block.
    void Animate(const std::vector<engine::Vector3>& points, engine::Color startColor, engine::Color endColor,
                 engine::ui::RectTransform* parent, int index);
    // The block that takes the merged value (index is not used).
    void Animate(engine::Color startColor, engine::Color endColor, engine::ui::RectTransform* parent,
                 int index, engine::Vector3 position);
    // A block removed from the board.
    void Animate(engine::Color color, engine::ui::RectTransform* parent, engine::Vector3 position);

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::ui::RectTransform* Begin(engine::ui::RectTransform* parent, engine::Vector3 position, float scale,
                                     engine::Color color);
    void EndAt(float time);
    void Repool();

    engine::ui::Image* _image = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    engine::tween::Sequence _sequence;
    Pools::PoolsController* _poolsController = nullptr;
};

} // namespace Kestrion::Tallyworks::Board::Effects
