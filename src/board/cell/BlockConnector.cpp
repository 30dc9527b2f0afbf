/*
 * Draws a line as a stretched and turned rect. Init sets the parent and origin; the updates for
 * canvas and screen points convert into the parent's space and hand over to
 * UpdateWithLocalPosition, which works out angle and length from the origin. Without a parent
 * those two do nothing.
 */
#include "board/cell/BlockConnector.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>
#include <numbers>

namespace Kestrion::Tallyworks::Board::Connector {

void BlockConnector::Init(engine::Vector2 origin, engine::Color color, engine::ui::RectTransform* parent) {
    _parent = parent;
    if (parent != nullptr) {
        Owner().SetParent(&parent->Owner());
    }
    _origin = origin;
    UpdateColor(color);
    if (_rectTransform != nullptr) {
        _rectTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
        _rectTransform->SetSizeDelta({0.0f, 0.0f});
        _rectTransform->SetLocalPosition(engine::Vector3(origin));
    }
}

void BlockConnector::UpdateColor(engine::Color color) {
    if (_image != nullptr) {
        _image->SetColor(color);
    }
}

// Moves the start only; angle and length keep their values until the next target update.
void BlockConnector::UpdateOrigin(engine::Vector2 origin) {
    _origin = origin;
    if (_rectTransform != nullptr) {
        _rectTransform->SetLocalPosition(engine::Vector3(origin));
    }
}

void BlockConnector::UpdateWithLocalPosition(engine::Vector2 localPosition) {
    if (_rectTransform == nullptr) {
        return;
    }
    const engine::Vector2 along = localPosition - _origin;
    // The rect grows along its up axis, while atan2 measures from the x axis, hence the 90 degrees
    // taken off. From origin (10, 10) to (40, 50) the offset is (30, 40): about 53.1 degrees
    // becomes -36.9, and the length is 50 plus _heightOffset.
    const float degrees = std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>;
    _rectTransform->SetLocalEulerAngles({0.0f, 0.0f, degrees - 90.0f});
    _rectTransform->SetSizeDelta({_width, along.Magnitude() + _heightOffset});
}

void BlockConnector::UpdateWithGlobalPosition(engine::Vector3 targetPosition) {
    if (_parent != nullptr) {
        UpdateWithLocalPosition(_parent->InverseTransformPoint(targetPosition.XY()));
    }
}

// The canvas stands in for the camera: screen pixels map straight into the parent's space.
void BlockConnector::UpdateWithScreenPosition(engine::Vector2 position) {
    if (_parent != nullptr) {
        UpdateWithLocalPosition(_parent->ScreenPointToLocal(position));
    }
}

// The origin and parent stay, so a later target update opens the line again at full width.
void BlockConnector::Disable() {
    if (_rectTransform != nullptr) {
        _rectTransform->SetSizeDelta({0.0f, 0.0f});
    }
}

} // namespace Kestrion::Tallyworks::Board::Connector
