/*
 * Keeps the badge container in step with the starter pack handler: a change of the purchase count
 * starts an evaluation, and the handler's status event carries the outcome to SetContainer. Both
 * subscriptions last from Activated to Deactivated, which has to name the same bindings to remove
 * them.
 */
#include "progression/UI_DiscountBadgeHolder.hpp"

#include "engine/SceneObject.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/StarterPackHandler.hpp"

UI_DiscountBadgeHolder::UI_DiscountBadgeHolder(StarterPackHandler& starterPackHandler,
                                               IntVariable& starterPackPurchasesCount,
                                               engine::SceneObject& container)
    : _starterPackHandler(starterPackHandler), _starterPackPurchasesCount(starterPackPurchasesCount),
      _container(container) {}

void UI_DiscountBadgeHolder::Activated() {
    UIBehaviour_Component::Activated();
    _starterPackPurchasesCount.Subscribe(engine::Bind<&UI_DiscountBadgeHolder::ReEvaluate>(this));
    _starterPackHandler.OnStatusUpdated().Add(engine::Bind<&UI_DiscountBadgeHolder::SetContainer>(this));
    // Comes after the handler subscription: ReEvaluate drops the result of IsActive, so the
    // container is set only if SetContainer is already listening.
    ReEvaluate();
}

void UI_DiscountBadgeHolder::Deactivated() {
    UIBehaviour_Component::Deactivated();
    _starterPackPurchasesCount.Unsubscribe(engine::Bind<&UI_DiscountBadgeHolder::ReEvaluate>(this));
    _starterPackHandler.OnStatusUpdated().Remove(engine::Bind<&UI_DiscountBadgeHolder::SetContainer>(this));
}

// The evaluation tells SetContainer.
void UI_DiscountBadgeHolder::ReEvaluate() {
    _starterPackHandler.IsActive();
}

void UI_DiscountBadgeHolder::SetContainer(bool open) {
    _container.SetActive(open);
}
