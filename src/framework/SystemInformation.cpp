/*
 * Builds the support block as plain text from the app and device data.
 */
#include "framework/SystemInformation.h"

#include "platform/system/DeviceInfo.h"

std::string SystemInformation::GetSystemInfo() {
    const DeviceInfo::Application& app = DeviceInfo::App();
    const DeviceInfo::Machine& device = DeviceInfo::Device();
    const char* crlf = "\r\n";
    std::string s;
    s += "~~~~~ SUPPORT INFORMATION ~~~~~";
    // The parentheses make a std::string first; without them two character pointers would be
    // added, which does not compile.
    s += crlf + ("Application: " + app.productName);
    s += crlf + ("App Version: " + app.version);
    s += crlf + ("Device Model: " + device.deviceModel);
    s += crlf + ("Architecture: " + device.processorType);
    s += crlf + ("OS: " + device.operatingSystem);
    s += crlf + ("Memory: " + std::to_string(device.systemMemoryMB));
    // As wide as the heading: 5 + 1 + 19 + 1 + 5 = 31.
    s += crlf + std::string(31, '~');
    s += "\r\n\r\n";
    return s;
}
