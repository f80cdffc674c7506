#pragma once
#include <string>

// How long a full-screen viewer waits before loading again after its `counter`-th failure in a
// row: the base delay for the first five, then ten seconds more for each further failure, and
// after the twentieth no automatic retry at all (a negative delay), so an ad network that never
// fills costs a bounded number of requests. Only a show request or a success starts again.
struct AdRetryDelay {
    static constexpr int MaxAdFailedRetryCount = 5;
    static constexpr int GiveUpAfter = 20;
    static constexpr float Never = -999.f;
    // `logPrefix` is "" for the interstitial and "Reward " for the rewarded viewer.
    static float GetDelayForReloadingAfterFail(int counter, float baseDelay, const std::string& logPrefix);
};

// A number with "." as the decimal point whatever the user's locale.
std::string InvariantNumber(double v);
