/*
 * Checks what DeviceInfo reports about the machine, the overrides for clock and network, and the
 * app config file. These settings are global, so the tests share a fixture that resets them after
 * each one.
 */
#include "platform/system/DeviceInfo.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "platform/system/Files.h"

class DeviceInfoTest : public ::testing::Test {
protected:
    void TearDown() override { DeviceInfo::Reset(); }
};

TEST_F(DeviceInfoTest, MachineValuesComeFromTheRunningSystem) {
    const auto& m = DeviceInfo::Device();
    utsname uts{};
    ASSERT_EQ(::uname(&uts), 0);
    EXPECT_FALSE(m.deviceModel.empty());
    EXPECT_FALSE(m.processorType.empty());
    EXPECT_NE(m.operatingSystem.find(uts.release), std::string::npos) << m.operatingSystem;
    // Between 64 MB and 64 TB: a real figure in megabytes, not kB or bytes.
    EXPECT_GT(m.systemMemoryMB, 64);
    EXPECT_LT(m.systemMemoryMB, 64 * 1024 * 1024);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900, and the year is that of local time, not UTC.
    EXPECT_EQ(DeviceInfo::CurrentYear(), local.tm_year + 1900);
}

TEST_F(DeviceInfoTest, ClockAndReachabilityCanBeFixed) {
    // Mid-year, so no time zone can move it into another year.
    DeviceInfo::SetClock([] { return std::time_t{1750000000}; });  // June 2025
    EXPECT_EQ(DeviceInfo::CurrentYear(), 2025);
    // Both values are tried: whatever the machine's real state, one of them contradicts it, so the
    // override must be what is read.
    DeviceInfo::SetInternetReachable(false);
    EXPECT_FALSE(DeviceInfo::IsInternetReachable());
    DeviceInfo::SetInternetReachable(true);
    EXPECT_TRUE(DeviceInfo::IsInternetReachable());
    auto area = DeviceInfo::GetSafeArea(720, 1280);
    EXPECT_EQ(area.width, 720);
    EXPECT_EQ(area.height, 1280);
}

TEST_F(DeviceInfoTest, AppConfigOverridesWhatItNamesAndRejectsBadFiles) {
    TempFolder dir;
    Files::WriteText(dir / "app.json",
                     R"({ "version": "2.3.1", /* store build */ "productName": "Baby Phone" })");
    ASSERT_TRUE(DeviceInfo::LoadAppConfig(dir / "app.json"));
    EXPECT_EQ(DeviceInfo::App().version, "2.3.1");
    EXPECT_EQ(DeviceInfo::App().productName, "Baby Phone");
    // The file does not name an identifier, so the built-in default has to remain.
    EXPECT_EQ(DeviceInfo::App().identifier, DeviceInfo::Application{}.identifier);

    // A version of the wrong type, an empty one, a root that is not an object, and cut-off JSON.
    const char* bad[] = {"{ \"version\": 3 }", "{ \"version\": \"\" }", "[1]", "{"};
    for (const char* text : bad) {
        Files::WriteText(dir / "bad.json", text);
        LogCapture log;
        EXPECT_FALSE(DeviceInfo::LoadAppConfig(dir / "bad.json")) << text;
        EXPECT_TRUE(log.Contains(dir / "bad.json")) << text;
        // A rejected file leaves the values of the last good one in place.
        EXPECT_EQ(DeviceInfo::App().version, "2.3.1") << text;
    }
    LogCapture log;
    EXPECT_FALSE(DeviceInfo::LoadAppConfig(dir / "missing.json"));
    EXPECT_EQ(log.Count(), 1u);
}
