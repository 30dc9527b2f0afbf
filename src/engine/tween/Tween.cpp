/*
 * Defines the link setters where SceneObject and Component are complete types, and instantiates
 * the options for the two handle kinds; another kind would need its own line here.
 */
#include "engine/tween/Tween.hpp"

#include "engine/Component.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Sequence.hpp"

namespace engine::tween {

template <class Self>
Self& TweenOptions<Self>::SetLink(const SceneObject& object) {
    return Set(&TweenCore::SetLink, static_cast<const Trackable&>(object), &object);
}

template <class Self>
Self& TweenOptions<Self>::SetLink(const Component& component) {
    return Set(&TweenCore::SetLink, static_cast<const Trackable&>(component), &component.Owner());
}

template class TweenOptions<Tweener>;
template class TweenOptions<Sequence>;

} // namespace engine::tween
