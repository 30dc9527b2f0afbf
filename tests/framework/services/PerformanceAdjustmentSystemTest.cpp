#include "framework/services/PerformanceAdjustmentSystem.hpp"

#include "platform/DeviceInfo.hpp"
#include "support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Graphics memory and shader level, system memory (MB), processor count and MHz.
DeviceRating Rated(float graphicsMb, float shaderLevel, float memoryMb, float processors, float mhz) {
    DeviceRating rating;
    rating.graphicsMemoryMb = graphicsMb;
    rating.shaderLevel = shaderLevel;
    rating.systemMemoryMb = memoryMb;
    rating.processorCount = processors;
    rating.processorFrequencyMhz = mhz;
    rating.ComputeScores();
    return rating;
}

TEST(PerformanceAdjustmentSystemTest, DeviceTablesGetTheirQualityLevels) {
    struct Case {
        const char* device;
        DeviceRating rating;
        int level;
    };
    const Case cases[] = {
        // 3.125 + 2.5 graphics, 32 memory, 6 + 5 processor: 48.6 / 6 = 8, past every band.
        {"desktop with the default graphics figures", Rated(2048, 50, 16384, 8, 3000), 4},
        // 5.625 + 4 + 5.5 = 15.1 / 6 = 2 (truncated): the first band above 2 is 3, index 2.
        {"small laptop", Rated(2048, 50, 2048, 4, 1500), 2},
        // Without graphics figures the graphics score is 0: the weakest level whatever else.
        {"desktop without graphics figures", Rated(0, 0, 32768, 16, 4000), 0},
        // 1024 MB of memory is a score of exactly 2, the least that passes.
        {"old phone", Rated(1024, 35, 1024, 4, 1200), 1},
        {"too little memory", Rated(4096, 50, 1000, 8, 3000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(PerformanceAdjustmentSystem::ChooseQualityLevel(c.rating, {}), c.level);
    }
    const DeviceRating strong = Rated(2048, 50, 16384, 8, 3000);
    EXPECT_EQ(PerformanceAdjustmentSystem::ChooseQualityLevel(strong,
                                                              {.qualityBands = {1}, .useAverageScore = true}),
              0)
        << "fewer than two bands";
    EXPECT_EQ(
        PerformanceAdjustmentSystem::ChooseQualityLevel(
            Rated(2048, 50, 2048, 4, 1500), {.qualityBands = {1, 2, 3, 4, 5}, .useAverageScore = false}),
        4)
        << "the total score (15) passes every band";
}

TEST(PerformanceAdjustmentSystemTest, TheRatingAtStartSetsTheQualityLevelAndWithItTheParticles) {
    testsupport::TempFolder folder{"tallyworks-performance"};
    std::ofstream(folder / "cpuinfo") << "processor : 0\nprocessor : 1\ncpu MHz : 1200.000\n";
    for (const int graphicsMb : {0, 2048}) {
        SCOPED_TRACE(graphicsMb);
        platform::DeviceInfoSettings settings;
        settings.dataFolder = folder.Path();
        settings.graphicsMemoryMb = graphicsMb;
        settings.graphicsShaderLevel = graphicsMb > 0 ? 50 : 0;
        settings.cpuInfoFile = folder / "cpuinfo";
        const platform::DeviceInfo device(settings);
        std::optional<int> applied;
        PerformanceAdjustmentSystem system("PerformanceAdjustmentSystem", device,
                                           [&applied](int level) { applied = level; });
        EXPECT_FALSE(system.CanUseParticles()) << "not before the rating";
        system.Initialize();
        ASSERT_TRUE(applied.has_value());
        EXPECT_EQ(*applied, system.CurrentQualityLevel());
        // This machine's own memory decides the level; any machine that runs the tests has
        // the gigabyte the memory score needs.
        EXPECT_EQ(system.CanUseParticles(), graphicsMb > 0);
        EXPECT_EQ(system.CurrentQualityLevel() > 0, graphicsMb > 0);
    }
}

} // namespace
