#include "framework/EmailHandler.h"

#include <cctype>

#include "framework/PluginManager.h"
#include "framework/SystemInformation.h"

std::string EmailHandler::EscapeURL(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace {
// A "+" left by the escaping can only be a blank: a literal plus was escaped to %2B before.
std::string MailEscape(const std::string& text) {
    std::string escaped = EmailHandler::EscapeURL(text), out;
    for (char c : escaped) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}
}  // namespace

std::string EmailHandler::MailUrl(const std::string& userMessage) {
    std::string body = userMessage;
    for (int i = 0; i < 11; ++i) body += "\r\n";
    body += SystemInformation::GetSystemInfo();
    // The subject is escaped like the body, so no raw blank ends up in the URL.
    return "mailto:" + supportAddress + "?subject=" + MailEscape(Subject) + "&body=" + MailEscape(body);
}

void EmailHandler::SendEmail(const std::string& userMessage) {
    PluginManager::OpenUrlBehindGate(MailUrl(userMessage));
}
