#pragma once
#include <string>

// The support-information block at the end of a feedback mail: eight lines joined by CR LF,
// followed by CR LF CR LF.
class SystemInformation {
public:
    static std::string GetSystemInfo();
};
