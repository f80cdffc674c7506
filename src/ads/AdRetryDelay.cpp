/*
 * Works out the wait before an ad is loaded again from the number of failures, and turns states
 * and numbers into text for the log. Nothing is remembered between calls, so the caller keeps the
 * failure count.
 */
#include "ads/AdRetryDelay.h"

#include <locale>
#include <sstream>

#include "ads/AdLoadState.h"
#include "platform/core/Log.h"

const char* AdLoadStateName(AdLoadState state) {
    for (const auto& [name, value] : EnumNames<AdLoadState>::names)
        if (value == state) return name;
    return "Unknown";
}

namespace {
std::string Number(float v) {
    return InvariantNumber(v);
}
}  // namespace

std::string InvariantNumber(double v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}

float AdRetryDelay::GetDelayForReloadingAfterFail(int counter, float baseDelay,
                                                  const std::string& logPrefix) {
    float d = baseDelay;
    if (counter <= MaxAdFailedRetryCount) return d;
    // With a base of 10, failure 5 waits 10 seconds, failure 6 waits 20 and failure 20 waits 160.
    d = static_cast<float>(counter - MaxAdFailedRetryCount) * 10.f + baseDelay;
    LogSink::Info(logPrefix + "Ad Failed Retry Delay is increased to " + Number(d) +
                  " secs as ad has failed consequently " + std::to_string(counter) + " times");
    // At failure 21 the line above has already logged the longer delay; Never then replaces it.
    if (counter > GiveUpAfter) {
        d = Never;
        LogSink::Info(logPrefix + "Ad has failed " + std::to_string(counter) +
                      " times. Ad Failed Retry Delay is set to -999f so that it will never be called again");
    }
    return d;
}
