// The saved board and every JSON record. Every text is read as each record; text that reads
// as one is written back, and what is written must read again and be written the same.

#include "FuzzSupport.hpp"
#include "ads/ANRDeviceGroupRules.hpp"
#include "ads/AdSystemConfig.hpp"
#include "ads/AdUnit.hpp"
#include "ads/AdsAssetData.hpp"
#include "ads/AudioAdsData.hpp"
#include "ads/KestrionGameConfig_Ads.hpp"
#include "ads/SimpleTimerWithOffset.hpp"
#include "analytics/AnalyticsBridgeDefaults.hpp"
#include "analytics/AppsFlyerSubsystem.hpp"
#include "board/StartFromValueList.hpp"
#include "board/cell/BlockColors.hpp"
#include "board/data/BoardDataVariable.hpp"
#include "board/data/BoardSettingsVariable.hpp"
#include "board/data/BoardVisualSettings.hpp"
#include "board/effects/HighComboRewardVariable.hpp"
#include "devtools/CheatMenuNextValuesVariable.hpp"
#include "framework/audio/AudioSystemConfig.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/services/InternetReachability.hpp"
#include "framework/services/PerformanceAdjustmentSystem.hpp"
#include "framework/services/ZentrixMilestonesVariable.hpp"
#include "framework/time/TimerOffset.hpp"
#include "framework/time/TimerWithOffsetVariable.hpp"
#include "progression/LevelProgressSettings.hpp"
#include "progression/PackData.hpp"

#include <optional>
#include <string>

namespace {

// Compares the two written texts rather than the records, so T needs no equality operator. The
// input itself may differ from what is written, in spacing for instance; the first writing sets
// the form that the second must repeat. A text that does not read as T is simply passed over.
template <class T>
void RoundTrip(std::string_view text) {
    const CustomSerializer_JSONRecord<T> serializer;
    const auto read = serializer.TryDeserialize(text);
    if (!read) {
        return;
    }
    const std::string written = serializer.Serialize(*read);
    const auto again = serializer.TryDeserialize(written);
    // Has to come before the next line, which reads `again`: Check ends the process when the
    // record is empty.
    fuzz::Check(again.has_value(), "a written record reads", written);
    fuzz::Check(serializer.Serialize(*again) == written, "a written record is written the same", written);
}

// A shop pack's record, written without the members that keep their defaults.
template <class T>
void PackRoundTrip(std::string_view text) {
    // Read requires this flag as an output. Both reads share it and its value is not checked here,
    // so a change in it between the two reads would go unnoticed.
    bool hasRewards = false;
    const std::optional<T> read = PackDataJson::Read<T>(text, hasRewards);
    if (!read) {
        return;
    }
    const std::string written = PackDataJson::Write(*read);
    const std::optional<T> again = PackDataJson::Read<T>(written, hasRewards);
    fuzz::Check(again.has_value(), "a written pack record reads", written);
    // As in RoundTrip, the texts are compared, so a member that Write leaves out both times does
    // not show up as a difference.
    fuzz::Check(PackDataJson::Write(*again) == written, "a written pack record is written the same", written);
}

using Reader = void (*)(std::string_view);

// One instantiation per record type, all behind the same signature so that a plain loop can call
// them. A new record type is covered once it has an entry here; those that go through PackDataJson
// take PackRoundTrip.
constexpr Reader kRecords[] = {
    RoundTrip<Kestrion::Tallyworks::ScriptableObjects::BoardStatus>,
    RoundTrip<Kestrion::Tallyworks::Board::ComboDetailsList>,
    RoundTrip<Kestrion::Tallyworks::Board::StartFromValueList>,
    RoundTrip<Kestrion::Tallyworks::Board::Data::BoardVisualSettings>,
    RoundTrip<Kestrion::Tallyworks::Board::Cell::BlockColors>,
    RoundTrip<Kestrion::Tallyworks::CheatBoard::NextCheatValues>,
    RoundTrip<Kestrion::Tallyworks::Analytics::AnalyticsBridgeDefaults>,
    RoundTrip<Kestrion::Tallyworks::Analytics::AttributionData>,
    RoundTrip<Kestrion::Tallyworks::Analytics::KestrionGameConfig_AppsFlyer>,
    RoundTrip<BoardSettings>,
    RoundTrip<LevelProgressSettings>,
    RoundTrip<InternetReachabilitySettings>,
    RoundTrip<PerformanceAdjustmentSettings>,
    RoundTrip<ZentrixMilestones>,
    RoundTrip<AudioSystemConfig>,
    RoundTrip<TimerOffset>,
    RoundTrip<TimerDataWithOffset>,
    RoundTrip<AdUnitSettings>,
    RoundTrip<SimpleTimerData>,
    RoundTrip<ANRDeviceGroupRules>,
    RoundTrip<AdsAssetData>,
    RoundTrip<AdSystemConfig>,
    RoundTrip<AudioAdsData>,
    RoundTrip<AdUnitLists>,
    PackRoundTrip<PackData>,
    PackRoundTrip<PackDataWithNoAds>,
};

} // namespace

// Stands outside the unnamed namespace because it defines LLVMFuzzerInitialize, which libFuzzer
// must find by name at link time and calls once before the first input.
TALLYWORKS_FUZZ_QUIET_LOGS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Goes through the whole table without stopping at a record that accepts the text, since one
    // text may read as several types.
    for (const Reader read : kRecords) {
        read(fuzz::Text(data, size));
    }
    return 0;
}
