/*
 * Pins down the exact text of the support block and of the mail address that carries it. Both
 * tests run with fixed app and device details, because the real ones would differ on each machine.
 */
#include <gtest/gtest.h>

#include "framework/EmailHandler.h"
#include "framework/SystemInformation.h"
#include "platform/system/DeviceInfo.h"
#include "support/Harness.h"

namespace {
// The details are global, so the destructor puts the real ones back, also when a test fails early.
// It has to stay alive while the texts are made.
struct FixedDevice {
    FixedDevice() {
        DeviceInfo::SetApp({"com.toyphone.test", "2.5.1", "Toy Phone"});
        DeviceInfo::SetDevice({"Test Tablet 10", "x86_64", "Linux 6.1 Debian 12", 7936});
    }
    ~FixedDevice() { DeviceInfo::Reset(); }
};
const char* kBlock =
    "~~~~~ SUPPORT INFORMATION ~~~~~\r\nApplication: Toy Phone\r\nApp Version: 2.5.1\r\nDevice Model: Test "
    "Tablet 10\r\n"
    "Architecture: x86_64\r\nOS: Linux 6.1 Debian 12\r\nMemory: "
    "7936\r\n~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\r\n\r\n";
}  // namespace

TEST(SystemInformation, TheSupportBlockIsEightLinesEndingWithTwoLineBreaks) {
    Harness h;
    FixedDevice d;
    EXPECT_EQ(SystemInformation::GetSystemInfo(), kBlock);
}

// Escaping works on bytes: "é" is two bytes in UTF-8 and becomes %C3%A9. Letters, digits, dots,
// hyphens, underscores and tildes stay as they are.
TEST(EmailHandler, TheMailUrlEscapesEveryPartAndWritesBlanksAsPercentTwenty) {
    Harness h;
    FixedDevice d;
    EmailHandler::supportAddress = "help@toyphone.example";
    // Eleven escaped line breaks always stand between the message and the support block, even when
    // the message is empty.
    std::string breaks;
    for (int i = 0; i < 11; ++i) breaks += "%0D%0A";
    const std::string block =
        "~~~~~%20SUPPORT%20INFORMATION%20~~~~~%0D%0AApplication%3A%20Toy%20Phone%0D%0AApp%20Version%3A%202.5."
        "1%0D%0A"
        "Device%20Model%3A%20Test%20Tablet%2010%0D%0AArchitecture%3A%20x86_64%0D%0AOS%3A%20Linux%206.1%"
        "20Debian%2012%0D%0A"
        "Memory%3A%207936%0D%0A~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~%0D%0A%0D%0A";
    const std::string head = "mailto:help@toyphone.example?subject=FeedBack%20-%20Pemko%20Zubble&body=";
    EXPECT_EQ(EmailHandler::MailUrl(""), head + breaks + block);
    // A plus the parent typed stays a plus; an ampersand cannot end the body early.
    EXPECT_EQ(EmailHandler::MailUrl("a+b c&d=é"), head + "a%2Bb%20c%26d%3D%C3%A9" + breaks + block);
}
