/*
 * Exercises what a device description reports: processor data parsed from cpuinfo text, an
 * identifier kept in the data folder, low-memory notices and the opening of web addresses. The
 * tests steer it through DeviceInfoSettings, which name the files and folder to use, and through a
 * UrlOpener that records the command instead of starting a browser. Building a second DeviceInfo
 * on the same folder plays the part of a program restart.
 */
#include "platform/DeviceInfo.hpp"

#include "platform/PreferenceTestSupport.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace platform {
namespace {

DeviceInfoSettings SettingsIn(const std::filesystem::path& folder) {
    DeviceInfoSettings settings;
    settings.dataFolder = folder;
    return settings;
}

TEST(DeviceInfoTest, CpuInfoGivesTypeCountAndHighestFrequency) {
    // Each processor line counts one CPU, and the highest clock wins: of 1200.4 and 3400.6 the
    // second is taken and rounded to 3401.
    const auto x86 =
        DeviceInfo::ParseCpuInfo("processor\t: 0\nmodel name\t: Test CPU 9000\ncpu MHz\t\t: 1200.4\n\n"
                                 "processor\t: 1\nmodel name\t: Test CPU 9000\ncpu MHz\t\t: 3400.6\n");
    EXPECT_EQ(x86.type, "Test CPU 9000");
    EXPECT_EQ(x86.count, 2);
    EXPECT_EQ(x86.frequencyMhz, 3401);

    // Without a model name the Hardware line supplies the type, and without a cpu MHz line the
    // frequency stays 0.
    const auto arm = DeviceInfo::ParseCpuInfo("processor : 0\nBogoMIPS : 108.00\nHardware : BCM2835\n");
    EXPECT_EQ(arm.type, "BCM2835");
    EXPECT_EQ(arm.count, 1);
    EXPECT_EQ(arm.frequencyMhz, 0);

    const auto empty = DeviceInfo::ParseCpuInfo("");
    EXPECT_EQ(empty.type, ProcessorInfo{}.type);
    EXPECT_EQ(empty.count, 0);
}

TEST(DeviceInfoTest, MissingCpuInfoFallsBackToSaneValues) {
    testing::TempFolder folder;
    auto settings = SettingsIn(folder.Path());
    settings.cpuInfoFile = folder / "missing";
    settings.deviceModelFile = folder / "missing";
    const DeviceInfo device(settings);
    EXPECT_EQ(device.ProcessorType(), ProcessorInfo{}.type);
    EXPECT_GE(device.ProcessorCount(), 1);
    EXPECT_EQ(device.DeviceModel(), "PC");
    EXPECT_GT(device.SystemMemoryMb(), 0);
    EXPECT_EQ(device.PlatformName(), "Linux");
}

TEST(DeviceInfoTest, DeviceIdIsKeptPerInstallAndRemadeWhenUnreadable) {
    testing::TempFolder folder;
    const std::string first = DeviceInfo(SettingsIn(folder.Path())).DeviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(DeviceInfo(SettingsIn(folder.Path())).DeviceUniqueIdentifier(), first);

    // The stored text is replaced by something that is not an identifier. The new one must also be
    // written back, or the last check on this folder would see a third value.
    std::ofstream(folder / "device_id", std::ios::trunc) << "garbage";
    const std::string remade = DeviceInfo(SettingsIn(folder.Path())).DeviceUniqueIdentifier();
    EXPECT_NE(remade, first);
    EXPECT_EQ(remade.size(), 36u);
    EXPECT_EQ(DeviceInfo(SettingsIn(folder.Path())).DeviceUniqueIdentifier(), remade);

    testing::TempFolder other;
    EXPECT_NE(DeviceInfo(SettingsIn(other.Path())).DeviceUniqueIdentifier(), remade);
}

TEST(DeviceInfoTest, LowMemoryReachesListenersUntilRemoved) {
    DeviceInfo device(SettingsIn({}));
    int first = 0;
    int second = 0;
    const auto id = device.AddLowMemoryListener([&] { ++first; });
    device.AddLowMemoryListener([&] {
        ++second;
        device.RemoveLowMemoryListener(id); // removing during a raise is safe
    });
    // The first raise reaches both listeners before the first is removed, so the counts end at 1
    // and 2. The second raise removes the same id again, which must change nothing.
    device.RaiseLowMemory();
    device.RaiseLowMemory();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(DeviceInfoTest, OpenUrlStartsTheBrowserOnlyForPlainWebAddresses) {
    std::vector<std::vector<std::string>> launched;
    const DeviceInfo device(SettingsIn({}), UrlOpener([&](const std::vector<std::string>& argv) {
                                launched.push_back(argv);
                                return true;
                            }));
    for (const char* url :
         {"https://example.com/terms-and-services.html", "http://example.com", "HTTPS://Example.com/a?b=c"}) {
        SCOPED_TRACE(url);
        launched.clear();
        EXPECT_TRUE(device.OpenUrl(url));
        // The address travels as an argument of its own, with its letter case unchanged.
        EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
    }
    launched.clear();
    // Refused here are other schemes, whitespace, a missing host and leading text such as a dash,
    // which a command could take for an option.
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", " https://x", "https://x y", "https://x\n", "https://",
          "https:///path", "ftp://example.com", "-https://x", "xdg-open https://x"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(device.OpenUrl(url));
    }
    EXPECT_TRUE(launched.empty());
}

TEST(DeviceInfoTest, FailedLaunchIsReported) {
    const DeviceInfo device(SettingsIn({}), UrlOpener([](const std::vector<std::string>&) { return false; }));
    EXPECT_FALSE(device.OpenUrl("https://example.com"));
}

} // namespace
} // namespace platform
