/*
 * Reports whether a timed no-ads period runs; false without a handler.
 */
#include "ads/Condition_TemporarilyNoAdsActive.hpp"

#include "ads/NoAdsHandler.hpp"

bool Condition_TemporarilyNoAdsActive::IsValid() {
    return _noAdsHandler != nullptr && _noAdsHandler->HasTemporarilyNoAdsActive();
}
