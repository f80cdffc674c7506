#pragma once
#include <string>

// The feedback mail: the device's mail app opens with a mail to support whose body ends with the
// support-information block. Mail leaves the app, so it opens only behind the parental gate.
class EmailHandler {
public:
    // Shows the parental gate; the mail app opens after a passing answer.
    static void SendEmail(const std::string& userMessage);
    // The mailto: URL for `userMessage`, every part escaped, blanks as %20.
    static std::string MailUrl(const std::string& userMessage);
    // Form escaping (a blank is "+", other bytes but letters, digits and "-_.~" are %XX of their
    // UTF-8 bytes, upper-case hex).
    static std::string EscapeURL(const std::string& text);

    // Configured on the facade; this is the fallback.
    static inline std::string supportAddress = "support@toyphone.example";
    static constexpr const char* Subject = "FeedBack - Pemko Zubble";
};
